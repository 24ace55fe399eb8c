// The entry editor: letters typed, refused, wrapped and taken back, the limit, the printer's copy.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "cadent/profiles.h"
#include "cadent/program.h"
#include "core/letter_slots.h"
#include "devices/disk.h"
#include "devices/printer_format.h"
#include "doubles/memory_printer.h"
#include "printer/profiles.h"
#include "screens/entry_editor.h"
#include "support/console_rig.h"
#include "support/scratch_folder.h"
#include "support/text.h"

using testing_support::ConsoleRig;

namespace {

using cadent::EntryEnd;

// letters, slotIndex and menuAnswer are handed to the editor as its own working values, so after a
// run they show what it stored. They outlive the run, and a second run on the same rig starts with
// what the first one left.
struct EditorRig : ConsoleRig {
  cadent::LetterSlots letters;
  std::int16_t slotIndex = 0;
  std::string menuAnswer;
  dev::MemoryPrinter paper;

  EditorRig() { console.setColours(14, 1); }  // as the mode choice leaves them

  // Runs the editor over the keys typed so far; nothing when they run out
  // before the entry ends, so that a test can look at the screen mid-entry.
  std::optional<EntryEnd> run(const cadent::EditorProfile& profile = cadent::kScreenEditor,
                              dev::PrinterPort* printer = nullptr) {
    try {
      return cadent::runEntryEditor(console, letters, slotIndex, menuAnswer, profile, printer);
    } catch (const con::ScriptExhausted&) {
      return std::nullopt;
    }
  }
  // The printer variant differs in two ways: its profile and the port that receives the letters,
  // here a memory printer whose bytes a test can compare.
  std::optional<EntryEnd> runPrinter() { return run(cadentlp::kPrinterEditor, &paper); }

