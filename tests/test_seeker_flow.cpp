// The index program's screens, on a scripted keyboard over a scratch folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "console/program_end.h"
#include "core/alphabet.h"
#include "devices/disk.h"
#include "seeker/cli/command_line.h"
#include "seeker/engine/diskfile.h"
#include "seeker/screens/index_pages.h"
#include "seeker/screens/screen_rows.h"
#include "seeker/screens/screen_watch.h"
#include "seeker/screens/seeker_flow.h"
#include "support/console_rig.h"
#include "support/watched_keyboard.h"

namespace {

using testing_support::trimmed;

// Screen rows are numbered from 1 but the vector from 0, so out[0] is row 1. The leading blanks of
// a row are kept: the tests below tell a row that goes on from the one above by its two blanks in
// front.
std::vector<std::string> rows(const con::ScreenModel& screen) {
  std::vector<std::string> out;
  for (int r = 1; r <= con::kRows; ++r) out.push_back(trimmed(screen.rowText(r)));
  return out;
}

// The text must be the whole row. A text that the screen breaks over two rows, or one with more
// behind it, is not found this way; rowOf, which compares only the start of a row, serves for
// those.
bool shows(const con::ScreenModel& screen, const std::string& text) {
  for (const auto& row : rows(screen))
    if (row == text) return true;
  return false;
}

// The screen's rows as one line, a blank between rows and every run of blanks one blank.
std::string joinedRows(const con::ScreenModel& screen) {
  std::string text;
  for (const auto& row : rows(screen))
    for (char c : row + " ")
      if (c != ' ' || (!text.empty() && text.back() != ' ')) text += c;
  return text;
}

// Gives the number of the first row that begins with the text, counted from 1, and 0 if there is
// none. Because rows() counts from 0, rows(screen)[rowOf(...)] is the row just below the one
// found, and the tests use it so; the row just above is at index rowOf(...) - 2.
int rowOf(const con::ScreenModel& screen, const std::string& start) {
  const auto all = rows(screen);
  for (std::size_t r = 0; r < all.size(); ++r)
    if (all[r].rfind(start, 0) == 0) return static_cast<int>(r) + 1;
  return 0;
}

// The title at the top of an index's page, its rows that go on joined again.
std::string titleOf(const con::ScreenModel& screen) {
  // A row that goes on starts with two blanks. These are cut and one blank put in their place, and
  // the first row without them ends the title.
  const auto all = rows(screen);
  std::string title = all[0];
  for (std::size_t r = 1; r < all.size() && all[r].rfind("  ", 0) == 0; ++r)
    title += " " + all[r].substr(2);
  return title;
}

struct SeekerRig : testing_support::WatchedRig {
  // The dictionary the test against chance draws from: none unless a test writes one.
  std::string dictionary = (folder / "no-dictionary").string();
  // The exit status the program runner gives: 0 when the program returns,
  // or the status it ends with.
  int run() {
    try {
      seeker::runSeeker(console, disk, dictionary);
    } catch (const con::ProgramEnd& end) {
      return end.status;
    }
    return 0;
  }
};

// A cipher file whose plaintext holds VELSO at series 2 of skip 3, from the
// fifth letter of that series on (plaintext position 2 + 4 * 3 = 14).
std::string velsoFile() {
  // The indexes written are 1 + 4 * 3 = 13, then 16, 19, 22 and 25, which are positions 14, 17,
  // 20, 23 and 26 counted from 1. The other 55 letters stay A, so V, E, L, S and O occur once
  // each, and the figures expected by chance in the tests below rest on that.
  std::string plain(60, 'A');
  const std::string word = "VELSO";
  for (int i = 0; i < 5; ++i)
    plain[static_cast<std::size_t>(1 + (4 + i) * 3)] = word[static_cast<std::size_t>(i)];
  return core::encodeText(plain);
}

const char* const kHelp1 =
    "Expected by chance: each series of L letters read one way adds (L - m + 1) x p,";

TEST(SeekerFlow, ReturnSeeksVelsoShowsItsPlaceAndTotalsThenAsksForTheNextWord) {
  SeekerRig rig;
  rig.folder.write("CODED", velsoFile());
  rig.type("coded\r");
  const int first = rig.type("\r");
  const int next = rig.type("\r");  // another file
  rig.type("\r");                   // and the end
  EXPECT_EQ(rig.run(), 0);
  EXPECT_EQ(rig.keys.script.keysLeft(), 0u);
  EXPECT_TRUE(shows(rig.screenAtKey(first), "Choices: 1 word list, 2 reversed text."));
  const auto lines = rows(rig.screenAtKey(next));
  const std::vector<std::string> expected = {
      "Diskfile coded: 60 letters. Seeking VELSO.",
      "Heading      Letter Position  Direction  In the series line",
      "Third (2):        5       14  forwards   a a a [V E L S O] a a a",
      "",
      // 324 starts for 5 letters (9 x 60 - 4 x 54), each way; each of VELSO's letters
      // stands once in the 60: 1/60 x 1/59 x 1/58 x 1/57 x 1/56.
      "VELSO: 1 place found, 9.89e-7 expected by chance, ratio 1.01e6",
      "Skip            2    3    4    5    6    7    8    9   10",
      "  forwards      0    1    0    0    0    0    0    0    0",
      "  backwards     0    0    0    0    0    0    0    0    0",
      kHelp1,
      "p: the chance that m places of the text, its letters shuffled, hold the word.",
      "Choices: 1 word list, 2 reversed text, 3 save the index, 5 test against chance,",
      "  6 picture of a find.",
      "Enter next word (Return for another file)?",
  };
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 13), expected)
      << rig.screenAtKey(next).dumpText();
}

