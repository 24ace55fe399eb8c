// The readout: plaintext and skip series, one skip or 2 to 10, its pace, on screen and on paper.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cadent/profiles.h"
#include "cadent/program.h"
#include "core/alphabet.h"
#include "core/series.h"
#include "devices/disk.h"
#include "devices/printer_format.h"
#include "doubles/memory_printer.h"
#include "printer/profiles.h"
#include "screens/readout.h"
#include "support/console_rig.h"
#include "support/scratch_folder.h"
#include "support/text.h"

using testing_support::ConsoleRig;
using testing_support::padded;

namespace {

using cadent::kScreenReadout;
using cadent::ReadoutEnd;
using cadentlp::kPrintedReadout;

// A readout over a scripted keyboard, starting below a screen of 14 on 1 as
// the after-entry step leaves it.
struct ReadoutRig : ConsoleRig {
  // Kept from one run to the next within a rig. A second run therefore still knows the skip label
  // left by the first, which the "Last skip" tests depend on.
  cadent::ReadoutValues values;
  dev::MemoryPrinter paper;
  // The readout decodes these in place, so after a run they hold plaintext. Each run replaces them
  // with fresh ciphertext.
  std::vector<std::string> pieces;

  // With the cursor on row 3, a short text puts its heading on row 3, its letters on row 4 and the
  // read-mode question on row 5. The row numbers in the tests follow from this. After a later
  // clearScreen the same readout starts at the top, and its question stands on row 3.
  ReadoutRig() {
    console.setColours(14, 1);
    console.clearScreen();
    console.placeCursor(3, 1);
  }

  // Nothing when the keys run out before the readout ends.
  std::optional<ReadoutEnd> run(std::string text, const std::string& script,
                                bool reversed = false) {
    pieces = {std::move(text)};
    return runPieces(script, reversed, kScreenReadout, nullptr);
  }
  // The printed profile waits for one more key than the screen profile, right after the plaintext.
  // That is why the scripts here begin with an extra key: in "kk3\r" the first k answers that wait
  // and the second the read-mode question.
  std::optional<ReadoutEnd> runPrinted(std::vector<std::string> texts, const std::string& script,
                                       bool reversed = false) {
    pieces = std::move(texts);
    return runPieces(script, reversed, kPrintedReadout, &paper);
  }
  std::optional<ReadoutEnd> runPieces(const std::string& script, bool reversed,
                                      const cadent::ReadoutProfile& profile,
                                      dev::PrinterPort* printer) {
    keys.type(script);
    try {
      return cadent::runReadout(console, pieces, values, reversed, profile, printer);
    } catch (const con::ScriptExhausted&) {
      // The readout wanted a key the script did not have. The screen stays as it was at that
      // moment, so a test can stop at a question on purpose and look at it.
      return std::nullopt;
    }
  }

