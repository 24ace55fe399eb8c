// The after-entry step: the ciphertext shown and counted, the save question, MYFILE and the names.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cadent/program.h"
#include "devices/device_error.h"
#include "support/cadent_run.h"
#include "support/cadent_state_run.h"
#include "support/text.h"

namespace {

using cadent::State;
using testing_support::alphabetRun;

// The after-entry step run on its own, with letters already in the slots.
struct AfterEntry : testing_support::CadentStateRun {
  // Because this file is there from the start, a file list of just OLDFILE later proves that the
  // step wrote nothing.
  AfterEntry() { folder.write("OLDFILE", "ABC"); }  // something for the listing
};

// "A B C ..." as the display shows it.
std::string spaced(const std::string& s) {
  std::string out;
  // The last letter gets its blank too, so n letters take 2n columns: 252 letters make 504
  // characters.
  for (char c : s) out += std::string(1, c) + " ";
  return out;
}

// 252 is the largest count that still gets the save question; one letter more goes to MYFILE
// unasked, as a later test shows.
TEST(AfterEntry, With252LettersAsksAndShowsEveryLetterAndTheCount) {
  AfterEntry t;
  t.typed(alphabetRun(252));
  t.keys.type("\r").type("q");  // no file; no reversal
  EXPECT_EQ(cadent::afterEntry(t.p), State::Readout);
  EXPECT_EQ(t.p.values.ciphertext, alphabetRun(252));
  EXPECT_EQ(t.files(), std::vector<std::string>{"OLDFILE"});
  // Rows and columns count from 1 but substr from 0, so offset 28 is column 29.
  EXPECT_EQ(t.row(25).substr(28, 14), " Hit X to exit");
  EXPECT_EQ(t.row(1), std::string(80, ' '));
  EXPECT_EQ(t.row(2).substr(0, 14), "Ciphertext is:");
  // 252 letters with their blanks fill six rows and 24 columns of a seventh.
  std::string shown;
  // Seven rows of 80 columns joined give 560 characters, of which the letters fill the first 6 *
  // 80 + 24 = 504.
  for (int r = 3; r <= 9; ++r) shown += t.row(r);
  EXPECT_EQ(shown.substr(0, 504), spaced(alphabetRun(252)));
  EXPECT_EQ(t.row(9).substr(24, 21), " 252 Letters entered.");
  // Column 25 holds the blank before the number, so column 26 is the first digit of 252.
  EXPECT_EQ(t.console.model().at(9, 26).bg, 6);
  // Both scripted keys were taken, so the save question and the reversal offer were each really
  // asked.
  EXPECT_EQ(t.keys.keysLeft(), 0u);
}

// The count and "Letters entered." each stay on the row of the last letter
// only when they fit in what is left of it.
TEST(AfterEntry, TheCountLineFollowsTheLettersWhereItFits) {
  // Letters take two columns each, the number with its blanks four and the words sixteen. After 30
  // letters the number starts at column 61 and the words at 65, ending exactly at 80. With 31 the
  // words would end at 82, so they move down. With 38 the number just fits in columns 77 to 80;
  // with 39 only two columns are left, so the number moves down and the words follow it.
  struct Case {
    int letters, numberRow, numberColumn, wordsRow, wordsColumn;
  } cases[] = {
      {30, 3, 61, 3, 65}, {31, 3, 63, 4, 1}, {38, 3, 77, 4, 1}, {39, 4, 1, 4, 5}, {40, 4, 1, 4, 5}};
  for (const auto& c : cases) {
    AfterEntry t;
    t.typed(alphabetRun(c.letters));
    t.keys.type("\r").type("q");
    EXPECT_EQ(cadent::afterEntry(t.p), State::Readout);
    const std::string number = " " + std::to_string(c.letters) + " ";
    EXPECT_EQ(t.row(c.numberRow).substr(c.numberColumn - 1, 4), number) << c.letters;
    EXPECT_EQ(t.row(c.wordsRow).substr(c.wordsColumn - 1, 16), "Letters entered.") << c.letters;
    EXPECT_EQ(t.cell(c.wordsRow, c.wordsColumn).bg, 6) << c.letters;
    // The cursor ends on the row below the words, whether or not they moved down.
    EXPECT_EQ(t.console.cursorRow(), c.wordsRow + 1) << c.letters;
  }
}

// Row 25 names the exit key in light blue on black from column 29, or from
// column 17 with the reversal; the heading is light cyan, the letters yellow.
TEST(AfterEntry, TheStatusLineAndTheHeadingInTheirColours) {
  // The reversal key decides everything else in a case: D reverses, while q stands for a key that
  // declines.
  struct Case {
    std::string reversalKey;
    int column;
    std::string status, heading, shown;
  } cases[] = {
      {"q", 29, " Hit X to exit", "Ciphertext is:", "A B C "},
      {"D", 17, " Hit X to exit, ciphertext is reversed.", "Ciphertext reversed is:", "C B A "}};
  for (const auto& c : cases) {
    AfterEntry t;
    t.typed("ABC");
    t.keys.type("\r").type(c.reversalKey);
    EXPECT_EQ(cadent::afterEntry(t.p), State::Readout);
    // The whole row is compared, so stray text on either side would show. For column 29 that is 28
    // blanks, 14 characters of status and 38 blanks, 80 in all.
    EXPECT_EQ(t.row(25),
              std::string(static_cast<std::size_t>(c.column - 1), ' ') + c.status +
                  std::string(static_cast<std::size_t>(81 - c.column) - c.status.size(), ' '));
    // This is the first column past the status: 29 + 14 = 43, or 17 + 39 = 56 when reversed.
    const int end = c.column + static_cast<int>(c.status.size());
    EXPECT_EQ(t.cell(25, c.column).fg, 9) << c.reversalKey;
    EXPECT_EQ(t.cell(25, end - 1).bg, 0) << c.reversalKey;
    // The black background covers the status text alone; the columns just before and after it keep
    // background 1, as the heading and the letters have.
    EXPECT_EQ(t.cell(25, end).bg, 1) << c.reversalKey;
    EXPECT_EQ(t.cell(25, c.column - 1).bg, 1) << c.reversalKey;
    EXPECT_EQ(t.row(1), std::string(80, ' '));
    EXPECT_EQ(t.row(2).substr(0, c.heading.size() + 1), c.heading + " ");
    EXPECT_EQ(t.cell(2, 1).fg, 11);
    EXPECT_EQ(t.cell(2, 1).bg, 1);
    EXPECT_EQ(t.row(3).substr(0, 6), c.shown);
    EXPECT_EQ(t.cell(3, 1).fg, 14);
    EXPECT_EQ(t.cell(3, 1).bg, 1);
  }
}

TEST(AfterEntry, SaveQuestionAndReversalOfferInTheirColours) {
  AfterEntry t;
  t.typed("ABC");
  t.keys.type("\r");
  // The script runs out while the step waits for a key, and the exception leaves the screen as it
  // stood at that moment, ready to be examined.
  EXPECT_THROW(cadent::afterEntry(t.p), con::ScriptExhausted);  // at the reversal offer
  int save = t.rowStarting("To make a disk file enter M ");
  // The rows checked below are counted from this one, so the test stops here if the question was
  // not found.
  ASSERT_GT(save, 2);
  EXPECT_EQ(t.row(save - 1), std::string(80, ' '));
  EXPECT_EQ(t.row(save + 2).substr(0, 28), "Otherwise hit return      ? ");
  EXPECT_EQ(t.console.model().at(save, 1).fg, 14);
  EXPECT_EQ(t.console.model().at(save, 1).bg, 0);
  EXPECT_EQ(t.console.model().at(save + 2, 1).bg, 0);
  int offer = t.rowStarting("To reverse ciphertext hit D otherwise hit a key for each series.");
  EXPECT_EQ(offer, save + 4);
  EXPECT_EQ(t.console.model().at(offer, 1).fg, 10);
  EXPECT_EQ(t.console.model().at(offer, 1).bg, 4);
  // Column 27 is the D of "hit D", which is coloured apart from the rest of the line.
  EXPECT_EQ(t.console.model().at(offer, 27).fg, 30);
  EXPECT_EQ(t.console.model().at(offer, 27).bg, 0);
}

TEST(AfterEntry, From253LettersMyfileIsWrittenWithoutAQuestionAndReadBack) {
  AfterEntry t;
  // The old file is longer than the new one, so any of its letters left behind the 253 would show.
  t.folder.write("MYFILE", alphabetRun(600));  // overwritten
  t.typed(alphabetRun(253));
  // Nothing was queued, so a wait for a key would have thrown ScriptExhausted instead of returning
  // a state.
  EXPECT_EQ(cadent::afterEntry(t.p), State::FileReading);  // no key was read
  EXPECT_EQ(t.folder.read("MYFILE"), alphabetRun(253));
  EXPECT_EQ(t.p.values.fileName, "MYFILE");
  EXPECT_EQ(t.row(2).substr(0, 33), "Diskfile MYFILE has been created ");
  EXPECT_EQ(t.row(3), std::string(80, ' '));  // no letters, no count line

  EXPECT_THROW(cadent::fileReading(t.p), con::ScriptExhausted);  // the question comes next
  EXPECT_EQ(t.row(3).substr(0, 55), "To reverse ciphertext enter D, otherwise hit Return  ? ");
  t.keys.type("\r");
  // After the exception the reading step is called again from its beginning, this time with an
  // answer to its question.
  EXPECT_EQ(cadent::fileReading(t.p), State::Readout);
  EXPECT_EQ(t.p.values.ciphertext, alphabetRun(253));
  EXPECT_EQ(t.row(25).substr(0, 62),
            " Pause-Break to stop scrolling, X to exit. Diskfile is MYFILE ");
}

TEST(AfterEntry, ReversedSaveWritesTheReversedLettersAndKeepsTheSlots) {
  AfterEntry t;
  t.typed("ABC");
  // The reversal is answered after the name, yet the file holds the reversed letters, so its
  // contents depend on that later key.
  t.keys.type("M\r").type("test\r").type("d");
  EXPECT_EQ(cadent::afterEntry(t.p), State::Readout);
  EXPECT_EQ(t.folder.read("TEST"), "CBA");
  EXPECT_EQ(t.p.values.ciphertext, "CBA");
  // The name is kept as it was typed, although the file on disk is in capitals.
  EXPECT_EQ(t.p.values.fileName, "test");
  // The reversal changes the ciphertext value and leaves the entered letters in their order.
  EXPECT_EQ(t.p.values.letters.letter(1), 'A');
  EXPECT_EQ(t.row(25).substr(16, 40), " Hit X to exit, ciphertext is reversed. ");
  EXPECT_EQ(t.row(2).substr(0, 23), "Ciphertext reversed is:");
  EXPECT_EQ(t.row(3).substr(0, 20), "C B A  3 Letters ent");
}

TEST(AfterEntry, TheNameScreenListsTheFilesAndWarns) {
  AfterEntry t;
  t.typed("ABC");
  t.keys.type("m\r");
  EXPECT_THROW(cadent::afterEntry(t.p), con::ScriptExhausted);  // at the name
  EXPECT_EQ(t.row(2).substr(0, 71),
            "Files on disk are (Limit for compiled program--about 8000 characters): ");
  EXPECT_EQ(t.row(4).substr(0, 8), "OLDFILE ");
  // The prompt is searched for, and only required to stand below the listing, instead of being
  // tied to a fixed row.
  int prompt = t.rowStarting(std::string(13, ' ') + "Enter a name for the new disk file");
  ASSERT_GT(prompt, 4);
  EXPECT_EQ(t.row(prompt + 1).substr(0, 48),
            std::string(12, ' ') + "(maximum of 8 letters, no extension)");
  EXPECT_EQ(t.row(prompt + 3).substr(0, 9), "CAUTION: ");
  EXPECT_EQ(t.console.model().at(prompt, 14).fg, 11);
}

TEST(AfterEntry, TheFirstFileCanBeSavedIntoAnEmptyFolder) {
  // The plain run is used here because AfterEntry would put OLDFILE into the folder.
  testing_support::CadentStateRun t;
  t.typed("ABC");
  t.keys.type("M\r").type("FIRST\r").type("\r");
  EXPECT_EQ(cadent::afterEntry(t.p), State::Readout);
  EXPECT_EQ(t.folder.read("FIRST"), "ABC");
}

TEST(AfterEntry, CountLineOnlyFromTwoLettersAndAnEmptyFileForNone) {
  struct Case {
    std::string typed;
    bool countLine;
  } cases[] = {{"", false}, {"A", false}, {"AB", true}};
  for (const auto& c : cases) {
    AfterEntry t;
    t.typed(c.typed);
    t.keys.type("M\r").type("SAVED\r").type("\r");
    EXPECT_EQ(cadent::afterEntry(t.p), State::Readout);
    EXPECT_EQ(t.folder.read("SAVED"), c.typed);
    // Reading back an empty text would not by itself show that a file was made when no letters
    // were entered.
    EXPECT_TRUE(std::filesystem::exists(t.folder / "SAVED"));
    EXPECT_EQ(t.row(3).find("Letters entered.") != std::string::npos, c.countLine) << c.typed;
  }
}

TEST(AfterEntry, AnEmptyNameAsksTheSaveQuestionAgain) {
  AfterEntry t;
  t.typed("ABCD");
  // The keys are M for a file, an empty name, Return to decline when the question comes again, and
  // q at the reversal offer.
  t.keys.type("M\r").type("\r").type("\r").type("q");
  EXPECT_EQ(cadent::afterEntry(t.p), State::Readout);
  EXPECT_EQ(t.files(), std::vector<std::string>{"OLDFILE"});
  // The screen was cleared after the name; the message stands above the question.
  AfterEntry u;
  u.typed("ABCD");
  // The script ends one answer earlier than above, so the run halts at the repeated question with
  // the message still on the screen.
  u.keys.type("M\r").type("\r");
  EXPECT_THROW(cadent::afterEntry(u.p), con::ScriptExhausted);
  EXPECT_EQ(u.row(3), "You must enter a name." + std::string(58, ' '));
  EXPECT_EQ(u.row(6).substr(0, 28), "To make a disk file enter M ");
}

TEST(AfterEntry, AnExistingFileIsOverwrittenAndALongNameGetsAnExtension) {
  // Without a dot, the first eight characters become the name and up to three more the extension;
  // of ABCDEFGHIJKLM the last two are dropped. The lower-case name finds the existing OLDFILE,
  // whose three letters give way to two.
  struct Case {
    std::string typed, onDisk;
  } cases[] = {
      {"oldfile", "OLDFILE"}, {"ABCDEFGHIJ", "ABCDEFGH.IJ"}, {"ABCDEFGHIJKLM", "ABCDEFGH.IJK"}};
  for (const auto& c : cases) {
    AfterEntry t;
    t.typed("KL");
    t.keys.type("M\r").type(c.typed + "\r").type("\r");
    EXPECT_EQ(cadent::afterEntry(t.p), State::Readout);
    EXPECT_EQ(t.folder.read(c.onDisk), "KL") << c.typed;
  }
}

TEST(AfterEntry, ARefusedNameRaisesItsErrorAndWritesNothingAnywhere) {
  // LONGNAMES.X has nine characters before its dot and is refused, whereas a long name without a
  // dot is split.
  for (std::string name :
       {"../ESCAPE", "SUB/X", "A\\B", "..", "A:B", "A*", "A?", "BAD+NAME", "LONGNAMES.X"}) {
    AfterEntry t;
    // With SUB present, SUB/X is not refused merely for want of its folder.
    std::filesystem::create_directory(t.folder / "SUB");
    t.typed("ABC");
    t.keys.type("M\r").type(name + "\r").type("\r");
    int number = testing_support::errorOf([&] { cadent::afterEntry(t.p); });
    EXPECT_EQ(number, dev::err::BadFileName) << name;
    EXPECT_EQ(t.files(), (std::vector<std::string>{"OLDFILE", "SUB"})) << name;
    EXPECT_TRUE(std::filesystem::is_empty(t.folder / "SUB")) << name;
    // The parent folder is looked at as well, since ../ESCAPE would land there.
    EXPECT_FALSE(std::filesystem::exists(t.folder.path().parent_path() / "ESCAPE"));
  }
}

TEST(AfterEntry, ANameThatIsADirectoryIsRefusedAndStaysADirectory) {
  AfterEntry t;
  std::filesystem::create_directory(t.folder / "SUB");
  t.typed("ABC");
  t.keys.type("M\r").type("sub\r").type("\r");
  int number = testing_support::errorOf([&] { cadent::afterEntry(t.p); });
  // The name itself is well formed, so the error is one of access and not BadFileName.
  EXPECT_EQ(number, dev::err::PathFileAccess);
  EXPECT_TRUE(std::filesystem::is_directory(t.folder / "SUB"));
}

// Whole runs: the letters typed in the editor, the after-entry keys, then X
// at the readout's read-mode question leads to the end-of-run menu.
TEST(AfterEntryRun, TypedLettersReachTheirFiles) {
  // An empty file name means that the run must leave no new file.
  struct Case {
    std::string typed, keys, file, bytes;
  } cases[] = {
      {"abc", "M\rtest\rd", "TEST", "CBA"},
      {"", "M\rempty\rq", "EMPTY", ""},
      {std::string(253, 'u'), "\r", "MYFILE",
       std::string(253, 'V')},  // the reversal question of reading
      {std::string(252, 'e'), "\rq", "", ""},
  };
  for (const auto& c : cases) {
    testing_support::CadentRun r;
    r.folder.write("OLD", "ABC");
    // The order matters: q and Return lead to the editor, Return ends the letters, the case's keys
    // answer the after-entry questions, and x leaves the readout.
    r.keys.type("q\r").type(c.typed).type("\r").type(c.keys).type("x");
    r.run();
    ASSERT_TRUE(r.outOfKeys) << c.file;
    EXPECT_GT(r.rowStarting("If you made (or read) a diskfile and wish to read it again, hit R."),
              0)
        << c.file;
    // OLD is always there, so a saved file makes two.
    EXPECT_EQ(r.files().size(), c.file.empty() ? 1u : 2u) << c.file;
    if (!c.file.empty()) {
      EXPECT_EQ(r.folder.read(c.file), c.bytes) << c.file;
    }
  }
}

// A refused save name ends the program unless a file was named for reading
// before; then the recovery block starts over.  Nothing is written.
TEST(AfterEntryRun, ARefusedSaveNameIsFatalUntilAFileWasNamedForReading) {
  // Both cases reach the same save question, one by typing letters and the other by reading OLD
  // first, which is what arms the trap.
  struct Case {
    const char* how;
    std::string toAfterEntry;
    bool trapArmed;
  } cases[] = {
      {"typed", "q\rabc\r", false},
      {"read, then A", "qD\rOLD\r\rxA\r", true},
  };
  for (const auto& c : cases) {
    testing_support::CadentRun r;
    r.folder.write("OLD", "ABC");
    r.keys.type(c.toAfterEntry).type("M\r").type("../OUT\r").type("q").type("k");
    r.run();
    EXPECT_EQ(r.files(), std::vector<std::string>{"OLD"}) << c.how;
    EXPECT_FALSE(std::filesystem::exists(r.folder.path().parent_path() / "OUT"));
    if (c.trapArmed) {
      EXPECT_TRUE(r.outOfKeys) << c.how;  // at the title screen again
      EXPECT_GT(r.rowStarting(std::string(21, ' ') + ">>>     This is CADENT.EXE"), 0);
    } else {
      // Without the trap the run ends with status 1 and the error's text stays on the screen.
      EXPECT_EQ(r.status, 1) << c.how;
      EXPECT_GT(r.rowStarting("Bad file name"), 0);
    }
  }
}

}  // namespace