// A name typed on the console is no outside text: its codes show as their glyphs (130 an e
// with an acute accent) in the title, and stand as typed in the index saved.
TEST(SeekerFlow, ANameTypedOnTheConsoleIsShownAndSavedAsTyped) {
  SeekerRig rig;
  rig.folder.write("CAF\202", velsoFile());
  rig.type("caf\202\r\r");
  const int shown = rig.type("3\rcafe\r");
  rig.type("\r\r");
  EXPECT_EQ(rig.run(), 0);
  const auto& screen = rig.screenAtKey(shown);
  EXPECT_EQ(rows(screen).front(), "Diskfile caf.: 60 letters. Seeking VELSO.") << screen.dumpText();
  EXPECT_EQ(screen.at(1, 13).ch, 130);
  EXPECT_EQ(rig.folder.read("CAFE.IDX").rfind("Diskfile caf\202: 60 letters.", 0), 0u);
}

// The text holds no B and no F, so the product of the letter frequencies is 0. With 0 expected
// there is nothing to divide by, and the ratio is shown as a dash.
TEST(SeekerFlow, AWordAbsentFromEverySeriesIsReported) {
  SeekerRig rig;
  rig.folder.write("CODED", velsoFile());
  rig.type("coded\rbeef\r");
  const int atEnd = rig.type("\r");
  rig.type("\r");
  EXPECT_EQ(rig.run(), 0);
  const auto& screen = rig.screenAtKey(atEnd);
  EXPECT_TRUE(shows(screen, "BEEF is not in the series of skips 2 to 10.")) << screen.dumpText();
  EXPECT_TRUE(shows(screen, "BEEF: 0 places found, 0 expected by chance, ratio -"));
}

TEST(SeekerFlow, UnreadableFilesAreReportedAndTheNameAskedAgain) {
  struct Case {
    std::string name, message;
  };
  // One case for each way a file is refused: it is missing, its name is not a valid one, it is
  // empty, or it is too long. BIG has 32768 letters, just one over the limit of 32767.
  const Case cases[] = {
      {"nofile", "Diskfile nofile cannot be read: File not found."},
      {"a+b", "Diskfile a+b cannot be read: Bad file name."},
      {"empty", "Diskfile empty cannot be read: Input past end of file."},
      {"big", "Diskfile big cannot be read: it holds more than 32767 letters."},
  };
  for (const auto& c : cases) {
    SeekerRig rig;
    rig.folder.write("EMPTY", "");
    rig.folder.write("BIG", std::string(32768, 'A'));
    rig.type(c.name + "\r");
    // This key answers "Hit a key and try again.", so the screen at it still shows the message,
    // and the screen at the next key is the first one, with its title, again.
    const int atMessage = rig.type("k");
    const int again = rig.type("\r");  // an empty name ends the program
    EXPECT_EQ(rig.run(), 0) << c.name;
    EXPECT_TRUE(shows(rig.screenAtKey(atMessage), c.message))
        << rig.screenAtKey(atMessage).dumpText();
    EXPECT_TRUE(shows(rig.screenAtKey(atMessage), "Hit a key and try again."));
    EXPECT_EQ(trimmed(rig.screenAtKey(again).rowText(1)),
              "SEEKER: where words stand in the series of skips 2 to 10");
    // A file that was refused must not be left open on the disk, whichever way it failed.
    EXPECT_FALSE(rig.disk.isOpen());
  }
}

TEST(SeekerFlow, APreparedTextIsSaidToBeNoCipherFileAsTheCommandLineSaysIt) {
  SeekerRig rig;
  const std::string prepared = "\"Shall I compare thee to a summer's day?\r\n";
  rig.folder.write("SONNET", prepared);
  rig.type("sonnet\r");
  const int atMessage = rig.type("k");
  rig.type("\r");
  EXPECT_EQ(rig.run(), 0);
  seeker::CipherFileCheck check;
  check.read(prepared);
  const auto said = seeker::wrapped(seeker::notACipherFile("sonnet", check.finding()));
  ASSERT_GT(said.size(), 1u);
  const auto& screen = rig.screenAtKey(atMessage);
  const int first = rowOf(screen, said.front());
  ASSERT_GT(first, 0) << screen.dumpText();
  for (std::size_t r = 0; r < said.size(); ++r)
    EXPECT_EQ(trimmed(screen.rowText(first + static_cast<int>(r))), said[r]);
  EXPECT_TRUE(shows(screen, "Hit a key and try again."));
  EXPECT_FALSE(rig.disk.isOpen());
}

// The message is there already when the first key is awaited, and that one Return ends the program
// with status 0.
TEST(SeekerFlow, AFolderWithoutCipherFilesIsSaidSo) {
  SeekerRig rig;
  const int asked = rig.type("\r");
  EXPECT_EQ(rig.run(), 0);
  EXPECT_TRUE(shows(rig.screenAtKey(asked), "No cipher file to index: File not found."))
      << rig.screenAtKey(asked).dumpText();
}

// Digits hold no letter to seek, so "123" costs one beep and the word is asked for again; VELSO is
// then accepted, although it is longer than the one-letter text. The title must say "1 letter",
// not "1 letters".
TEST(SeekerFlow, AWordWithoutLettersIsAskedAgainAndOneLetterIsALetter) {
  SeekerRig rig;
  rig.folder.write("ONE", "S");
  rig.type("one\r");
  const int word = rig.type("123\r");
  rig.type("velso\r\r\r");
  EXPECT_EQ(rig.run(), 0);
  EXPECT_EQ(rig.keys.script.beeps, 1);
  EXPECT_EQ(rig.keys.script.keysLeft(), 0u);
  EXPECT_TRUE(shows(rig.screenAtKey(word), "Diskfile one: 1 letter."))
      << rig.screenAtKey(word).dumpText();
}