  std::string screen() const { return console.model().dumpText(); }
  // Rows and columns count from 1. Each letter is written with a blank after it, so on a line that
  // starts at column 1 the letters stand on the odd columns.
  const con::Cell& at(int r, int c) const { return console.model().at(r, c); }
};

// The ciphertext whose plaintext is the given letters.
std::string cipherOf(const std::string& plaintext) { return core::encodeText(plaintext); }

// Adds whole units until the length is reached or passed, then cuts: "SECRETMESSAG" at length 9
// gives "SECRETMES". The unit must not be empty, or the loop never ends for a length above 0.
std::string repeated(const std::string& unit, std::size_t length) {
  std::string s;
  while (s.size() < length) s += unit;
  s.resize(length);
  return s;
}

// The script is the read-mode key, the skip with its return, then one key after each series. Skip
// 3 has three series, so two blanks leave the readout waiting and three finish it. Series 1 takes
// letters 1, 4, 7 and 10 of AIGYIBQIAAEL: a y q a.
TEST(Readout, TypicalRunReadsSkipThreeSeriesBySeries) {
  ReadoutRig waiting;
  EXPECT_EQ(waiting.run("SECRETMESSAG", "k3\r  "), std::nullopt);  // series 3 waits for a key

  ReadoutRig rig;
  EXPECT_EQ(rig.run("SECRETMESSAG", "k3\r   "), ReadoutEnd::Finished);
  EXPECT_EQ(rig.pieces[0], "AIGYIBQIAAEL");
  EXPECT_EQ(rig.row(3), padded("Plaintext, +4 is:"));
  EXPECT_EQ(rig.row(4), padded("A I G Y I B Q I A A E L"));
  EXPECT_EQ(rig.row(5), padded("Third (1):"));
  EXPECT_EQ(rig.row(6), padded("a y q a"));
  EXPECT_EQ(rig.row(7), padded("Third (2):"));
  EXPECT_EQ(rig.row(8), padded("i i i e"));
  EXPECT_EQ(rig.row(9), padded("Third (3):"));
  EXPECT_EQ(rig.row(10), padded("g b a l"));
  EXPECT_EQ(rig.row(11), padded(""));
  // The key after the last series is awaited on the empty row 11, and the line end after that key
  // moves the cursor to row 12.
  EXPECT_EQ(rig.console.cursorRow(), 12);
  EXPECT_EQ(rig.values.skipNumber, 3);
  EXPECT_EQ(rig.values.skipLabel, "Third");
  EXPECT_EQ(rig.values.readModeKey, "k");
  testing_support::expectGolden(rig.console.model(), "readout_single_skip");
}

// Both runs stop for lack of keys, the first at the read-mode question and the second after the 4
// was typed but not entered. The same row 5 shows first one question and then the other.
TEST(Readout, SkipQuestionWritesOverTheReadModeRow) {
  ReadoutRig rig;
  EXPECT_EQ(rig.run("SECRETMESSAG", ""), std::nullopt);
  EXPECT_EQ(rig.row(5), padded("To read from 2 to 10 skips, enter C, or hit a key."));
  EXPECT_EQ(rig.at(5, 1).fg, 0);
  EXPECT_EQ(rig.at(5, 1).bg, 7);
  testing_support::expectGolden(rig.console.model(), "readout_read_mode_question");

  ReadoutRig asked;
  EXPECT_EQ(asked.run("SECRETMESSAG", "k4"), std::nullopt);
  EXPECT_EQ(asked.row(5), padded(" Enter a number from 2 to 10 to select skip or 1 to exit? 4"));
  // Column 2, because the prompt starts with a blank and its first letter stands there.
  EXPECT_EQ(asked.at(5, 2).fg, 15);
  EXPECT_EQ(asked.at(5, 2).bg, 0);
}

struct LengthCase {
  std::size_t length;
  bool asked;
};

class SpeedQuestion : public testing::TestWithParam<LengthCase> {};

TEST_P(SpeedQuestion, OnlyAbove320Characters) {
  ReadoutRig rig;
  // The return gives the speed question an empty answer, then x leaves at the read-mode question.
  // The end value checks the limit too: at 320 letters a speed question would swallow the x, and
  // at 321 a missing one would let the return pass as the read-mode key. Either way the keys would
  // run out before LeaveKey.
  const std::string script = GetParam().asked ? "\rx" : "x";
  EXPECT_EQ(rig.run(std::string(GetParam().length, 'A'), script), ReadoutEnd::LeaveKey);
  const std::string question =
      "To set lower printout speed enter a number from 1 to 20, otherwise hit return. ";
  EXPECT_EQ(rig.screen().find(question) != std::string::npos, GetParam().asked);
}

INSTANTIATE_TEST_SUITE_P(Lengths, SpeedQuestion,
                         testing::Values(LengthCase{320, false}, LengthCase{321, true}),
                         [](const testing::TestParamInfo<LengthCase>& p) {
                           return "Letters" + std::to_string(p.param.length);
                         });

// The speed number is kept as typed even when it gives no pause: -5 stays -5 with 0 steps. An
// empty answer counts as 0.
struct SpeedCase {
  const char* name;
  const char* answer;
  int speedNumber;
  long stepsPerLetter;
};

class Pace : public testing::TestWithParam<SpeedCase> {};

TEST_P(Pace, TwentyStepsPerSpeedUnitBeforeEveryLetter) {
  ReadoutRig rig;
  const std::string text(321, 'A');
  // Skip 2: the plaintext and the two series lines each write every letter once.
  EXPECT_EQ(rig.run(text, std::string(GetParam().answer) + "\rk2\r  "), ReadoutEnd::Finished);
  // An exact total, so a pause spent on headings or questions would show up as well. The series of
  // skip 2 hold 161 and 160 letters, together 321 again. Speed 3 gives 60 x 321 x 2 = 38520 steps.
  EXPECT_EQ(rig.console.pauseStepsTaken(), GetParam().stepsPerLetter * 321 * 2);
  EXPECT_EQ(rig.values.speedNumber, GetParam().speedNumber);
}

INSTANTIATE_TEST_SUITE_P(Speeds, Pace,
                         testing::Values(SpeedCase{"Speed3", "3", 3, 60},
                                         SpeedCase{"Speed0", "0", 0, 0},
                                         SpeedCase{"SpeedMinus5", "-5", -5, 0},
                                         SpeedCase{"NoAnswer", "", 0, 0}),
                         [](const testing::TestParamInfo<SpeedCase>& p) { return p.param.name; });

TEST(Readout, PauseIsTheSixteenBitProduct) {
  // 1638 is the last speed number that pauses: 20 x 1638 = 32760 is within the 16-bit limit of
  // 32767, while 32780 would wrap to -32756. Among the negative numbers, -1639 gives -32780, which
  // would wrap to 32756, so the sign of the number itself has to decide.
  EXPECT_EQ(cadent::pauseStepsPerLetter(1), 20);
  EXPECT_EQ(cadent::pauseStepsPerLetter(1638), 32760);
  EXPECT_EQ(cadent::pauseStepsPerLetter(1639), 0);  // 32780 no longer fits
  EXPECT_EQ(cadent::pauseStepsPerLetter(0), 0);
  // A negative speed number never pauses, also where 20 times it would wrap
  // to a positive 16-bit product.
  for (int n : {-1, -1638, -1639, -3276, -32768})
    EXPECT_EQ(cadent::pauseStepsPerLetter(static_cast<std::int16_t>(n)), 0) << n;
}

TEST(Readout, SpeedNumberStartsAtZeroInEveryReadout) {
  ReadoutRig rig;
  // Twelve letters bring no speed question, so no answer can replace this 7. Left in place it
  // would cost 140 steps a letter, and the count of 0 below would fail.
  rig.values.speedNumber = 7;
  EXPECT_EQ(rig.run("SECRETMESSAG", "k2\r  "), ReadoutEnd::Finished);
  EXPECT_EQ(rig.values.speedNumber, 0);
  EXPECT_EQ(rig.console.pauseStepsTaken(), 0);
}

class WrongSkip : public testing::TestWithParam<const char*> {};

TEST_P(WrongSkip, BeepsSaysErrorAndAsksAgainOnTheSameRow) {
  ReadoutRig rig;
  // The wrong answer comes first, then 1 to get out. The first asking stands on row 5, so the
  // error and the second asking share row 6.
  EXPECT_EQ(rig.run("SECRETMESSAG", std::string("k") + GetParam() + "\r1\r"),
            ReadoutEnd::ExitAnswer);
  EXPECT_EQ(rig.keys.beeps, 1);
  EXPECT_EQ(rig.row(6),
            padded("Error... Enter a number from 2 to 10 to select skip or 1 to exit? 1"));
  EXPECT_EQ(rig.at(6, 1).fg, 14);
  EXPECT_EQ(rig.at(6, 1).bg, 1);
  // rowStarting gives 0 when no row begins with the text, so this says that no series was read.
  EXPECT_EQ(rig.rowStarting("Second"), 0);
  // The exit answer is stored as the skip number too, although no skip 1 is read.
  EXPECT_EQ(rig.values.skipNumber, 1);
}

// GoogleTest needs a non-empty name for each instance, so the empty answer gets a name of its own
// in place of a bare "Skip".
INSTANTIATE_TEST_SUITE_P(Answers, WrongSkip, testing::Values("0", "11", ""),
                         [](const testing::TestParamInfo<const char*>& p) {
                           return *p.param ? "Skip" + std::string(p.param) : "EmptyAnswer";
                         });

TEST(Readout, OneAtTheSkipQuestionGoesStraightToTheMenu) {
  ReadoutRig rig;
  EXPECT_EQ(rig.run("SECRETMESSAG", "k1\r"), ReadoutEnd::ExitAnswer);
  EXPECT_EQ(rig.keys.beeps, 0);
  EXPECT_EQ(rig.console.cursorRow(), 6);
  // Leaving with 1 sets no label, so a later readout would have no last skip to report.
  EXPECT_EQ(rig.values.skipLabel, "");
}

// The screen is cleared between the runs but the values are kept, and the label among them
// supplies the note. "Last skip is Fifth" fills 18 columns, so the prompt with its own colours
// starts at column 19.
TEST(Readout, LastSkipIsReportedAfterASkipWasRead) {
  ReadoutRig single;
  ASSERT_EQ(single.run("SECRETMESSAG", "k5\r     "), ReadoutEnd::Finished);
  single.console.clearScreen();
  EXPECT_EQ(single.run("SECRETMESSAG", "k1\r"), ReadoutEnd::ExitAnswer);
  EXPECT_EQ(single.row(3).substr(0, 75),
            "Last skip is Fifth Enter a number from 2 to 10 to select skip or 1 to exit?");
  EXPECT_EQ(single.at(3, 1).fg, 14);
  EXPECT_EQ(single.at(3, 1).bg, 6);
  EXPECT_EQ(single.at(3, 19).fg, 15);

  ReadoutRig continuous;
  // One key for each series of skips 2 to 10: 2 + 3 + ... + 10 = 54. The label left behind is that
  // of the last skip read.
  ASSERT_EQ(continuous.run("SECRETMESSAG", "c" + std::string(54, ' ')), ReadoutEnd::Finished);
  continuous.console.clearScreen();
  EXPECT_EQ(continuous.run("SECRETMESSAG", "k1\r"), ReadoutEnd::ExitAnswer);
  EXPECT_EQ(continuous.row(3).rfind("Last skip is Tenth Enter", 0), 0u);
}

// The note is repeated at each asking, not just the first. On row 4 "Error..." takes columns 1 to
// 8, so the note's background starts at column 9, and the prompt moves down to row 5 whole instead
// of being split.
TEST(Readout, AfterErrorTheNextAskingFollowsOnItsRowAndAPromptThatDoesNotFitWraps) {
  ReadoutRig rig;
  ASSERT_EQ(rig.run("SECRETMESSAG", "k5\r     "), ReadoutEnd::Finished);
  rig.console.clearScreen();
  EXPECT_EQ(rig.run("SECRETMESSAG", "k11\r1\r"), ReadoutEnd::ExitAnswer);
  const std::string prompt = " Enter a number from 2 to 10 to select skip or 1 to exit? ";
  EXPECT_EQ(rig.row(3), padded("Last skip is Fifth" + prompt + "11"));
  // "Error..." and the note fill 26 columns; the 56 of the prompt go below.
  EXPECT_EQ(rig.row(4), padded("Error...Last skip is Fifth"));
  EXPECT_EQ(rig.row(5), padded(prompt + "1"));
  EXPECT_EQ(rig.at(4, 1).fg, 14);
  EXPECT_EQ(rig.at(4, 1).bg, 1);
  EXPECT_EQ(rig.at(4, 9).bg, 6);
  EXPECT_EQ(rig.at(5, 2).fg, 15);
  EXPECT_EQ(rig.at(5, 2).bg, 0);
  EXPECT_EQ(rig.keys.beeps, 1);
  EXPECT_EQ(rig.values.skipNumber, 1);
  // The number is now 1 from the exit answer while the label still names the last skip read. The
  // two can disagree, and the note goes by the label.
  EXPECT_EQ(rig.values.skipLabel, "Fifth");
}

TEST(Readout, NoLastSkipOnTheFirstReadoutEvenAfterAWrongNumber) {
  ReadoutRig rig;
  // Two wrong answers, an empty one and 12, then 1 to leave. Each error takes a row of its own, 6
  // and then 7, and neither leaves a label that the next asking would report.
  EXPECT_EQ(rig.run("SECRETMESSAG", "k\r12\r1\r"), ReadoutEnd::ExitAnswer);
  EXPECT_EQ(rig.screen().find("Last skip"), std::string::npos);
  EXPECT_EQ(rig.keys.beeps, 2);
  EXPECT_EQ(rig.rowStarting("Error... Enter a number"), 6);
  EXPECT_EQ(rig.row(7).rfind("Error... Enter a number", 0), 0u);
}

struct NoticeCase {
  std::size_t letters;
  int rowAfterHeading;  // 0: the notice stands on the row after the heading
  // Where the notice starts, counted from 1. Series 10 holds a tenth of the letters, rounded down,
  // at two columns each: 12 letters leave one in the series and column 3, 270 leave 27 and column
  // 55, where the 26 characters end exactly at column 80.
  int column;
};

class ReversedNotice : public testing::TestWithParam<NoticeCase> {};

TEST_P(ReversedNotice, FollowsSkipTenWhereItFits) {
  ReadoutRig rig;
  const std::string text = repeated("SECRETMESSAG", GetParam().letters);
  EXPECT_EQ(rig.run(text, "k10\r" + std::string(10, ' '), true), ReadoutEnd::Finished);
  // Searched for, not fixed, since the number of rows above it depends on the length of the
  // plaintext.
  const int heading = rig.rowStarting("Tenth (10):");
  ASSERT_GT(heading, 0);
  const int noticeRow = heading + 1 + GetParam().rowAfterHeading;
  EXPECT_EQ(rig.row(noticeRow).substr(GetParam().column - 1, 26), "(Ciphertext was reversed.)");
  EXPECT_EQ(rig.at(noticeRow, GetParam().column).fg, 11);
  // The key after it is awaited at the start of the next row, then the line ends.
  EXPECT_EQ(rig.console.cursorRow(), noticeRow + 2);
  EXPECT_EQ(rig.row(noticeRow + 1), padded(""));
}

INSTANTIATE_TEST_SUITE_P(Lengths, ReversedNotice,
                         testing::Values(NoticeCase{9, 0, 1}, NoticeCase{12, 0, 3},
                                         // 27 letters leave just the 26 columns
                                         NoticeCase{270, 0, 55},
                                         // 28 letters leave 24: the next row
                                         NoticeCase{280, 1, 1}),
                         [](const testing::TestParamInfo<NoticeCase>& p) {
                           return "Letters" + std::to_string(p.param.letters);
                         });

// Series k of skip 10 starts at letter k, so nine letters give series 1 to 9 one letter each and
// series 10 none. The empty series still gets its heading, an empty row and a key.
TEST(Readout, NineLettersAtSkipTenGiveNineOneLetterSeriesAndAnEmptyTenth) {
  ReadoutRig rig;
  EXPECT_EQ(rig.run("ABCDEFGHI", "k10\r" + std::string(10, ' ')), ReadoutEnd::Finished);
  const std::string plaintext = "EFGHIKLMN";
  const int first = rig.rowStarting("Tenth (1):");
  ASSERT_GT(first, 0);
  // Each series takes two rows, heading and letter, so heading k stands 2 * (k - 1) rows below the
  // first. Adding 32 turns an ASCII capital into its small letter.
  for (int k = 1; k <= 9; ++k) {
    EXPECT_EQ(rig.row(first + 2 * (k - 1)), padded("Tenth (" + std::to_string(k) + "):"));
    EXPECT_EQ(rig.row(first + 2 * k - 1),
              padded(std::string(1, static_cast<char>(plaintext[k - 1] + 32))));
  }
  EXPECT_EQ(rig.row(first + 18), padded("Tenth (10):"));
  EXPECT_EQ(rig.row(first + 19), padded(""));
  EXPECT_EQ(rig.console.cursorRow(), first + 20);
  // All ten blanks were used, so the empty tenth series waited for its key like the others.
  EXPECT_EQ(rig.keys.keysLeft(), 0u);
}

TEST(Readout, NoNoticeWithoutReversalAndTheKeyRightAfterTheLastLetter) {
  ReadoutRig rig;
  EXPECT_EQ(rig.run("SECRETMESSAG", "k10\r" + std::string(10, ' ')), ReadoutEnd::Finished);
  EXPECT_EQ(rig.screen().find("reversed"), std::string::npos);
  const int heading = rig.rowStarting("Tenth (10):");
  EXPECT_EQ(rig.row(heading + 1), padded("a"));
  // One row higher than with the notice, where the cursor ends at heading + 3 for the same twelve
  // letters.
  EXPECT_EQ(rig.console.cursorRow(), heading + 2);
}

TEST(Readout, ALetterAtColumn80StaysThereAndItsBlankStartsTheNextRow) {
  ReadoutRig rig;
  // A tab from a file that was not prepared as asked moves the letters to
  // even columns; the 36th lands on column 80.
  EXPECT_EQ(rig.run("\t" + std::string(36, 'A'), "x"), ReadoutEnd::LeaveKey);
  // The tab fills columns 1 to 8 and its blank column 9. The letters then stand on columns 10, 12,
  // ..., 80, and the blank after the 36th falls on row 5, which pushes the question down to row 6.
  EXPECT_EQ(rig.row(4), std::string(9, ' ') + repeated("E ", 70) + "E");
  EXPECT_EQ(rig.row(5), padded(""));
  EXPECT_EQ(rig.row(6), padded("To read from 2 to 10 skips, enter C, or hit a key."));
}

// Forty letters with their blanks fill all 80 columns. The cursor is then already at the start of
// the next row, and another line end would leave an empty row before the heading. The second rig
// checks the same for the plaintext and the question after it.
TEST(Readout, AFullRowSeriesIsFollowedDirectlyByTheNextHeading) {
  ReadoutRig rig;
  EXPECT_EQ(rig.run(std::string(80, 'A'), "k2\r  "), ReadoutEnd::Finished);
  const int heading = rig.rowStarting("Second (1):");
  EXPECT_EQ(rig.row(heading + 1), repeated("e ", 80));
  EXPECT_EQ(rig.row(heading + 2), padded("Second (2):"));
  EXPECT_EQ(rig.row(heading + 3), repeated("e ", 80));
  EXPECT_EQ(rig.row(heading + 4), padded(""));

  ReadoutRig plaintext;
  EXPECT_EQ(plaintext.run(std::string(40, 'A'), "x"), ReadoutEnd::LeaveKey);
  EXPECT_EQ(plaintext.row(4), repeated("E ", 80));
  EXPECT_EQ(plaintext.row(5), padded("To read from 2 to 10 skips, enter C, or hit a key."));
}

struct LeaveCase {
  int skip;
  int series;  // X after this series of that skip
  ReadoutEnd end;
};

class ContinuousLeave : public testing::TestWithParam<LeaveCase> {};

TEST_P(ContinuousLeave, XAfterASeriesEndsTheReadout) {
  ReadoutRig rig;
  int keysBefore = 0;
  // One key for each series of the skips before, then one for each earlier series of this skip.
  // For skip 7, series 5 that is 2 + 3 + 4 + 5 + 6 = 20, plus 4. The Q behind the x must stay
  // unread, which shows that the readout ended right there.
  for (int n = 2; n < GetParam().skip; ++n) keysBefore += n;
  keysBefore += GetParam().series - 1;
  EXPECT_EQ(rig.run("SECRETMESSAG", "c" + std::string(keysBefore, ' ') + "xQ"), GetParam().end);
  EXPECT_EQ(rig.keys.keysLeft(), 1u);
  EXPECT_EQ(rig.values.skipNumber, GetParam().skip);
  EXPECT_EQ(rig.values.skipLabel, core::skipLabel(GetParam().skip));
}

// The last case shows that X after the final series changes nothing: the readout is over by then
// and reports Finished.
INSTANTIATE_TEST_SUITE_P(Where, ContinuousLeave,
                         testing::Values(LeaveCase{2, 1, ReadoutEnd::LeaveKey},
                                         LeaveCase{7, 5, ReadoutEnd::LeaveKey},
                                         LeaveCase{10, 9, ReadoutEnd::LeaveKey},
                                         LeaveCase{10, 10, ReadoutEnd::Finished}),
                         [](const testing::TestParamInfo<LeaveCase>& p) {
                           return "Skip" + std::to_string(p.param.skip) + "Series" +
                                  std::to_string(p.param.series);
                         });

TEST(Readout, ContinuousModeWritesEachFirstHeadingOverTheRowAbove) {
  ReadoutRig rig;
  // Two keys for skip 2, three for skip 3, then x after series 1 of skip 4. The text counts as
  // reversed, but the run ends before skip 10, so no notice appears.
  EXPECT_EQ(rig.run("SECRETMESSAG", "c" + std::string(5, ' ') + "x", true), ReadoutEnd::LeaveKey);
  EXPECT_EQ(rig.row(5), padded("Second (1):"));  // over the read-mode question
  EXPECT_EQ(rig.row(8), padded("i y b i a l"));
  EXPECT_EQ(rig.row(9), padded("Third (1):"));  // over the row left empty after skip 2
  EXPECT_EQ(rig.row(15), padded("Fourth (1):"));
  EXPECT_EQ(rig.row(16), padded("a i a"));
  EXPECT_EQ(rig.row(17), padded(""));
  testing_support::expectGolden(rig.console.model(), "readout_continuous");
}

TEST(Readout, XAtTheReadModeQuestionLeavesAtOnceAndEscapeIsNotSpecial) {
  ReadoutRig rig;
  EXPECT_EQ(rig.run("SECRETMESSAG", "X"), ReadoutEnd::LeaveKey);
  EXPECT_EQ(rig.console.cursorRow(), 6);

  ReadoutRig escape;
  // The script is split after \x1b because a hex escape takes every hex digit that follows, and
  // the 2 would become part of it. Escape serves here as the read-mode key and as the key after
  // each of the two series.
  EXPECT_EQ(escape.run("SECRETMESSAG",
                       "\x1b"
                       "2\r\x1b\x1b"),
            ReadoutEnd::Finished);
  EXPECT_EQ(escape.values.readModeKey, "\x1b");
}

TEST(Readout, OnlyBAndNAreHighlighted) {
  ReadoutRig rig;
  // Plaintext B N E A Y: b and n in the series lines too.
  EXPECT_EQ(rig.run(cipherOf("BNEAY"), "k2\r  "), ReadoutEnd::Finished);
  // Plain ints let several colours be compared, and printed on failure, as one vector.
  auto fgOf = [&](int r, int c) { return static_cast<int>(rig.at(r, c).fg); };
  EXPECT_EQ(rig.row(4), padded("B N E A Y"));
  EXPECT_EQ((std::vector<int>{fgOf(4, 1), fgOf(4, 3), fgOf(4, 5), fgOf(4, 7), fgOf(4, 9)}),
            (std::vector<int>{11, 11, 14, 14, 14}));
  EXPECT_EQ(rig.row(6), padded("b e y"));
  EXPECT_EQ(rig.row(8), padded("n a"));
  EXPECT_EQ((std::vector<int>{fgOf(6, 1), fgOf(6, 3), fgOf(6, 5), fgOf(8, 1), fgOf(8, 3)}),
            (std::vector<int>{11, 14, 14, 11, 14}));
  EXPECT_EQ(fgOf(5, 1), 7);  // headings in light grey
}

// The printer program's readout.

TEST(PrintedReadout, TheTwelveLetterExampleOnPaper) {
  ReadoutRig rig;
  // The empty pieces add nothing to screen or paper. On paper each letter keeps its trailing
  // blank, also at the end of a line.
  EXPECT_EQ(rig.runPrinted({"ABCDEFGHIKLM", "", "", ""}, "kk3\r   "), ReadoutEnd::Finished);
  EXPECT_EQ(rig.paper.bytes(),
            "\r\nPlaintext, +4 is:\r\n"
            "E F G H I K L M N O P Q \r\n"
            "\r\n"
            "Third (1):\r\ne h l o \r\n"
            "Third (2):\r\nf i m p \r\n"
            "Third (3):\r\ng k n q \r\n");
  EXPECT_EQ(rig.pieces[0], "EFGHIKLMNOPQ");
  testing_support::expectGolden(rig.console.model(), "readout_printed_single");
}

// The count begins again at the first letter of each piece. For EFG and HI, series 1 of skip 2
// takes e g and then h, and series 2 takes f and then i. Counting through the joined text would
// give e g i and f h instead.
TEST(PrintedReadout, EverySeriesStartsAgainInEachPiece) {
  ReadoutRig rig;
  EXPECT_EQ(rig.runPrinted({"ABC", "DE", "", ""}, "kk2\r  "), ReadoutEnd::Finished);
  EXPECT_EQ(rig.row(4), padded("E F G H I"));
  EXPECT_EQ(rig.rowStarting("e g h"), rig.rowStarting("Second (1):") + 1);
  EXPECT_EQ(rig.rowStarting("f i"), rig.rowStarting("Second (2):") + 1);
  EXPECT_NE(rig.paper.bytes().find("Second (1):\r\ne g h \r\nSecond (2):\r\nf i \r\n"),
            std::string::npos);
}

TEST(PrintedReadout, AFullPlaintextLineLeavesTwoEmptyLinesBeforeTheFirstSkip) {
  ReadoutRig rig;
  EXPECT_EQ(rig.runPrinted({std::string(40, 'A')}, "kk2\r  "), ReadoutEnd::Finished);
  // The lengths are those of the heading with its line ends (21), the full line (80), three line
  // ends (6) and "Second (1):" with its own (13). The first of the three ends the full line, so
  // two empty lines follow.
  EXPECT_EQ(rig.paper.bytes().substr(0, 21 + 80 + 6 + 13),
            "\r\nPlaintext, +4 is:\r\n" + repeated("E ", 80) + "\r\n\r\n\r\nSecond (1):\r\n");
}

// Unlike on screen, the note stands behind the question. It brings the row to 77 columns, so the
// question mark and the answer go to the next row.
TEST(PrintedReadout, LastSkipNoteFollowsTheQuestionAndTheAskGoesBelow) {
  ReadoutRig rig;
  ASSERT_EQ(rig.runPrinted({"ABCDEFGHIKLM"}, "kk5\r     "), ReadoutEnd::Finished);
  const int first = rig.rowStarting("Enter a number from 2 to 10");
  EXPECT_EQ(rig.row(first).substr(0, 60),
            "Enter a number from 2 to 10 to select skip or 1 to exit ? 5 ");
  rig.console.clearScreen();
  EXPECT_EQ(rig.runPrinted({"ABCDEFGHIKLM"}, "kk1\r"), ReadoutEnd::ExitAnswer);
  const int row = rig.rowStarting("Enter a number from 2 to 10");
  EXPECT_EQ(
      rig.row(row),
      padded("Enter a number from 2 to 10 to select skip or 1 to exit (Last skip was Fifth)"));
  EXPECT_EQ(rig.row(row + 1), padded("? 1"));
  EXPECT_EQ(rig.at(row, 1).fg, 14);
  EXPECT_EQ(rig.at(row, 1).bg, 6);
}

TEST(PrintedReadout, SkipQuestionStandsOnTheWipedReadModeRowAndErrorsFollowOnIt) {
  ReadoutRig rig;
  EXPECT_EQ(rig.runPrinted({"ABCDEFGHIKLM"}, "kk11\r1\r"), ReadoutEnd::ExitAnswer);
  EXPECT_EQ(rig.keys.beeps, 1);
  // The read-mode question must be gone entirely, not just overwritten where the new text reaches.
  EXPECT_EQ(rig.rowStarting("To read continuously"), 0);
  const int row = rig.rowStarting("Enter a number from 2 to 10");
  EXPECT_EQ(row, 5);  // the read-mode question's row
  EXPECT_EQ(rig.row(row), padded("Enter a number from 2 to 10 to select skip or 1 to exit ? 11"));
  EXPECT_EQ(rig.row(row + 1),
            padded("Error...Enter a number from 2 to 10 to select skip or 1 to exit ? 1"));
}

struct EscapeCase {
  const char* name;
  const char* script;
  ReadoutEnd end;
};

class PrintedEscape : public testing::TestWithParam<EscapeCase> {};

TEST_P(PrintedEscape, LeavesAtTheTestedKeysOnly) {
  ReadoutRig rig;
  // The Q is a key too many: it must be left over, which shows that the readout stopped at the key
  // before it and asked for nothing more.
  EXPECT_EQ(rig.runPrinted({"ABCDEFGHI"}, std::string(GetParam().script) + "Q"), GetParam().end);
  EXPECT_EQ(rig.keys.keysLeft(), 1u);
}

// Escape after series 10 comes when all is read, so the end is Finished. That series is empty for
// nine letters but still takes a key. X is an ordinary key in this profile: as the read-mode key
// it leads on to the skip question.
INSTANTIATE_TEST_SUITE_P(
    Keys, PrintedEscape,
    testing::Values(EscapeCase{"AfterThePlaintext", "\x1b", ReadoutEnd::LeaveKey},
                    EscapeCase{"AsTheReadModeKey", "k\x1b", ReadoutEnd::LeaveKey},
                    EscapeCase{"AfterSeries1", "kk10\r\x1b", ReadoutEnd::LeaveKey},
                    EscapeCase{"AfterSeries9", "kk10\r        \x1b", ReadoutEnd::LeaveKey},
                    EscapeCase{"AfterSeries10", "kk10\r         \x1b", ReadoutEnd::Finished},
                    EscapeCase{"ContinuousAtSkip3", "kc  \x1b", ReadoutEnd::LeaveKey},
                    EscapeCase{"XIsNoLeaveKey", "kX2\r  ", ReadoutEnd::Finished}),
    [](const testing::TestParamInfo<EscapeCase>& p) { return p.param.name; });

// The notice gets its own row even where it would fit behind the single letter o, as the screen
// profile would place it. On paper an empty line follows it.
TEST(PrintedReadout, ReversedNoticeStandsOnItsOwnRowOnScreenAndPaper) {
  ReadoutRig rig;
  EXPECT_EQ(rig.runPrinted({"ABCDEFGHIKLM"}, "kk10\r" + std::string(10, ' '), true),
            ReadoutEnd::Finished);
  const int heading = rig.rowStarting("Tenth (10):");
  EXPECT_EQ(rig.row(heading + 1), padded("o"));
  EXPECT_EQ(rig.row(heading + 2), padded("(Ciphertext was reversed.)"));
  EXPECT_EQ(rig.at(heading, 1).fg, 11);  // headings in light cyan
  const std::string tail = "Tenth (10):\r\no \r\n(Ciphertext was reversed.)\r\n\r\n";
  ASSERT_GE(rig.paper.bytes().size(), tail.size());
  EXPECT_EQ(rig.paper.bytes().substr(rig.paper.bytes().size() - tail.size()), tail);
}

TEST(PrintedReadout, NineLettersAtSkipTenPrintEveryHeadingAndTheNoticeOnItsOwnLine) {
  ReadoutRig rig;
  EXPECT_EQ(rig.runPrinted({"ABCDEFGHI", "", "", ""}, "kk10\r" + std::string(10, ' '), true),
            ReadoutEnd::Finished);
  // Ends the unfinished plaintext line and adds one empty line before the first heading.
  std::string skip = "\r\n\r\n";
  const std::string plaintext = "efghiklmn";
  for (int k = 1; k <= 9; ++k)
    skip += "Tenth (" + std::to_string(k) + "):\r\n" + plaintext[k - 1] + " \r\n";
  // Nothing is printed between the tenth heading and the notice but an empty line, the place of
  // the letters this series does not have.
  skip += "Tenth (10):\r\n\r\n(Ciphertext was reversed.)\r\n\r\n";
  EXPECT_EQ(rig.paper.bytes(), "\r\nPlaintext, +4 is:\r\nE F G H I K L M N " + skip);
  const int heading = rig.rowStarting("Tenth (10):");
  ASSERT_GT(heading, 0);
  EXPECT_EQ(rig.row(heading + 1), padded(""));
  EXPECT_EQ(rig.row(heading + 2), padded("(Ciphertext was reversed.)"));
  EXPECT_EQ(rig.keys.keysLeft(), 0u);
}

TEST(PrintedReadout, NoNoticeAtSkipsTwoToNine) {
  for (int n = 2; n <= 9; ++n) {
    // A new rig for each skip, so that screen and paper hold just that skip's output. The reversed
    // flag is set each time, which leaves the skip number as the reason for the missing notice.
    ReadoutRig rig;
    EXPECT_EQ(rig.runPrinted({"ABCDEFGHIKLM"},
                             "kk" + std::to_string(n) + "\r" + std::string(n, ' '), true),
              ReadoutEnd::Finished);
    EXPECT_EQ(rig.paper.bytes().find("reversed"), std::string::npos) << n;
    EXPECT_EQ(rig.rowHolding("reversed"), 0) << n;
  }
}

TEST(PrintedReadout, ContinuousModeReadsSkipsTwoToTenAndEscapeStopsAtTheSkipBeingRead) {
  ReadoutRig all;
  EXPECT_EQ(all.runPrinted({"ABCDEFGHIKLM"}, "kc" + std::string(54, ' ')), ReadoutEnd::Finished);
  EXPECT_EQ(all.values.skipNumber, 10);
  EXPECT_EQ(all.values.skipLabel, "Tenth");
  const std::string& paper = all.paper.bytes();
  // The two line ends after an earlier skip leave two empty lines.
  EXPECT_NE(paper.find("Third (3):\r\ng k n q \r\n\r\n\r\nFourth (1):\r\n"), std::string::npos);
  // No empty lines follow the last skip, unlike the earlier ones.
  const std::string tail = "Tenth (10):\r\no \r\n";
  EXPECT_EQ(paper.substr(paper.size() - tail.size()), tail);
  std::size_t headings = 0;
  // "):" with a line end closes each series heading and nothing else on this paper, since the
  // plaintext heading has no bracket. The count is therefore the number of series read, 2 + 3 +
  // ... + 10 = 54.
  for (auto at = paper.find("):\r\n"); at != std::string::npos; at = paper.find("):\r\n", at + 1))
    ++headings;
  EXPECT_EQ(headings, 54u);

  ReadoutRig early;
  // Both series of skip 2, then Escape after series 1 of skip 3.
  EXPECT_EQ(early.runPrinted({"ABCDEFGHIKLM"}, "kc  \x1bQ"), ReadoutEnd::LeaveKey);
  EXPECT_EQ(early.keys.keysLeft(), 1u);
  EXPECT_EQ(early.values.skipNumber, 3);
  EXPECT_EQ(early.values.skipLabel, "Third");
  // Escape came after series 1 of skip 3, so the next series must not have reached the paper.
  EXPECT_EQ(early.paper.bytes().find("Third (2):"), std::string::npos);
}

TEST(PrintedReadout, BAndNInLightCyanOnScreenOnly) {
  ReadoutRig rig;
  EXPECT_EQ(rig.runPrinted({cipherOf("BNEAY")}, "kk2\r  "), ReadoutEnd::Finished);
  auto fgOf = [&](int r, int c) { return static_cast<int>(rig.at(r, c).fg); };
  const int plain = rig.rowStarting("B N E A Y");
  ASSERT_GT(plain, 0);
  EXPECT_EQ((std::vector<int>{fgOf(plain, 1), fgOf(plain, 3), fgOf(plain, 5), fgOf(plain, 7)}),
            (std::vector<int>{11, 11, 14, 14}));
  const int first = rig.rowStarting("Second (1):");
  EXPECT_EQ(rig.row(first + 1), padded("b e y"));
  EXPECT_EQ(rig.row(first + 3), padded("n a"));
  EXPECT_EQ((std::vector<int>{fgOf(first + 1, 1), fgOf(first + 1, 3), fgOf(first + 3, 1),
                              fgOf(first + 3, 3)}),
            (std::vector<int>{11, 14, 11, 14}));
  EXPECT_NE(rig.paper.bytes().find("B N E A Y "), std::string::npos);
  EXPECT_NE(rig.paper.bytes().find("Second (1):\r\nb e y \r\nSecond (2):\r\nn a \r\n"),
            std::string::npos);
}

TEST(PrintedReadout, NoSpeedQuestionAndNoPause) {
  ReadoutRig rig;
  // If this number were used it would cost 100 steps a letter, and 400 letters are enough to bring
  // the speed question in the screen profile. The printed profile must do neither.
  rig.values.speedNumber = 5;
  EXPECT_EQ(rig.runPrinted({std::string(400, 'A')}, "k\x1b"), ReadoutEnd::LeaveKey);
  EXPECT_EQ(rig.screen().find("printout speed"), std::string::npos);
  EXPECT_EQ(rig.console.pauseStepsTaken(), 0);
}

}  // namespace

namespace {

// Runs the state on the program's own values. The answer "d" makes the text count as reversed, and
// the readout just adds the notice: the letters are decoded in the order they are stored, giving
// the same plaintext as without it.
TEST(ReadoutState, ReadsTheCiphertextWithTheReversedFlagAndGoesToTheMenu) {
  ConsoleRig rig;
  testing_support::ScratchFolder folder;
  dev::Disk disk{folder.path()};
  cadent::Program p{rig.console, disk, {}};
  p.values.ciphertext = "SECRETMESSAG";
  p.values.reverseOnReadAnswer = "d";
  rig.keys.type("k10\r" + std::string(10, ' '));
  EXPECT_EQ(cadent::readout(p), cadent::State::EndOfRunMenu);
  // The stored ciphertext is overwritten by its plaintext, so a step that runs after this one
  // finds the decoded letters there.
  EXPECT_EQ(p.values.ciphertext, "AIGYIBQIAAEL");
  EXPECT_EQ(p.values.readout.skipLabel, "Tenth");
  EXPECT_NE(rig.console.model().dumpText().find("(Ciphertext was reversed.)"), std::string::npos);
  EXPECT_EQ(rig.keys.keysLeft(), 0u);
}

}  // namespace
