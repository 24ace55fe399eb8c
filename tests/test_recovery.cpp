// The recovery block: the file-not-found line, the taken new name, and the catch-all screen.
#include <gtest/gtest.h>

#include <string>

#include "support/cadent_run.h"
#include "support/cadent_state_run.h"

namespace {

using cadent::State;

// A program in the middle of its work: letters typed, a file named for
// reading and open, the trap armed, a reversal answered.
struct Recovery : testing_support::CadentStateRun {
  // `name` goes into the values alone: the file written and opened is SONNET whatever it says. A
  // test with NOPE therefore still starts with a disk file open, which the recovery has to close.
  explicit Recovery(int number, const std::string& name = "SONNET") {
    typed("ABCDE");
    folder.write("SONNET", "ABC");
    disk.openForInput("SONNET");
    p.values.fileName = name;
    p.values.errorTrap = true;
    p.values.reverseOnReadAnswer = "D";
    p.values.errorNumber = number;
    console.setColours(14, 1);
    console.clearScreen();
  }
  // Checks the things the constructor set away from their empty state: five letters, a name, the
  // trap, the number, the answer D and the open file. A reset that forgets one of them fails here.
  void expectFullReset() const {
    EXPECT_EQ(p.values.letters.count(), 0.0f);
    EXPECT_EQ(p.values.fileName, "");
    EXPECT_FALSE(p.values.errorTrap);
    EXPECT_EQ(p.values.errorNumber, 0);
    EXPECT_EQ(p.values.reverseOnReadAnswer, "");
    EXPECT_FALSE(disk.isOpen());
  }
};

TEST(Recovery, NotFoundIsToldAtTheCursorThenEverythingStartsOver) {
  Recovery t(dev::err::FileNotFound, "NOPE");
  t.console.printLine("Ciphertext is:");
  t.keys.type("q");
  EXPECT_EQ(cadent::errorRecovery(t.p), State::StartUp);
  EXPECT_EQ(t.row(1).substr(0, 14), "Ciphertext is:");
  // The 61 characters take in the blank after the full stop. Row 1 keeps its heading, so the
  // message went to the cursor's row without a clear.
  EXPECT_EQ(t.row(2).substr(0, 61),
            "The file NOPE was not found, so enter a corrected file name. ");
  // The foreground is still the fixture's 14; the background has gone from 1 to 4.
  EXPECT_EQ(t.cell(2, 1).fg, 14);
  EXPECT_EQ(t.cell(2, 1).bg, 4);
  // The scripted q is used up, so the recovery waited for a key before starting over.
  EXPECT_EQ(t.keys.keysLeft(), 0u);
  t.expectFullReset();
}

TEST(Recovery, ATakenNewNameIsToldAndTheRenameOfferComesAgain) {
  Recovery t(dev::err::FileAlreadyExists);
  t.console.printLine("Enter new name.");
  // No key is waited for: the script is empty.
  EXPECT_EQ(cadent::errorRecovery(t.p), State::RenameOffer);
  // The printed line left the cursor on row 2. That row stays blank and the message starts on row
  // 3.
  EXPECT_EQ(t.row(2), std::string(80, ' '));
  EXPECT_EQ(t.row(3).substr(0, 42), "Error--you entered an existing file name. ");
  EXPECT_EQ(t.cell(3, 1).bg, 1);
  // The error number is cleared, but the trap, the name and the five letters stay, because the
  // rename is offered again for the same work.
  EXPECT_EQ(t.p.values.errorNumber, 0);
  EXPECT_TRUE(t.p.values.errorTrap);
  EXPECT_EQ(t.p.values.fileName, "SONNET");
  EXPECT_EQ(t.p.values.letters.count(), 5.0f);
}

TEST(Recovery, EveryOtherNumberGetsTheCatchAllScreenAndStartsOver) {
  // 0 is in the list too: with no error number set, the recovery still ends in the catch-all. Each
  // pass builds a new fixture, since the one before has been reset.
  for (int number : {0, 5, 14, 55, 57, 61, 62, 64, 74, 75, 76}) {
    Recovery t(number);
    t.console.printLine("something above");
    t.keys.type("q");
    EXPECT_EQ(cadent::errorRecovery(t.p), State::StartUp) << number;
    // The line printed on row 1 is gone, so this screen is cleared first, unlike the not-found
    // message.
    EXPECT_EQ(t.row(1), std::string(80, ' ')) << number;
    EXPECT_EQ(t.row(21).substr(0, 56), "The file SONNET is not in CADENT format or is too long. ");
    // 24 characters of text and 17 blanks make 41, so the red ends at column 41 and column 42 is
    // back to background 1.
    EXPECT_EQ(t.row(23).substr(0, 41), "Hit a key to start over.                 ");
    EXPECT_EQ(t.row(22).substr(0, 63),
              "Run CADENT again, hit M and then A for formatting instructions.");
    EXPECT_EQ(t.cell(23, 41).bg, 4) << "the trailing blanks are red";
    EXPECT_EQ(t.cell(23, 42).bg, 1);
    // The console is left at 11 on 1, not at the fixture's 14 on 1.
    EXPECT_EQ(t.console.model().foreground(), 11);
    EXPECT_EQ(t.console.model().background(), 1);
    EXPECT_EQ(t.keys.keysLeft(), 0u);
    t.expectFullReset();
  }
}

TEST(Recovery, CatchAllScreen) {
  Recovery t(0, "TWO");
  t.keys.type("q");
  cadent::errorRecovery(t.p);
  testing_support::expectGolden(t.console.model(), "files_catch_all");
}

// Whole runs: reading a file from the mode choice.
testing_support::CadentRun& readFile(testing_support::CadentRun& r, const std::string& name,
                                     const std::string& then = "") {
  // SONNET is written for each run, whichever name is typed. Files a test needs must be in the
  // folder before the call, because the run happens inside it. With `then` empty the keys run out
  // at the error's key wait, which leaves its screen to be looked at; a "q" there carries the run
  // on to the title.
  r.folder.write("SONNET", "SHALL");
  r.keys.type("q").type("D\r").type(name + "\r").type("\r").type(then);
  r.run();
  return r;
}

TEST(RecoveryRun, AMissingFileIsToldBelowTheHeadingThenTheTitleComes) {
  testing_support::CadentRun r;
  readFile(r, "NOPE");
  ASSERT_TRUE(r.outOfKeys);
  int heading = r.rowStarting("Ciphertext is:");
  // The heading must have been found before its row can serve as the base for heading + 1.
  ASSERT_GT(heading, 0);
  EXPECT_EQ(r.rowStarting("The file NOPE was not found, so enter a corrected file name."),
            heading + 1);

  testing_support::CadentRun again;
  readFile(again, "NOPE", "q");
  ASSERT_TRUE(again.outOfKeys);
  EXPECT_EQ(again.row(2).substr(21, 33), ">>>     This is CADENT.EXE    <<<");
}

TEST(RecoveryRun, EmptyAndShortFilesGetTheCatchAllWithTheirName) {
  // The name is typed in small letters and the file is SHORT: the message repeats it as typed, and
  // getting the catch-all instead of the not-found line shows that the file was reached.
  for (std::string bytes : {"", "AB", ",ABC", "\x1a"}) {
    testing_support::CadentRun r;
    r.folder.write("SHORT", bytes);
    readFile(r, "short");
    ASSERT_TRUE(r.outOfKeys);
    EXPECT_EQ(r.row(21).substr(0, 55), "The file short is not in CADENT format or is too long. ");
    EXPECT_EQ(r.row(23).substr(0, 24), "Hit a key to start over.");
    // A failed read leaves the file's bytes as they were.
    EXPECT_EQ(r.folder.read("SHORT"), bytes);

    testing_support::CadentRun again;  // a key, and the program starts over
    again.folder.write("SHORT", bytes);
    readFile(again, "short", "q");
    ASSERT_TRUE(again.outOfKeys);
    EXPECT_EQ(again.row(2).substr(21, 33), ">>>     This is CADENT.EXE    <<<");
    EXPECT_EQ(again.folder.read("SHORT"), bytes);
  }
}

TEST(RecoveryRun, ADirectoryNameAndAnOversizedFileEndInTheCatchAll) {
  testing_support::CadentRun r;
  std::filesystem::create_directory(r.folder / "FOLDER");
  readFile(r, "FOLDER");
  EXPECT_EQ(r.row(21).substr(0, 15), "The file FOLDER");
  // The name typed for reading must not have replaced the directory with a file.
  EXPECT_TRUE(std::filesystem::is_directory(r.folder / "FOLDER"));

  testing_support::CadentRun big;
  big.folder.write("BIG", std::string(40000, 'A'));
  readFile(big, "BIG");
  EXPECT_EQ(big.row(21).substr(0, 12), "The file BIG");
}

}  // namespace