TEST(SeekerFlow, LongIndexesPageKeepingTheirHeadingsAndEscapeGoesToTheTotals) {
  // All A: AA stands at every pair of neighbours in every series.
  const std::string header = "Heading      Letter Position  Direction  In the series line";
  const std::string more = "-- More: hit a key, or Escape for the totals --";
  for (const bool escape : {false, true}) {
    SeekerRig rig;
    rig.folder.write("MANY", std::string(16, 'S'));
    rig.type("many\raa\r");
    const int firstPage = rig.type("k");
    // 90 places (N - n at skip n, listed once), 21 a page: the rows from the third to the
    // 23rd under the title and the headings, the More on the 24th; the last page's 6 leave
    // room for the totals.
    const int pages = 5;
    if (escape) {
      rig.type("\x1b");
    } else {
      for (int i = 2; i < pages; ++i) rig.type("k");
    }
    const int atEnd = rig.type("\r");
    rig.type("\r");
    EXPECT_EQ(rig.run(), 0);
    const auto page = rows(rig.screenAtKey(firstPage));
    EXPECT_EQ(page[2], "Second (1):       1        1  forwards   [A A] a a a");
    for (int p = 0; p < (escape ? 1 : pages - 1); ++p) {
      const auto shown = rows(rig.screenAtKey(firstPage + p));
      SCOPED_TRACE(rig.screenAtKey(firstPage + p).dumpText());
      EXPECT_EQ(shown[0], "Diskfile many: 16 letters. Seeking AA.");
      EXPECT_EQ(shown[1], header);
      EXPECT_NE(shown[22], "");
      EXPECT_EQ(shown[23], more);
    }
    const auto& last = rig.screenAtKey(atEnd);
    SCOPED_TRACE(last.dumpText());
    EXPECT_EQ(rows(last)[0], "Diskfile many: 16 letters. Seeking AA.");
    EXPECT_EQ(rowOf(last, "Heading") != 0, !escape);
    // After the last 6 places and a blank row, or on a page of totals of its own.
    EXPECT_EQ(rowOf(last, "AA: 90 places found,"), escape ? 2 : 2 + 6 + 2);
    EXPECT_NE(rowOf(last, "Enter next word"), 0);
    EXPECT_LT(rowOf(last, "Enter next word"), con::kRows);
    EXPECT_EQ(rowOf(last, "  backwards  reads the same: listed forwards only"),
              rowOf(last, "  forwards") + 1);
  }
}

TEST(SeekerFlow, AWordThatLosesXOrZSaysSoOnce) {
  SeekerRig rig;
  rig.folder.write("MANY", std::string(60, 'S'));
  rig.type("many\rxaax\r");
  const int firstPage = rig.type("k");
  const int secondPage = rig.type("\x1b");
  rig.type("\r\r");
  EXPECT_EQ(rig.run(), 0);
  const std::string note = "xaax lost its X or Z, which the alphabet lacks: seeking AA.";
  EXPECT_EQ(rows(rig.screenAtKey(firstPage))[1], note);
  // The note's row comes off the first page's places: 20 of them, to the 23rd row.
  EXPECT_EQ(rows(rig.screenAtKey(firstPage))[23],
            "-- More: hit a key, or Escape for the totals --");
  EXPECT_FALSE(shows(rig.screenAtKey(secondPage), note));
}

TEST(SeekerFlow, TheReversedTextIsIndexedOnRequest) {
  SeekerRig rig;
  rig.folder.write("CODED", velsoFile());
  rig.type("coded\r");
  // Chosen before any word is sought, 2 only turns the text round and says so; the Return after it
  // seeks VELSO. Chosen while an index is shown, as further down, it seeks the same word again at
  // once, with no word typed.
  rig.type("2\r");
  const int reversed = rig.type("\r");
  const int back = rig.type("2\r");
  const int forwards = rig.type("\r");
  rig.type("\r");
  EXPECT_EQ(rig.run(), 0);
  EXPECT_TRUE(shows(rig.screenAtKey(reversed), "The index will be of the reversed ciphertext."));
  EXPECT_TRUE(shows(rig.screenAtKey(reversed), "Choices: 1 word list, 2 text as it stands."));
  const auto turned = rows(rig.screenAtKey(back));
  EXPECT_EQ(turned[0], "Diskfile coded: 60 letters, reversed. Seeking VELSO.");
  // Turned round, position p becomes 61 - p, so V moves from 14 to 47 and O from 26 to 35. V is
  // letter (47 - 2) / 3 + 1 = 16 of series 2. The word now runs towards lower positions, hence
  // "backwards", and the series line shows it in the order of the series, as O S L E V.
  EXPECT_EQ(turned[2], "Third (2):       16       47  backwards  a a a [O S L E V] a a a");
  // 2 again seeks the same word in the text as it stands.
  EXPECT_EQ(rows(rig.screenAtKey(forwards))[2],
            "Third (2):        5       14  forwards   a a a [V E L S O] a a a");
}

