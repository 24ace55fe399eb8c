// The name step and reading a cipher file: the first item folded, shown and counted; the errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cadent/program.h"
#include "devices/device_error.h"
#include "support/cadent_run.h"
#include "support/cadent_state_run.h"

namespace {

using cadent::State;

// The name step and the file-reading step run on their own.
struct Reading : testing_support::CadentStateRun {
  // Reads `name` with the reversal answer typed; gives the state handed over
  // to, or the number of the error raised as -number.
  int read(const std::string& name, const std::string& answer = "") {
    // The name goes straight into the shared values, as the name step would have left it, so the
    // reading step can be tried alone.
    p.values.fileName = name;
    // An empty answer is just Return, which leaves the letters in file order.
    keys.type(answer + "\r");
    try {
      return static_cast<int>(cadent::fileReading(p));
    } catch (const dev::DeviceError& e) {
      // States and error numbers share one int, and the minus sign keeps an error from being taken
      // for a state.
      return -e.number();
    }
  }
};

constexpr int kReadout = static_cast<int>(State::Readout);
constexpr int kRecovery = static_cast<int>(State::ErrorRecovery);

TEST(FileReading, LoadsTheFirstItemFoldedShowsItAndCountsIt) {
  // Only the first item is loaded: a comma or a line end closes it, and leading blanks and the
  // quotes around it are dropped. So THE,more gives THE, and the quoted Lark gives LARK.
  struct Case {
    std::string bytes, answer, text, shown;
  } cases[] = {
      {"bad", "", "BAD", "B A D  3 letters."},
      {"BEAD", "D", "DAEB", "D A E B  4 letters."},
      {"BEAD", "N", "BEAD", "B E A D  4 letters."},
      {"SONNET\r\n", "", "SONNET", "S O N N E T  6 letters."},  // as the converter writes it
      {"THE,more", "", "THE", "T H E  3 letters."},
      {"  \"Lark\"", "", "LARK", "L A R K  4 letters."},
  };
  for (const auto& c : cases) {
    Reading t;
    t.folder.write("CIPHER", c.bytes);
    // The name is asked for in lower case and must still find CIPHER.
    EXPECT_EQ(t.read("cipher", c.answer), kReadout) << c.bytes;
    EXPECT_EQ(t.p.values.ciphertext, c.text);
    EXPECT_EQ(t.row(2).substr(0, c.shown.size() + 1), c.shown + " ") << c.bytes;
    // Each letter takes two columns and the number starts with a blank. For BAD that is 6 columns,
    // a blank in column 7 and the digit in column 8. This holds for the one-digit counts used
    // here.
    int count = static_cast<int>(2 * c.text.size()) + 2;  // the digit of the count line
    EXPECT_EQ(t.cell(2, count).fg, 14);
    EXPECT_EQ(t.cell(2, count).bg, 6);
    EXPECT_EQ(t.cell(2, 1).bg, 1);
    EXPECT_TRUE(t.disk.isOpen()) << "file 1 stays open after reading";
  }
}

// The count and "letters." each follow the last letter on its row when they
// fit in what is left of it, and start the next row otherwise.
TEST(FileReading, TheCountLineFollowsTheLettersWhereItFits) {
  // On a row of 80, 34 letters take 68 columns, the number 69 to 72 and the word 73 to 80, an
  // exact fit. With 35 the number ends at 74 and the word no longer fits. With 38 the number just
  // fits in 77 to 80, and with 39 only two columns are left, so both move down.
  struct Case {
    int letters, numberRow, numberColumn, wordsRow, wordsColumn;
  } cases[] = {
      {34, 2, 69, 2, 73}, {35, 2, 71, 3, 1}, {38, 2, 77, 3, 1}, {39, 3, 1, 3, 5}, {40, 3, 1, 3, 5}};
  for (const auto& c : cases) {
    Reading t;
    t.folder.write("LONG", std::string(static_cast<std::size_t>(c.letters), 'E'));
    EXPECT_EQ(t.read("LONG"), kReadout);
    const std::string number = " " + std::to_string(c.letters) + " ";
    // Screen columns count from 1 and string positions from 0.
    EXPECT_EQ(t.row(c.numberRow).substr(c.numberColumn - 1, 4), number) << c.letters;
    EXPECT_EQ(t.row(c.wordsRow).substr(c.wordsColumn - 1, 8), "letters.") << c.letters;
    EXPECT_EQ(t.cell(c.numberRow, c.numberColumn).bg, 6) << c.letters;
    EXPECT_EQ(t.cell(c.wordsRow, c.wordsColumn).bg, 6) << c.letters;
    // The count line is ended after its word, so the cursor waits one row below it.
    EXPECT_EQ(t.console.cursorRow(), c.wordsRow + 1) << c.letters;
  }
}

TEST(FileReading, TheReversedNoticesFollowEitherAnswer) {
  // The notices and the letters follow different rules. Either a d from entry or a d as the answer
  // brings the notices, but only the answer turns the letters round. So D with a plain Return
  // shows reversed while the text stays BEAD, and DD counts as no d at all.
  struct Case {
    std::string entryKey, answer;
    bool notices;
    std::string text;
  } cases[] = {{"", "d", true, "DAEB"},
               {"D", "", true, "BEAD"},
               {"d", "N", true, "BEAD"},
               {"", "", false, "BEAD"},
               {"X", "DD", false, "BEAD"}};
  for (const auto& c : cases) {
    Reading t;
    t.folder.write("BEAD", "BEAD");
    t.p.values.reverseOnEntryKey = c.entryKey;
    EXPECT_EQ(t.read("BEAD", c.answer), kReadout);
    EXPECT_EQ(t.p.values.ciphertext, c.text) << c.entryKey << "/" << c.answer;
    std::string status = " Pause-Break to stop scrolling, X to exit. Diskfile is BEAD";
    // The word takes 11 columns with its blanks. Without it those same columns must be empty, so a
    // notice left standing would be caught.
    EXPECT_EQ(t.row(25).substr(0, status.size() + 11),
              status + (c.notices ? " reversed. " : std::string(11, ' ')));
    EXPECT_EQ(t.cell(25, 1).fg, 9);
    EXPECT_EQ(t.cell(25, 1).bg, 0);
    EXPECT_EQ(t.row(1).substr(0, 23),
              c.notices ? "Ciphertext is reversed " : "Ciphertext is:         ");
    EXPECT_EQ(t.cell(1, 1).fg, 11);
  }
}

TEST(FileReading, TheQuestionComesFirstInGreenOnRed) {
  Reading t;
  t.folder.write("BEAD", "BEAD");
  t.p.values.fileName = "BEAD";
  // With no keys scripted the step stops at its question by this exception, and the screen stays
  // as a user would see it while being asked.
  EXPECT_THROW(cadent::fileReading(t.p), con::ScriptExhausted);
  EXPECT_EQ(t.row(1).substr(0, 55), "To reverse ciphertext enter D, otherwise hit Return  ? ");
  EXPECT_EQ(t.cell(1, 1).fg, 10);
  EXPECT_EQ(t.cell(1, 1).bg, 4);
}

TEST(FileReading, ShortEmptyOversizedAndOddFilesEndInAnErrorOrTheCatchAll) {
  // An item that is there but too short, even empty, goes to error recovery: AB does, while three
  // letters are enough in the tests above. A file with no item at all raises an error, and so does
  // an item too long for a string.
  struct Case {
    const char* what;
    std::string bytes;
    int outcome;  // a state, or -error number
  } cases[] = {
      {"two letters", "AB", kRecovery},
      {"only commas", ",,,,,", kRecovery},
      {"a line end first", "\r\nABCDEF", kRecovery},
      {"empty", "", -dev::err::InputPastEnd},
      {"Ctrl-Z first",
       std::string("\x1a"
                   "ABC",
                   4),
       -dev::err::InputPastEnd},
      {"40000 letters", std::string(40000, 'E'), -dev::err::OutOfStringSpace},
      {"NUL and control bytes",
       std::string("\0\x01\x02"
                   "ab\x07\x0c\x1b"
                   "c\0d",
                   11),
       kReadout},
      {"bytes above 127", "\xe1\xc1\xff\x80", kReadout},
  };
  for (const auto& c : cases) {
    Reading t;
    t.folder.write("ODD", c.bytes);
    // A number is planted first, so the 0 checked below can only come from the reading step
    // itself.
    t.p.values.errorNumber = 99;
    EXPECT_EQ(t.read("ODD"), c.outcome) << c.what;
    if (c.outcome == kRecovery) {
      EXPECT_EQ(t.p.values.errorNumber, 0) << c.what;
    }
  }
  Reading t;
  t.folder.write("ODD", std::string("\0\x01\x02"
                                    "ab\x07\x0c\x1b"
                                    "c\0d",
                                    11));
  t.read("ODD");
  // The two NULs are dropped, the other control bytes stay and the letters are folded, so 11 bytes
  // become 9.
  EXPECT_EQ(t.p.values.ciphertext, std::string("\x01\x02"
                                               "AB\x07\x0c\x1b"
                                               "CD",
                                               9));
}

TEST(FileReading, MissingVanishedAndDirectoryNamesRaiseTheirNumbers) {
  Reading t;
  std::filesystem::create_directory(t.folder / "FOLDER");
  t.folder.write("SOON", "GONE");
  // The question comes before the file is opened, so each failing read has used up its Return. A
  // Return left over would reach the name step below as an empty name.
  EXPECT_EQ(t.read("NOPE"), -dev::err::FileNotFound);
  // The directory is found in spite of its case and raises another number than a missing name
  // does.
  EXPECT_EQ(t.read("folder"), -dev::err::PathFileAccess);
  EXPECT_TRUE(std::filesystem::is_directory(t.folder / "FOLDER"));
  for (std::string bad : {"../SOON", "A/B", "A\\B", "A|B", ".."})
    EXPECT_EQ(t.read(bad), -dev::err::BadFileName) << bad;

  // Listed, then gone before it is read.
  t.keys.type("soon\r");
  EXPECT_EQ(cadent::nameStep(t.p), State::FileReading);
  // The file goes away between the two steps, so the error must come from the reading and not from
  // the listing.
  std::filesystem::remove(t.folder / "SOON");
  EXPECT_EQ(t.read(t.p.values.fileName), -dev::err::FileNotFound);
}

TEST(NameStep, ListsAsksArmsTheTrapAndKeepsTheScreen) {
  Reading t;
  t.folder.write("SONNET", "ABC");
  t.folder.write("NOTES.TXT", "x");
  // The listing starts at the cursor, and all rows checked below count from row 5. A step that
  // cleared the screen first would put them elsewhere.
  t.console.placeCursor(5, 1);
  t.keys.type("sonnet\r");
  EXPECT_EQ(cadent::nameStep(t.p), State::FileReading);
  EXPECT_TRUE(t.p.values.errorTrap);
  EXPECT_EQ(t.p.values.fileName, "sonnet");
  EXPECT_EQ(t.row(5).substr(0, 51), "Files available are (None with extensions listed): ");
  EXPECT_EQ(t.row(6), std::string(80, ' '));
  EXPECT_EQ(t.row(8).substr(0, 19), "SONNET             ");
  // A name with an extension is left out of the listing, as its heading says.
  EXPECT_EQ(t.row(8).find("NOTES"), std::string::npos);
  // Only the words are looked for, not the number of bytes.
  EXPECT_NE(t.row(9).find(" Bytes free"), std::string::npos);
  EXPECT_EQ(t.row(10).substr(0, 46), "            (Limit is about 8000 characters.) ");
  EXPECT_EQ(t.row(11).substr(0, 36), "Enter name of file to read ? sonnet ");
}

TEST(NameStep, AnEmptyNameArmsTheTrapAsksTheQuestionThenTellsAndListsAgain) {
  Reading t;
  t.folder.write("SONNET", "ABC");
  t.keys.type("\r");
  // The empty name is not refused at once: the reversal question still comes first, and here the
  // keys run out at it.
  EXPECT_THROW(cadent::nameStep(t.p), con::ScriptExhausted);  // at the question
  EXPECT_TRUE(t.p.values.errorTrap);
  int q = 0;
  // A search from the end that may only match at position 0 tests just the start of the row, and
  // the loop stops at the first hit. A q of 0 means not found.
  for (int r = 1; r <= 24 && !q; ++r)
    if (t.row(r).rfind("To reverse ciphertext enter D, otherwise hit Return  ? ", 0) == 0) q = r;
  ASSERT_GT(q, 0);
  EXPECT_EQ(t.cell(q, 1).bg, 4);

  Reading u;
  u.folder.write("SONNET", "ABC");
  // This time the question is answered, so the step gets as far as the message and asks to be run
  // again.
  u.keys.type("\r").type("d\r");
  EXPECT_EQ(cadent::nameStep(u.p), State::NameStep);
  EXPECT_EQ(u.row(2).substr(0, 27), "You must enter a filename. ");
  EXPECT_EQ(u.cell(2, 1).fg, 14);
  EXPECT_EQ(u.cell(2, 1).bg, 1);
  u.keys.type("SONNET\r");
  // Run again, the step lists from row 3, directly under the message on row 2.
  EXPECT_EQ(cadent::nameStep(u.p), State::FileReading);
  EXPECT_EQ(u.row(3).substr(0, 20), "Files available are ");
}

// Whole runs from the mode choice, up to the point where they wait.
TEST(FileReadingRun, AnEmptyNameShowsTheQuestionThenTheMessageAndTheListing) {
  testing_support::CadentRun r;
  r.folder.write("SONNET", "ABC");
  r.keys.type("q").type("D\r").type("\r").type("\r");
  r.run();
  // The run must have stopped for want of a key; otherwise the screen checked below would not be
  // the waiting one.
  ASSERT_TRUE(r.outOfKeys);
  int message = r.rowStarting("You must enter a filename.");
  ASSERT_GT(message, 0);
  EXPECT_EQ(r.rowStarting("Files available are"), message + 1);
  EXPECT_GT(r.rowStarting("Enter name of file to read ? "), message);
}

// Letters saved reversed and read again with R and Return: the file's order
// (reversed against the typing), and both notices say so.
TEST(FileReadingRun, AFileSavedReversedIsReadAsStoredWithTheReversedNotices) {
  testing_support::CadentRun r;
  r.folder.write("OLD", "ABC");
  // Return alone at the mode choice leads to typed letters. The d after the file name saves them
  // reversed, so abcd is stored as DCBA.
  r.keys.type("q\r").type("abcd\r").type("M\r").type("SAVE\r").type("d").type("x");
  // Return at the question asks for no reversal, so the notices can only stem from the d given
  // when saving.
  r.keys.type("R\r").type("save\r").type("\r");
  r.run();
  ASSERT_TRUE(r.outOfKeys);
  EXPECT_EQ(r.folder.read("SAVE"), "DCBA");
  EXPECT_EQ(r.row(25).substr(0, 70),
            " Pause-Break to stop scrolling, X to exit. Diskfile is save reversed. ");
  const int heading = r.rowStarting("Ciphertext is reversed");
  ASSERT_GT(heading, 0);
  // The letters come as stored. Turned a second time they would read A B C D.
  EXPECT_EQ(r.row(heading + 1).substr(0, 19), "D C B A  4 letters.");
}

TEST(FileReadingRun, RefusedNamesEndInTheCatchAllAndTouchNothingOutside) {
  const std::string tooLong = std::string(200, 'N') + ".X";  // more than row 25 holds, too
  for (const std::string& bad :
       {std::string("../ESCAPE"), std::string("SUB/X"), std::string("A\\B"), std::string(".."),
        std::string("A=B"), tooLong}) {
    // Every name gets a run and a folder of its own, since a run ends once its keys are used up.
    testing_support::CadentRun r;
    std::filesystem::create_directory(r.folder / "SUB");
    r.folder.write("SONNET", "ABC");
    r.keys.type("q").type("D\r").type(bad + "\r").type("\r");
    r.run();
    ASSERT_TRUE(r.outOfKeys) << bad;
    // The prompt must stand below row 21, which holds the error text.
    EXPECT_GT(r.rowStarting("Hit a key to start over."), 21) << bad;
    // The long name cannot be compared on one row: 9 characters and 202 more exceed its 80
    // columns.
    if (bad != tooLong) {
      EXPECT_EQ(r.row(21).substr(0, 9 + bad.size()), "The file " + bad) << bad;
    }
    // These are the two places where SUB/X and ../ESCAPE would have left a file.
    EXPECT_TRUE(std::filesystem::is_empty(r.folder / "SUB"));
    EXPECT_FALSE(std::filesystem::exists(r.folder.path().parent_path() / "ESCAPE"));
  }
}

}  // namespace