  std::string slotsText() const { return core::buildFromSlots(letters); }
  char cell(int r, int c) const { return static_cast<char>(console.model().at(r, c).ch); }
  // The heading on row 1 takes 30 columns, so the number starts in column 31 with its leading
  // blank and its first digit stands in column 32.
  std::string runningNumber() const { return row(1).substr(30, 6); }
};

using testing_support::alphabetRun;

TEST(EntryEditor, TypedRunIsStoredShownAndCounted) {
  EditorRig rig;
  // Six capitals and six small letters are stored, all as capitals. The 5 between them is refused
  // with the one beep and takes no slot, so the count is 12.
  rig.keys.type("SECRET5messag\r");
  EXPECT_EQ(rig.run(), EntryEnd::Enter);
  EXPECT_EQ(rig.slotsText(), "SECRETMESSAG");
  EXPECT_EQ(rig.letters.count(), 12.0f);
  EXPECT_EQ(rig.keys.beeps, 1);
  // The running number is painted in colours of its own, 15 on 4; after the entry the console must
  // be back at the colours set before it.
  EXPECT_EQ(rig.console.model().foreground(), 14);
  EXPECT_EQ(rig.console.model().background(), 1);
  testing_support::expectGolden(rig.console.model(), "editor_typed");
}

struct KeyCase {
  const char* name;
  const char* keys;
  const char* stored;
  int beeps;
};

class EditorKeyRule : public testing::TestWithParam<KeyCase> {};

TEST_P(EditorKeyRule, StoresOrRefuses) {
  EditorRig rig;
  // The Return ends the entry and is not part of the case: it neither beeps nor stores anything.
  rig.keys.type(GetParam().keys).type("\r");
  ASSERT_EQ(rig.run(), EntryEnd::Enter);
  EXPECT_EQ(rig.slotsText(), GetParam().stored);
  EXPECT_EQ(rig.keys.beeps, GetParam().beeps);
}

// In the first case a, j, u, w, J, U, W are stored as A, I, V, V, I, V, V without a beep. In the
// cases of refused keys each key beeps once, so beeps equals the length of the keys. GoogleTest
// accepts only letters, digits and underscores in the names.
INSTANTIATE_TEST_SUITE_P(Keys, EditorKeyRule,
                         testing::Values(KeyCase{"JUAndWFoldedToIAndV", "ajuwJUW", "AIVVIVV", 0},
                                         KeyCase{"XAndZRefused", "xXzZ", "", 4},
                                         KeyCase{"DigitBlankAndSignsRefused", "5 [{`~@", "", 7},
                                         KeyCase{"QuoteAndCommaRefused", ",\"", "", 2},
                                         KeyCase{"LowerCaseYKept", "y", "Y", 0}),
                         [](const testing::TestParamInfo<KeyCase>& p) { return p.param.name; });

TEST(EntryEditor, FirstKeyShowsOneAndAFunctionKeyBeepsOnce) {
  EditorRig before;
  EXPECT_EQ(before.run(), std::nullopt);
  // No number stands after the heading until a first key arrives: 30 characters of text and 50
  // blanks fill the row.
  EXPECT_EQ(before.row(1), "Number of letters entered are:" + std::string(50, ' '));
  EXPECT_EQ(before.row(2), "Enter ciphertext:" + std::string(32, ' ') + "(Hit Escape to abort)" +
                               std::string(10, ' '));

  EditorRig rig;
  rig.keys.press(con::extendedKey(con::scan::F1));
  EXPECT_EQ(rig.run(), std::nullopt);
  EXPECT_EQ(rig.keys.beeps, 1);
  // The number names the slot waiting to be filled, not the letters held, so it reads 1 while the
  // count is still 0.
  EXPECT_EQ(rig.runningNumber(), " 1    ");
  EXPECT_EQ(rig.console.model().at(1, 32).fg, 15);
  EXPECT_EQ(rig.console.model().at(1, 32).bg, 4);
  EXPECT_EQ(rig.letters.count(), 0.0f);
}

TEST(EntryEditor, BackspaceWithNothingHeldBeepsAndKeepsTheArrow) {
  EditorRig rig;
  rig.keys.press(con::charKey(8)).type("\r");
  EXPECT_EQ(rig.run(), EntryEnd::Enter);
  EXPECT_EQ(rig.keys.beeps, 1);
  EXPECT_EQ(rig.runningNumber(), " 1    ");
  // Character 26 is the right arrow of code page 437. It stands before the first letter's place,
  // and a Backspace with nothing to take back must not wipe it.
  EXPECT_EQ(rig.console.model().at(3, 1).ch, 26);
  EXPECT_EQ(rig.letters.count(), 0.0f);
}

TEST(EntryEditor, LettersWrapAtColumn80AndBackspaceReturnsOverIt) {
  const char letter79 = alphabetRun(79).back(), letter80 = alphabetRun(80).back();
  EditorRig typed;
  typed.keys.type(alphabetRun(80));
  EXPECT_EQ(typed.run(), std::nullopt);
  // The arrow takes column 1 of row 3, so letters 1 to 79 fill columns 2 to 80 and letter 80 opens
  // row 4.
  EXPECT_EQ(typed.cell(3, 80), letter79);
  EXPECT_EQ(typed.cell(4, 1), letter80);
  EXPECT_EQ(typed.runningNumber(), " 80   ");

  EditorRig once;
  once.keys.type(alphabetRun(80)).press(con::charKey(8));
  EXPECT_EQ(once.run(), std::nullopt);
  EXPECT_EQ(once.cell(4, 1), ' ');
  EXPECT_EQ(once.cell(3, 80), letter79);

  EditorRig twice;
  twice.keys.type(alphabetRun(80)).press(con::charKey(8)).press(con::charKey(8));
  EXPECT_EQ(twice.run(), std::nullopt);
  EXPECT_EQ(twice.cell(3, 80), ' ');
  EXPECT_EQ(twice.cell(3, 79), alphabetRun(78).back());
  // The second Backspace goes back over the wrap: it clears letter 79 at the end of row 3 and
  // leaves the cursor there, where the next letter belongs.
  EXPECT_EQ(twice.console.model().row(), 3);
  EXPECT_EQ(twice.console.model().column(), 80);
  EXPECT_EQ(twice.letters.count(), 78.0f);
  // slotIndex points at the next free slot, one past the 78 letters still held.
  EXPECT_EQ(twice.slotIndex, 79);
  EXPECT_EQ(twice.runningNumber(), " 80   ");  // Backspace does not refresh it

  EditorRig refused;
  refused.keys.type(alphabetRun(80)).press(con::charKey(8)).press(con::charKey(8)).type("?");
  EXPECT_EQ(refused.run(), std::nullopt);
  // A refused key does refresh the number, which then drops from the stale 80 to 79, the slot now
  // waiting.
  EXPECT_EQ(refused.runningNumber(), " 79   ");
}

TEST(EntryEditor, EnterOrEscapeFirstLeaveNoLetters) {
  EditorRig rig;
  rig.keys.type("\r");
  EXPECT_EQ(rig.run(), EntryEnd::Enter);
  EXPECT_EQ(rig.letters.count(), 0.0f);

  EditorRig escaped;
  escaped.keys.type("AB\x1b");
  EXPECT_EQ(escaped.run(), EntryEnd::Escape);
  // Escape wipes the screen rows but not the slots: the two letters typed before it are still
  // stored.
  EXPECT_EQ(escaped.slotsText(), "AB");
  EXPECT_EQ(escaped.row(1), std::string(80, ' '));
  EXPECT_EQ(escaped.row(3), std::string(80, ' '));
  EXPECT_EQ(escaped.console.cursorRow(), 2);
  EXPECT_EQ(escaped.console.cursorColumn(), 1);
}

struct LimitCase {
  const char* answer;
  int cursorRow;
};

class EditorLimit : public testing::TestWithParam<LimitCase> {};

TEST_P(EditorLimit, AsksAndEndsTheLineTwiceOnlyWhenEmpty) {
  EditorRig rig;
  // The Return ends the answer to the question at the limit. The Q after it must stay unread,
  // which shows that the entry closes without taking another key.
  rig.keys.type(alphabetRun(1000)).type(GetParam().answer).type("\rQ");
  EXPECT_EQ(rig.run(), EntryEnd::Limit);
  EXPECT_EQ(rig.letters.count(), 1000.0f);
  // The arrow and 1000 letters take 1001 cells. Twelve rows of 80, from 3 to 14, hold 960 of them,
  // and the other 41 end on row 15 in column 41.
  EXPECT_EQ(rig.cell(15, 41), alphabetRun(1000).back());
  EXPECT_EQ(rig.keys.beeps, 1);
  EXPECT_EQ(rig.row(16).substr(0, 58),
            "Limit of 1000 characters has been reached -- hit RETURN.? ");
  EXPECT_EQ(rig.menuAnswer, GetParam().answer);
  // The question stands on row 16. An answer leaves the cursor on row 17 and an empty one on row
  // 19, two rows further down.
  EXPECT_EQ(rig.console.cursorRow(), GetParam().cursorRow);
  EXPECT_EQ(rig.keys.keysLeft(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Answers, EditorLimit,
                         testing::Values(LimitCase{"", 19}, LimitCase{"ok", 17}),
                         [](const testing::TestParamInfo<LimitCase>& p) {
                           // A test name cannot be empty, so the answer itself cannot serve as
                           // one.
                           return *p.param.answer ? "AnAnswer" : "NoAnswer";
                         });

TEST(PrinterEditor, LettersGoToPaperAsTypedWhileBackspaceOnlyLeavesTheSlots) {
  EditorRig rig;
  rig.keys.type("ABC").press(con::charKey(8)).type("D\r");
  EXPECT_EQ(rig.runPrinter(), EntryEnd::Enter);
  // Paper cannot be taken back: the C stays printed although Backspace has removed it from the
  // slots, and the D follows it.
  EXPECT_EQ(rig.paper.bytes(), "ABCD");
  EXPECT_EQ(rig.slotsText(), "ABD");
  EXPECT_EQ(rig.row(2).substr(49, 29), "(ESCAPE AT ANY TIME to abort)");
}

TEST(PrinterEditor, QuoteAndCommaOnlyRefreshTheNumberEvenBeforeEscape) {
  EditorRig rig;
  rig.keys.type("A,\"x");
  EXPECT_EQ(rig.runPrinter(), std::nullopt);
  // The quote and the comma pass without a beep here, while the screen editor refuses both with
  // one. They reach neither the slots nor the paper.
  EXPECT_EQ(rig.keys.beeps, 1);  // the x only
  EXPECT_EQ(rig.slotsText(), "A");
  EXPECT_EQ(rig.paper.bytes(), "A");
  EXPECT_EQ(rig.runningNumber(), " 2    ");
  // The first run stopped because its keys ran out, so the Escape is given to a second run on the
  // same rig.
  rig.keys.type("\x1b");
  EXPECT_EQ(rig.runPrinter(), EntryEnd::Escape);
}

TEST(PrinterEditor, LimitIsPrintedWithoutAQuestion) {
  EditorRig rig;
  rig.keys.type(alphabetRun(1000)).type("Q");
  EXPECT_EQ(rig.runPrinter(), EntryEnd::Limit);
  EXPECT_EQ(rig.row(16).substr(0, 43), "Limit of 1000 characters has been reached. ");
  EXPECT_EQ(rig.console.cursorRow(), 19);
  // The printer variant waits for no answer at the limit, so the Q is still in the script.
  EXPECT_EQ(rig.keys.keysLeft(), 1u);
  // The arrow is not printed, so the first paper line holds 80 letters where the screen row holds
  // 79. 1000 letters make twelve full lines with CR LF and a last one of 40, for which i + 80 is
  // 1040 and no line end is added.
  std::string paper;  // 80 letters to a printed line
  for (std::size_t i = 0; i < 1000; i += 80)
    paper += alphabetRun(1000).substr(i, 80) + (i + 80 <= 1000 ? "\r\n" : "");
  EXPECT_EQ(rig.paper.bytes(), paper);
  EXPECT_EQ(rig.menuAnswer, "");
}

}  // namespace

namespace {

TEST(EntryEditorState, EnterGoesOnToTheAfterEntryStepAndEscapeToTheMenu) {
  struct Case {
    const char* keys;
    cadent::State next;
    const char* letters;
  } cases[] = {{"AB\r", cadent::State::AfterEntry, "AB"},
               {"AB\x1b", cadent::State::EndOfRunMenu, "AB"}};
  for (const auto& c : cases) {
    ConsoleRig rig;
    testing_support::ScratchFolder folder;
    dev::Disk disk{folder.path()};
    cadent::Program p{rig.console, disk, {}};
    rig.keys.type(c.keys);
    // The step hands the editor the values kept in the program and turns the way the entry ended
    // into the next state.
    EXPECT_EQ(cadent::entryEditor(p), c.next) << c.keys;
    // Both ways out keep the letters and leave slotIndex at 3, the slot after the two filled ones;
    // Escape changes only where the program goes next.
    EXPECT_EQ(core::buildFromSlots(p.values.letters), c.letters);
    EXPECT_EQ(p.values.slotIndex, 3);
  }
}

}  // namespace