TEST(SeekerFlow, AWordListShowsEachWordsPlacesAndTotalsAndSortsByRatio) {
  SeekerRig rig;
  rig.folder.write("CODED", velsoFile());
  rig.folder.write("WORDS.LST", "tai\nlso\nboxer\nvelso\nlso\n" + std::string(31, 'a') + "\n");
  rig.type("coded\r");
  const int missing = rig.type("1\rnolist\r");
  rig.type("1\rwords.lst\r");
  const int places = rig.type("k");
  const int totals = rig.type("4\r");
  const int sortedPlaces = rig.type("k");
  const int sortedTotals = rig.type("\r");
  rig.type("\r");
  EXPECT_EQ(rig.run(), 0);
  EXPECT_TRUE(
      shows(rig.screenAtKey(missing + 9), "Word list nolist cannot be read: File not found."))
      << rig.screenAtKey(missing + 9).dumpText();
  const auto p = rows(rig.screenAtKey(places));
  EXPECT_EQ(p[0], "Diskfile coded: 60 letters. Seeking 3 words of words.lst.");
  EXPECT_EQ(p[1], "The list: 2 found, 0.00421 expected by chance, ratio 475.");
  EXPECT_EQ(p[2],
            "1 word of the list lost an X or a Z, which the alphabet lacks, and is left out:");
  EXPECT_EQ(p[3], "  boxer");
  EXPECT_EQ(p[4],
            "1 word of the list is longer than the longest series (30 letters) and left out.");
  EXPECT_EQ(p[5], "Repeated in the list, sought once: 1 word.");
  EXPECT_EQ(p[6], "Word       Heading      Letter Position  Direction  In the series line");
  EXPECT_EQ(p[7], "LSO        Third (2):        7       20  forwards   a v e [L S O] a a a");
  EXPECT_EQ(p[8], "VELSO      Third (2):        5       14  forwards   a a a [V E L S O] a a a");
  EXPECT_EQ(p[9], "-- More: hit a key for the totals, or Escape to stop --");
  const auto& t = rig.screenAtKey(totals);
  EXPECT_EQ(rows(t)[1], "Totals:");
  EXPECT_EQ(rowOf(t, "TAI: 0 places found, 0 expected by chance, ratio -"), 4);
  EXPECT_EQ(rowOf(t, "LSO: 1 place found,"), 7);
  const int choices =
      rowOf(t, "Choices: 1 word list, 2 reversed text, 3 save the index, 4 sort by ratio, 5");
  ASSERT_NE(choices, 0) << t.dumpText();
  EXPECT_EQ(rows(t)[static_cast<std::size_t>(choices)],
            "  test against chance, 6 picture of a find.");
  // Sorted, the index keeps the list's row and its notes, as any word list's index does.
  const auto s = rows(rig.screenAtKey(sortedPlaces));
  for (std::size_t r = 1; r <= 6; ++r) EXPECT_EQ(s[r], p[r]) << r;
  EXPECT_EQ(s[7], p[8]);
  EXPECT_EQ(s[8], p[7]);
  const auto& sorted = rig.screenAtKey(sortedTotals);
  EXPECT_EQ(rows(sorted)[0],
            "Diskfile coded: 60 letters. Seeking 3 words of words.lst, by found/expected.");
  EXPECT_EQ(rowOf(sorted, "VELSO: 1 place found,"), 4);
  EXPECT_EQ(rowOf(sorted, "TAI: 0 places found,"), 10);
}

// A name typed without an extension gets .IDX, while one typed with its own, such as kept.txt,
// keeps it. A file that exists is replaced only on Y; here N is hit, and the file must still hold
// its old content.
TEST(SeekerFlow, TheIndexIsSavedAsTheCommandLinesPlainTextUnderAnExtension) {
  SeekerRig rig;
  rig.folder.write("CODED", velsoFile());
  rig.folder.write("KEPT.TXT", "mine");
  rig.type("coded\r\r");
  rig.type("3\rvelso\r");
  // These keys are 11 in number, so the question whether to replace the file is on the screen at
  // replace + 11, where the N is awaited.
  const int replace = rig.type("3\rkept.txt\r");
  rig.type("n");
  const int kept = rig.type("\r\r");
  EXPECT_EQ(rig.run(), 0);
  EXPECT_TRUE(shows(rig.screenAtKey(replace + 11),
                    "KEPT.TXT exists: hit Y to replace it, any other key to keep it."))
      << rig.screenAtKey(replace + 11).dumpText();
  EXPECT_TRUE(shows(rig.screenAtKey(kept), "Index saved in VELSO.IDX."));
  EXPECT_TRUE(shows(rig.screenAtKey(kept), "Not saved."));
  EXPECT_EQ(rig.folder.read("KEPT.TXT"), "mine");

  std::ostringstream out, err;
  ASSERT_EQ(seeker::runCommandLine({(rig.folder / "coded").string(), "velso"}, out, err), 0);
  std::string expected = out.str();
  // The command line was given the full path and shows it in its title, where the screens show the
  // name as typed. Once that is changed, the two texts must be equal to the last character.
  expected.replace(expected.find((rig.folder / "coded").string()),
                   (rig.folder / "coded").string().size(), "coded");
  EXPECT_EQ(rig.folder.read("VELSO.IDX"), expected);
  // Never among the cipher files.
  for (const auto& entry : rig.disk.listedEntries()) EXPECT_EQ(entry.name, "CODED");
}

// After a test against chance the index is saved with its figures: the file reread is what
// the command line prints for the same test, seed and dictionary.
TEST(SeekerFlow, AnIndexTestedAgainstChanceIsSavedWithItsFigures) {
  SeekerRig rig;
  rig.folder.write("CODED", velsoFile());
  rig.folder.write("dict.txt", "salve\nloves\nvoles\nsolve\nabcde\nfghik\n");
  rig.dictionary = (rig.folder / "dict.txt").string();
  rig.type("coded\r\r");
  rig.type("5\r200\r9\r");
  rig.type("3\rtested\r");
  rig.type("\r\r");
  EXPECT_EQ(rig.run(), 0);
  std::ostringstream out, err;
  ASSERT_EQ(seeker::runCommandLine({"--matched", "200", "--seed", "9", "--dictionary",
                                    rig.dictionary, (rig.folder / "coded").string(), "velso"},
                                   out, err),
            0)
      << err.str();
  std::string expected = out.str();
  expected.replace(expected.find((rig.folder / "coded").string()),
                   (rig.folder / "coded").string().size(), "coded");
  const std::string saved = rig.folder.read("TESTED.IDX");
  EXPECT_EQ(saved, expected);
  EXPECT_NE(saved.find("Is it more than chance?"), std::string::npos) << saved;
}

// The save's name follows the rule its prompt states: a name without an extension is cut
// to 8 letters and gets .IDX; a longer name with one is refused with the rule again.
TEST(SeekerFlow, TheSavesNameFollowsTheRuleThePromptStates) {
  const std::vector<std::string> rule = seeker::wrapped(
      "The index is saved as plain text in a name of up to 8 letters, a dot and an extension of "
      "up to 3; a name without an extension is cut to 8 letters and gets .IDX.");
  struct Case {
    std::string typed, saved;  // saved: none when refused
  };
  const Case cases[] = {
      {"gen_names", "GEN_NAME.IDX"}, {"velso", "VELSO.IDX"},           {"notes.", "NOTES.IDX"},
      {"kept.text", "KEPT.TEX"},     {"Gen1to10.Lst", "GEN1TO10.LST"}, {"toolongname.txt", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    SeekerRig rig;
    rig.folder.write("CODED", velsoFile());
    rig.type("coded\r\r");
    const int asked = rig.type("3\r");
    rig.type(c.typed + "\r");
    const int next = rig.type("\r\r");
    EXPECT_EQ(rig.run(), 0);
    const auto& after = rig.screenAtKey(next);
    if (c.saved.empty()) {
      EXPECT_EQ(rig.folder.names(), std::vector<std::string>{"CODED"});
      const int said = rowOf(after, "Index cannot be saved in " + c.typed + ": Bad file name.");
      ASSERT_NE(said, 0) << after.dumpText();
      EXPECT_EQ(rows(after)[static_cast<std::size_t>(said)], rule[0]) << after.dumpText();
    } else {
      EXPECT_EQ(rig.folder.names(), (std::vector<std::string>{"CODED", c.saved}));
      EXPECT_TRUE(shows(after, "Index saved in " + c.saved + ".")) << after.dumpText();
    }
    const auto& prompt = rig.screenAtKey(asked + 2);
    const int ruleRow = rowOf(prompt, rule[0]);
    ASSERT_NE(ruleRow, 0) << prompt.dumpText();
    for (std::size_t r = 1; r < rule.size(); ++r)
      EXPECT_EQ(rows(prompt)[static_cast<std::size_t>(ruleRow) - 1 + r], rule[r]);
  }
}

// 6 draws a find of the index shown, chosen by its word and number, on a screen of its
// own; a key goes back to the index's title and the choices.
TEST(SeekerFlow, APictureOfAFindIsDrawnAndAKeyGoesBack) {
  SeekerRig rig;
  rig.folder.write("CODED", velsoFile());
  rig.folder.write("W.LST", "velso\nlso\nqq\n");
  rig.type("coded\r");
  const int early = rig.type("6\r");
  rig.type("qq\r");
  const int none = rig.type("6\r");
  rig.type("1\rw.lst\r\x1b\x1b");
  const int wrong = rig.type("6\rlso:x\r");
  const int missing = rig.type("6\rlso:2\r");
  rig.type("6\rlso\r");
  const int drawn = rig.type("k");
  const int back = rig.type("\r\r");
  EXPECT_EQ(rig.run(), 0);
  EXPECT_TRUE(
      shows(rig.screenAtKey(early + 2), "6 draws a find of the index shown: there is none yet."));
  EXPECT_TRUE(shows(rig.screenAtKey(none + 2), "6 draws a find of the index shown: it has none."));
  EXPECT_TRUE(shows(rig.screenAtKey(wrong + 8),
                    "lso:x is no find: give a word sought, or word:N for its Nth find."))
      << rig.screenAtKey(wrong + 8).dumpText();
  EXPECT_TRUE(shows(rig.screenAtKey(missing + 8), "LSO has 1 find: there is no find 2."));
  const auto picture = rows(rig.screenAtKey(drawn));
  EXPECT_EQ(picture[0], "LSO, find 1 of 1: at Third (2), letter 7, position 20, forwards.");
  EXPECT_EQ(picture[2], "   1 2 3");
  EXPECT_EQ(picture[23], "Hit a key to go back to the index.");
  const auto after = rows(rig.screenAtKey(back));
  EXPECT_EQ(after[0], "Diskfile coded: 60 letters. Seeking 3 words of w.lst.");
  EXPECT_EQ(after[1].rfind("Choices: 1 word list, 2 reversed text, 3 save the index", 0), 0u);
}

TEST(SeekerFlow, AChoiceThatDoesNotApplyNowSaysSoInsteadOfBeingSoughtAsAWord) {
  struct Case {
    std::string before, choice, message, after;
  };
  const Case cases[] = {
      {"", "3", "3 saves the index shown: there is none yet.", "\r\r\r"},
      {"", "4", "4 sorts a word list's index by ratio: choose 1 to seek a word list first.",
       "\r\r\r"},
      {"velso\r", "4", "4 sorts a word list's index by ratio: choose 1 to seek a word list first.",
       "\r\r"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before + c.choice);
    SeekerRig rig;
    rig.folder.write("CODED", velsoFile());
    rig.type("coded\r" + c.before + c.choice + "\r");
    const int next = rig.type(c.after);
    EXPECT_EQ(rig.run(), 0);
    EXPECT_EQ(rig.keys.script.keysLeft(), 0u);
    EXPECT_EQ(rig.keys.script.beeps, 1);
    const auto& screen = rig.screenAtKey(next);
    SCOPED_TRACE(screen.dumpText());
    const int said = rowOf(screen, c.message);
    ASSERT_NE(said, 0);
    EXPECT_EQ(rowOf(screen, "That word has no letter"), 0);
    EXPECT_EQ(rowOf(screen, "Enter name of file to save in"), 0);
    // Then the choices and the question again, nothing sought.
    const auto all = rows(screen);
    auto at = static_cast<std::size_t>(said);
    EXPECT_EQ(all[at].rfind("Choices: 1 word list", 0), 0u);
    while (all[++at].rfind("  ", 0) == 0) continue;  // the rows the choices go on over
    EXPECT_EQ(all[at].rfind("Enter ", 0), 0u);
  }
}

TEST(SeekerFlow, EscapeAtAWordListsMoreTakesThePromptAwayBeforeTheHelpLines) {
  // Seven words of one place each: one page of places, then five totals a page.
  struct Case {
    std::string keys;       // at the places' More, then at the totals' More
    std::string aboveHelp;  // the start of the row just above the help lines
  };
  // The words are all parts of the planted VELSO, so each has one place. Escape at the first More
  // leaves the places on the screen, EL being the last. A key there leads to the totals, and
  // Escape after five words leaves VEL, the fifth, as the last one shown.
  const Case cases[] = {
      {"\x1b", "EL         Third (2):"},         // no totals: the last place
      {"k\x1b", "  backwards     0    0    0"},  // the fifth word's totals
  };
  for (const auto& c : cases) {
    SeekerRig rig;
    rig.folder.write("CODED", velsoFile());
    rig.folder.write("SEVEN.LST", "velso\nelso\nlso\nso\nvel\nve\nel\n");
    rig.type("coded\r1\rseven.lst\r" + c.keys);
    const int next = rig.type("\r");
    rig.type("\r");
    EXPECT_EQ(rig.run(), 0);
    const auto& screen = rig.screenAtKey(next);
    SCOPED_TRACE(screen.dumpText());
    const int help = rowOf(screen, kHelp1);
    // Must be more than 1, because the row above the help lines is read at index help - 2.
    ASSERT_GT(help, 1);
    EXPECT_EQ(rows(screen)[static_cast<std::size_t>(help - 2)].rfind(c.aboveHelp, 0), 0u);
    // The prompt has to be taken off the screen, not just passed by, or it would stand between the
    // index and the help lines.
    EXPECT_EQ(rowOf(screen, "-- More"), 0);
    EXPECT_EQ(rowOf(screen, "Choices: 1 word list"), help + 2);
  }
}

TEST(SeekerFlow, AWordListPathIsReadByTheCommandLinesRules) {
  testing_support::ScratchFolder elsewhere;
  elsewhere.write("list.txt", "lso\nvelso\n");
  // The paths cover a full path, a file in a subfolder, a link that leads out of the folder, a
  // folder, a pipe and a name that does not exist. The test does not lay down which of them can be
  // read: the command line decides, and the screens must agree with it.
  const std::string paths[] = {(elsewhere / "list.txt").string(),
                               "sub/list.txt",
                               "./sub/link.txt",
                               "./sub",
                               "./pipe",
                               "./nolist"};
  for (const auto& path : paths) {
    SCOPED_TRACE(path);
    SeekerRig rig;
    rig.folder.write("CODED", velsoFile());
    std::filesystem::create_directory(rig.folder / "sub");
    rig.folder.write("sub/list.txt", "lso\nvelso\n");
    std::filesystem::create_symlink(elsewhere / "list.txt", rig.folder / "sub" / "link.txt");
    // Opening a pipe to read would wait for a writer, and there is none here, so a reader that
    // does not look at the kind of file first would hang the test.
    ASSERT_EQ(::mkfifo((rig.folder / "pipe").c_str(), 0600), 0);  // never waited on

    // What the command line makes of the same path, run in the same folder.
    std::ostringstream out, err;
    // The current folder belongs to the whole process, so it is put back straight after the call;
    // the screens then have to find the same relative paths through the rig's own folder.
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(rig.folder.path());
    const auto status = seeker::runCommandLine({"--words", path, "coded"}, out, err);
    std::filesystem::current_path(before);

    rig.type("coded\r1\r" + path + "\r");
    // If the list can be read, the first key answers More below the places. If not, the Returns
    // seek VELSO, ask for another file and end the program. Either way the screen at this first
    // key shows what became of the list.
    const int next = rig.type(status == 0 ? "k\r\r" : "\r\r\r");
    EXPECT_EQ(rig.run(), 0);
    const auto& screen = rig.screenAtKey(next);
    SCOPED_TRACE(screen.dumpText());
    if (status == 0) {
      EXPECT_NE(rowOf(screen, "LSO        Third (2):"), 0);
      EXPECT_NE(rowOf(screen, "VELSO      Third (2):"), 0);
      // The title is compared joined up, since a long path makes it go on over more than one row.
      EXPECT_EQ(titleOf(screen), "Diskfile coded: 60 letters. Seeking 2 words of " + path + ".");
    } else {
      EXPECT_EQ(status, 1);
      // The first line on standard error, without its line end, must also begin a row of the
      // screen.
      EXPECT_NE(rowOf(screen, err.str().substr(0, err.str().find('\n'))), 0) << err.str();
    }
  }
}

// The screens keep a list's words as the command line does: the same words sought, the
// same total, and the same remarks on the words left out (there on standard error).
TEST(SeekerFlow, AWordListKeepsAndLeavesOutTheWordsTheCommandLineDoes) {
  SeekerRig rig;
  rig.folder.write("CODED", velsoFile());
  rig.folder.write("W.TXT", "tai\nboxer\nvelso\n" + std::string(31, 'a') + "\nsax\n" +
                                std::string(40, 'b') + "\n");
  std::ostringstream out, err;
  ASSERT_EQ(
      seeker::runCommandLine(
          {"--words", (rig.folder / "W.TXT").string(), (rig.folder / "CODED").string()}, out, err),
      0);
  // Two things are cut from the command line's remarks: the 8 characters of "seeker: " in front,
  // and the 23 characters of the hint on --keep-xz, which is an option of the command line only.
  std::vector<std::string> said;  // standard error's remarks, as the screens would say them
  std::istringstream remarks(err.str());
  for (std::string line; std::getline(remarks, line);) {
    ASSERT_EQ(line.rfind("seeker: ", 0), 0u) << line;
    line.erase(0, 8);
    if (const auto hint = line.find(" (--keep-xz keeps them)"); hint != std::string::npos)
      line.erase(hint, 23);
    said.push_back(line);
  }
  // BOXER and SAX hold an X, and the words of 31 and 40 letters pass the 30 of the longest series,
  // so TAI and VELSO are the two left to seek.
  ASSERT_EQ(said, (std::vector<std::string>{
                      "2 words of the list lost an X or a Z, which the alphabet lacks, and are "
                      "left out: boxer sax",
                      "2 words of the list are longer than the longest series (30 letters) and "
                      "left out."}));
  // The first line printed is the title and the second the list's total.
  std::istringstream printed(out.str());
  std::string title, total;
  std::getline(printed, title);
  std::getline(printed, total);

  rig.type("coded\r1\rw.txt\r");
  const int shown = rig.type("k\r\r");
  EXPECT_EQ(rig.run(), 0);
  const auto p = rows(rig.screenAtKey(shown));
  SCOPED_TRACE(rig.screenAtKey(shown).dumpText());
  std::size_t at = 0;
  // Each call takes the next remark from the page and moves at past it, so the calls below must
  // stay in the order of the screen. Joining the rows turns the words left out, which the screen
  // puts in a row of their own, into the one line that the command line writes.
  const auto line = [&] {  // a row with the rows it goes on over
    std::string whole = trimmed(p.at(at++));
    while (at < p.size() && p[at].rfind("  ", 0) == 0) whole += " " + p[at++].substr(2);
    return whole;
  };
  EXPECT_EQ(line(), "Diskfile coded: 60 letters. Seeking 2 words of w.txt.");
  // The command line's title names the list by its full path, so only the part that both titles
  // share is compared.
  EXPECT_NE(title.find(": 60 letters. Seeking 2 words of "), std::string::npos) << title;
  EXPECT_EQ(line(), total);
  EXPECT_EQ(line(), said[0]);
  EXPECT_EQ(line(), said[1]);
}

TEST(SeekerFlow, AListNameThatIsNoNameSaysHowToNameAList) {
  SeekerRig rig;
  rig.folder.write("CODED", velsoFile());
  rig.type("coded\r1\ra+b.txt\r");
  const int next = rig.type("\r\r\r");
  EXPECT_EQ(rig.run(), 0);
  const auto& screen = rig.screenAtKey(next);
  SCOPED_TRACE(screen.dumpText());
  const int said = rowOf(screen, "Word list a+b.txt cannot be read: Bad file name.");
  // Without this check a missing message would give 0, and the rows read next would be those at
  // the top of the screen.
  ASSERT_NE(said, 0);
  EXPECT_EQ(rows(screen)[static_cast<std::size_t>(said)].rfind("Name a list in this folder", 0),
            0u);
  EXPECT_NE(rows(screen)[static_cast<std::size_t>(said) + 1].find("/usr/share/dict/words"),
            std::string::npos);
}

}  // namespace

namespace {

TEST(SeekerFlow, TheIndexShownIsTestedAgainstChanceWithTheNumberOfControlsAsked) {
  SeekerRig rig;
  rig.folder.write("CODED", velsoFile());
  // VELSO's band: of the six words of five letters, the two on either side of it by expected
  // count (its anagrams have its count; SALVE, with an A, more): LOVES, SOLVE, VOLES, SALVE,
  // none of them in the text.
  rig.folder.write("dict.txt", "salve\nloves\nvoles\nsolve\nabcde\nfghik\n");
  rig.dictionary = (rig.folder / "dict.txt").string();
  rig.type("coded\r");
  const int early = rig.type("5\r");
  rig.type("\r");  // VELSO
  const int tested = rig.type("5\r\r\r");
  const int wrong = rig.type("5\rmany\r");
  const int badSeed = rig.type("5\r\r18446744073709551616\r");
  const int fifty = rig.type("5\r50\r7\r");
  rig.type("\r\r\r");
  EXPECT_EQ(rig.run(), 0);
  EXPECT_TRUE(shows(rig.screenAtKey(early + 2),
                    "5 tests the index shown against chance: there is none yet."))
      << rig.screenAtKey(early + 2).dumpText();
  const auto& results = rig.screenAtKey(tested + 4);
  SCOPED_TRACE(results.dumpText());
  EXPECT_EQ(rows(results)[0], "Diskfile coded: 60 letters. Seeking VELSO.");
  EXPECT_NE(rowOf(results, "Is it more than chance? Against other words like them"), 0);
  EXPECT_NE(joinedRows(results).find("the list's total against 1000 control lists (seed "),
            std::string::npos);
  EXPECT_TRUE(shows(results, "VELSO: 1 found; the 4 words of its band 0 on average;"));
  EXPECT_TRUE(shows(results, "0 of 4 at least as many: p = 0.2."));
  EXPECT_TRUE(shows(results, "0 | ##################################################### 1000"));
  EXPECT_TRUE(shows(results, "1 | 0 <- the text (1)"));
  EXPECT_TRUE(
      shows(rig.screenAtKey(wrong + 7), "That is not a number of controls from 1 to 1000000."))
      << rig.screenAtKey(wrong + 7).dumpText();
  EXPECT_TRUE(shows(rig.screenAtKey(badSeed + 24),
                    "That is not a seed: a whole number from 0 to 18446744073709551615."))
      << rig.screenAtKey(badSeed + 24).dumpText();
  // A seed given is the run's.
  EXPECT_NE(joinedRows(rig.screenAtKey(fifty + 7)).find("against 50 control lists (seed 7)"),
            std::string::npos)
      << rig.screenAtKey(fifty + 7).dumpText();
}

TEST(SeekerFlow, WithoutADictionaryTheTestIsTheLetterShufflesAndSaysSo) {
  SeekerRig rig;
  rig.folder.write("CODED", velsoFile());
  rig.type("coded\r\r");
  const int tested = rig.type("5\r\r\r");
  rig.type("\r\r");
  EXPECT_EQ(rig.run(), 0);
  EXPECT_NE(rowOf(rig.screenAtKey(tested + 2), "No dictionary at "), 0)
      << rig.screenAtKey(tested + 2).dumpText();
  const auto& results = rig.screenAtKey(tested + 4);
  EXPECT_NE(rowOf(results, "Against independent letters: 1000 controls, the letters shuffled"), 0)
      << results.dumpText();
  EXPECT_NE(rowOf(results, "A natural text often beats this test where nothing is planted"), 0);
}

}  // namespace

namespace {

TEST(SeekerFlow, AWordListTestedAgainstChanceListsItsWordsByP) {
  SeekerRig rig;
  rig.folder.write("CODED", velsoFile());
  // Named by a path long enough that the title takes three rows.
  const std::string list = "./" + std::string(150, 'w') + ".lst";
  rig.folder.write(list, "bbb\nvelso\n");
  rig.folder.write("dict.txt", "salve\nloves\nvoles\nsolve\nccc\nddd\n");
  rig.dictionary = (rig.folder / "dict.txt").string();
  rig.type("coded\r1\r" + list + "\r\x1b\x1b");  // the places, then the totals, stopped
  const int tested = rig.type("5\r\r\r");
  // A key at each page of the results; those left over seek KKKK, and Return ends.
  rig.type("kkkk\r\r\r");
  EXPECT_EQ(rig.run(), 0);
  // Every page of the results under the title whole, in the rows that the index's pages
  // give it; the histogram whole on one page.
  const auto title =
      seeker::wrapped("Diskfile coded: 60 letters. Seeking 2 words of " + list + ".");
  ASSERT_EQ(title.size(), 3u);
  std::string shown;
  bool histogramWhole = false;
  for (int key = tested + 4;; ++key) {
    const auto page = rows(rig.screenAtKey(key));
    for (std::size_t r = 0; r < title.size(); ++r) EXPECT_EQ(page[r], title[r]) << key;
    for (const auto& row : page) shown += row + "\n";
    const auto& screen = rig.screenAtKey(key);
    if (rowOf(screen, "The control lists' totals, the text's marked:") != 0)
      histogramWhole = joinedRows(screen).find("<- the text (") != std::string::npos;
    if (rowOf(screen, "-- More") == 0) break;  // the last page
  }
  EXPECT_TRUE(histogramWhole) << shown;
  const auto byP = shown.find("The words by p, smallest first: the words whose counts chance");
  ASSERT_NE(byP, std::string::npos) << shown;
  // The table's headings on its page, and VELSO, which none of its band's words matches,
  // before BBB, not found, which every word of its band matches.
  const auto headings = shown.find("\nWord ", byP);
  ASSERT_NE(headings, std::string::npos) << shown;
  EXPECT_EQ(testing_support::fieldsOf(
                shown.substr(headings + 1, shown.find('\n', headings + 1) - headings - 1)),
            (std::vector<std::string>{"Word", "Found", "Band_mean", "Band_r", "Band_p"}));
  const auto velso = shown.find("\nVELSO ", byP), bbb = shown.find("\nBBB ", byP);
  ASSERT_NE(velso, std::string::npos) << shown;
  ASSERT_NE(bbb, std::string::npos) << shown;
  EXPECT_LT(velso, bbb) << shown;
}

}  // namespace

namespace {

using namespace std::chrono_literals;

// The watch over a long computation: it looks at the keys every 20 ms only, so that keys
// typed before a short computation are left for what follows; Escape throws, other keys go;
// after half a second its row says what is being done, and the row goes at the end.
TEST(SeekerWatch, PollsEvery20MsTakesEscapeAndShowsTheWorkAfterHalfASecond) {
  SeekerRig rig;
  rig.keys.polled.emplace(
      std::deque<con::Key>{con::charKey('a'), con::Key{con::kEscape, 0}, con::charKey('b')});
  seeker::ScreenWatch watch(rig.console);
  rig.console.placeCursor(5, 1);
  {
    const seeker::ScreenWatch::Watching reading(watch, "Reading the word list", "kB");
    rig.clock.advance(19ms);
    watch();
    EXPECT_EQ(rig.keys.polled->size(), 3u);
    rig.clock.advance(1ms);
    EXPECT_THROW(watch(), seeker::LeftByEscape);
    EXPECT_EQ(rig.keys.polled->size(), 1u);
    watch.count(12);
    rig.clock.advance(470ms);
    watch();
    EXPECT_EQ(trimmed(rig.console.model().rowText(5)), "");
    rig.clock.advance(20ms);
    watch();
    EXPECT_EQ(trimmed(rig.console.model().rowText(5)),
              "Reading the word list: 12 kB; Escape goes back.");
    EXPECT_TRUE(rig.keys.polled->empty());
  }
  EXPECT_EQ(trimmed(rig.console.model().rowText(5)), "");
  EXPECT_EQ(rig.console.cursorRow(), 5);
}

// Escape while a list is read or while words are sought: back at the word's prompt with
// nothing sought, nothing shown and nothing to seek again in the text turned round.
TEST(SeekerFlow, EscapeWhileAListIsReadOrSoughtGoesBackWithNothingSought) {
  for (const std::string asked : {"velso\r", "1\rw.txt\r"}) {
    SCOPED_TRACE(asked);
    SeekerRig rig;
    rig.folder.write("CODED", velsoFile());
    rig.folder.write("W.TXT", "velso\nlso\n");
    rig.clock.tickOnEveryReading(25ms);
    rig.keys.polled.emplace(std::deque<con::Key>{con::Key{con::kEscape, 0}});
    rig.type("coded\r" + asked);
    const int left = rig.type("3\r");
    const int turned = rig.type("2\r");
    const int sought = rig.type("\r");  // VELSO, with no Escape left
    rig.type("\r\r");
    EXPECT_EQ(rig.run(), 0);
    EXPECT_EQ(rig.keys.script.keysLeft(), 0u);
    const auto& back = rig.screenAtKey(left);
    SCOPED_TRACE(back.dumpText());
    const int said = rowOf(back, "Left with Escape: nothing sought.");
    ASSERT_NE(said, 0);
    EXPECT_EQ(rows(back)[static_cast<std::size_t>(said)], "Choices: 1 word list, 2 reversed text.");
    EXPECT_EQ(rowOf(back, "Reading the word list"), 0);
    EXPECT_TRUE(shows(rig.screenAtKey(turned), "3 saves the index shown: there is none yet."));
    EXPECT_TRUE(shows(rig.screenAtKey(sought), "The index will be of the reversed ciphertext."));
    EXPECT_EQ(rows(rig.screenAtKey(sought + 1))[0],
              "Diskfile coded: 60 letters, reversed. Seeking VELSO.");
  }
}

}  // namespace
