// The printer program run whole in-process: what it shows, prints and saves.
#include <gtest/gtest.h>

#include "support/cadentlp_run.h"
#include "support/golden.h"
#include "support/text.h"

using testing_support::alphabetRun;
using testing_support::kToModeChoice;
using testing_support::LpRun;
using testing_support::padded;
using testing_support::typing;

namespace {

TEST(PrinterProgram, TheTwelveLetterExampleOnPaperAndScreen) {
  LpRun r;
  // Return at the make-file question; keys at the reversal offer, after the
  // ciphertext, after the plaintext and at the read-mode question; skip 3
  // and a key after each series.
  r.keys.type(typing("ABCDEFGHIKLM")).type("\r").type("qqqq").type("3\r").type("qqq");
  r.run();
  ASSERT_TRUE(r.outOfKeys);
  // All of the printout but the form feed that quitting adds.
  testing_support::expectGoldenText(r.printed() + "\f\r\n", "lp_example_printout", "printout");
  testing_support::expectGolden(r.console.model(), "lp_example");
}

TEST(PrinterProgram, BothEndingsSendAFormFeed) {
  struct Case {
    const char* how;
    std::string keys;
    const char* lastLine;
  } cases[] = {
      {"Escape at the printer warning", "q\x1b", "CADENTLP.EXE terminated."},
      {"quit at the end-of-run menu", std::string(kToModeChoice) + "\r\x1b" + "X\r\r",
       "                  CADENTLP.EXE terminated."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    LpRun r;
    r.keys.type(c.keys);
    r.run();
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.printed(), "\f\r\n");
    EXPECT_GT(r.rowStarting(c.lastLine), 0) << r.screen();
  }
}

TEST(PrinterProgram, TypedLettersOnPaperAsTypedAndOnScreenAsHeld) {
  struct Case {
    std::string typed;
    std::string shown;    // row 3: the ciphertext, and the count line when due
    std::string printed;  // everything printed up to the readout
  } cases[] = {
      // Backspace takes the C off the screen and out of the slots, not off
      // the paper.
      {"ABC\bD", "A B D  3 Letters entered.",
       "ABCD\r\nCiphertext is\r\nA B D  3 Letters entered.\r\n\r\n"},
      {"A", "A ", "A\r\nCiphertext is\r\nA "},
      // A double quote and a comma are ignored.
      {"A\",B", "A B  2 Letters entered.",
       "AB\r\nCiphertext is\r\nA B  2 Letters entered.\r\n\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    LpRun r;
    r.keys.type(typing(c.typed)).type("\r").type("q");
    r.run();
    ASSERT_TRUE(r.outOfKeys);
    EXPECT_EQ(r.row(2).substr(0, 15), "Ciphertext is: ");
    EXPECT_EQ(r.row(3), padded(c.shown));
    EXPECT_EQ(r.printed(), c.printed);
    EXPECT_EQ(r.keys.beeps, 1);  // the printer warning's: nothing typed was refused
    EXPECT_EQ(r.row(25).substr(28, 43), "Hit Escape to exit." + std::string(24, ' '));
    EXPECT_EQ(r.cell(25, 29).fg, 11);
  }
}

TEST(PrinterProgram, ReversedLettersUnderBothHeadingsAndSavedReversed) {
  const std::string toReversal = typing("ABC") + "M\rREV\rD";
  {
    LpRun r;
    r.folder.write("OLD", "X");  // the name screen lists at least one file
    r.keys.type(toReversal);
    r.run();
    ASSERT_TRUE(r.outOfKeys);
    EXPECT_EQ(r.rowStarting("Ciphertext reversed is:"), 1) << r.screen();
    EXPECT_EQ(r.rowStarting("Ciphertext is:"), 2) << r.screen();
    EXPECT_EQ(r.rowStarting("C B A  3 Letters entered."), 3) << r.screen();
    EXPECT_EQ(r.row(25).substr(16, 44), "Hit Escape to exit, ciphertext is reversed. ");
    EXPECT_EQ(
        r.printed(),
        "ABC\r\nCiphertext reversed is:\r\n\r\nCiphertext is\r\nC B A  3 Letters entered.\r\n\r\n");
    EXPECT_EQ(r.folder.read("REV"), "CBA\r\n");
  }
  // Run again: the slots kept the typed order.
  LpRun r;
  r.folder.write("OLD", "X");
  r.keys.type(toReversal).type("q\x1b").type("A\r").type("\r").type("q");
  r.run();
  ASSERT_TRUE(r.outOfKeys);
  EXPECT_EQ(r.rowStarting("A B C  3 Letters entered."), 3) << r.screen();
  EXPECT_EQ(r.rowStarting("Ciphertext reversed is:"), 0) << r.screen();
  const std::string& paper = r.printed();
  const std::string rerun = "\r\n\r\nCiphertext is\r\nA B C  3 Letters entered.\r\n\r\n";
  ASSERT_GE(paper.size(), rerun.size());
  EXPECT_EQ(paper.substr(paper.size() - rerun.size()), rerun);
}

TEST(PrinterProgram, MoreThan252LettersForceADiskFile) {
  const std::string letters = alphabetRun(253);
  const std::string notice = "Your letter count is 253  and you will have to make a disk file.";
  {
    // 252 letters may go on without a file.
    LpRun r;
    r.keys.type(typing(alphabetRun(252))).type("\r");
    r.run();
    EXPECT_EQ(r.rowHolding("you will have to make a disk file"), 0);
    EXPECT_GT(r.rowStarting("To reverse ciphertext hit D otherwise hit a key for each series."), 0)
        << r.screen();
  }
  {
    // Return at the make-file question shows the notice again, on red.
    LpRun r;
    r.keys.type(typing(letters)).type("\r");
    r.run();
    ASSERT_TRUE(r.outOfKeys);
    EXPECT_EQ(r.rowStarting(notice), 2) << r.screen();
    EXPECT_GT(r.rowStarting("To Make a diskfile enter M "), 2) << r.screen();
    EXPECT_EQ(r.cell(20, 40).bg, 4);
    EXPECT_EQ(r.cell(2, 1).fg, 10);
  }
  LpRun r;
  r.folder.write("OLD", "X");
  r.keys.type(typing(letters)).type("\r\r").type("m\rBIG\r");
  r.run();
  ASSERT_TRUE(r.outOfKeys);
  EXPECT_EQ(r.folder.read("BIG"), letters + "\r\n");
  // The notice scrolled up by the status line's line end; the count line on
  // row 2, an empty row, the hint, an empty row and the menu.
  EXPECT_EQ(r.rowStarting("Diskfile BIG has been created."), 1) << r.screen();
  EXPECT_EQ(r.rowStarting(" 253 Letters entered."), 2) << r.screen();
  EXPECT_EQ(r.rowStarting("To read your diskfile enter R, then D, and then its name BIG"), 4)
      << r.screen();
  EXPECT_EQ(r.rowStarting("If you made (or read) a diskfile and wish to read it again, hit R."), 6);
  // Only the typed letters and the count reach the paper.
  EXPECT_EQ(r.printed().find("Ciphertext"), std::string::npos);
  EXPECT_NE(r.printed().find(letters.substr(240) + " 253 Letters entered.\r\n\r\n"),
            std::string::npos)
      << r.printed();
  // The full reset forgot the letters: run again has none, and asks plainly.
  LpRun again;
  again.folder.write("OLD", "X");
  again.keys.type(typing(letters)).type("\r\r").type("m\rBIG\r").type("A\r");
  again.run();
  EXPECT_EQ(again.rowStarting(notice), 0);
  EXPECT_GT(again.rowStarting("To Make a diskfile enter M "), 0) << again.screen();
}

TEST(PrinterProgram, AnEmptyNameAsksTheMakeFileQuestionAgain) {
  LpRun r;
  r.folder.write("OLD", "X");
  r.keys.type(typing("AB")).type("M\r\r").type("\r").type("q");
  r.run();
  ASSERT_TRUE(r.outOfKeys);
  // Declined the second time: no file, and the letters go on to the readout.
  EXPECT_EQ(r.rowStarting("A B  2 Letters entered."), 3) << r.screen();
  EXPECT_EQ(r.disk.listedEntries().size(), 1u);
  LpRun named;
  named.folder.write("OLD", "X");
  named.keys.type(typing("AB")).type("M\r\r");
  named.run();
  EXPECT_GT(named.rowStarting("You must enter a name."), 0) << named.screen();
  EXPECT_GT(named.rowStarting("To Make a diskfile enter M "),
            named.rowStarting("You must enter a name."));
}

TEST(PrinterProgram, AFullPlaintextLineLeavesTwoEmptyPrintedLines) {
  LpRun r;
  r.keys.type(typing(alphabetRun(40))).type("\r").type("qqqq").type("2\r");
  r.run();
  ASSERT_TRUE(r.outOfKeys);
  const std::string& paper = r.printed();
  const std::string heading = "Plaintext, +4 is:\r\n";
  const auto at = paper.find(heading);
  ASSERT_NE(at, std::string::npos);
  // The 80th character ended the printed line; the two line ends follow it.
  EXPECT_EQ(paper.substr(at + heading.size() + 80, 19), "\r\n\r\n\r\nSecond (1):\r\n");
}

TEST(PrinterProgram, TheSkipQuestionNamesTheLastSkip) {
  LpRun r;
  // Skip 5 of a 5-letter text, Escape after its first series, run again.
  r.keys.type(typing("ABCDE")).type("\r").type("qqqq").type("5\r").type("\x1b");
  r.keys.type("A\r").type("\r").type("qqqq");
  r.run();
  ASSERT_TRUE(r.outOfKeys);
  const int row = r.rowStarting(
      "Enter a number from 2 to 10 to select skip or 1 to exit (Last skip was Fifth)");
  ASSERT_GT(row, 0) << r.screen();
  EXPECT_EQ(r.row(row + 1).substr(0, 2), "? ");
  LpRun first;
  first.keys.type(typing("ABCDE")).type("\r").type("qqqq");
  first.run();
  EXPECT_EQ(first.rowHolding("(Last skip was"), 0) << first.screen();
  EXPECT_GT(first.rowStarting("Enter a number from 2 to 10 to select skip or 1 to exit ? "), 0)
      << first.screen();
}

TEST(PrinterProgram, TheConverterLeavesForTheTitleAndThePrinterWarning) {
  struct Case {
    const char* how;
    std::string keys;  // from the converter's first question on
  } cases[] = {
      {"any key at the end",
       "judge\rk"
       "new\r"
       "\r"},
      {"an empty source name", "\rk"},
      {"an empty new name",
       "judge\rk"
       "\rk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    LpRun r;
    r.folder.write("JUDGE", "Judge");
    // M at the title, A at the information screen; a key at the title again.
    r.keys.type("MA" + c.keys + "q");
    r.run();
    ASSERT_TRUE(r.outOfKeys);
    EXPECT_EQ(r.rowStarting(
                  "  This program prints out your entries or diskfile so be sure printer is on."),
              2)
        << r.screen();
    EXPECT_EQ(r.printed(), "");
  }
  LpRun again;
  again.folder.write("JUDGE", "Judge");
  again.keys.type(
      "MA"
      "judge\rk"
      "new\r"
      "a");
  again.run();
  ASSERT_TRUE(again.outOfKeys);
  EXPECT_EQ(again.row(3).substr(0, 36), "to a file readable by CADENTLP.EXE. ") << again.screen();
  EXPECT_EQ(again.folder.read("NEW"), "IVDGE\r\n");
}

TEST(PrinterProgram, RunAgainReversesOnlyWhenDIsGivenAgain) {
  struct Case {
    std::string key;  // at the second reverse question
    const char* letters;
    bool reversedHeading;
  } cases[] = {{"D", "C B A  3 Letters entered.", true},
               {"d", "C B A  3 Letters entered.", true},
               {"q", "A B C  3 Letters entered.", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    LpRun r;
    // ABC reversed and read out to the read-mode question, left by Escape;
    // then run again.
    r.keys.type(typing("ABC"))
        .type(
            "\r"
            "D"
            "qq\x1b")
        .type("A\r")
        .type("\r" + c.key);
    r.run();
    ASSERT_TRUE(r.outOfKeys);
    EXPECT_EQ(r.rowStarting(c.letters), 3) << r.screen();
    EXPECT_EQ(r.rowStarting("Ciphertext reversed is:") > 0, c.reversedHeading) << r.screen();
    const std::string tail = std::string(c.letters) + "\r\n\r\n";
    ASSERT_GE(r.printed().size(), tail.size());
    EXPECT_EQ(r.printed().substr(r.printed().size() - tail.size()), tail);
  }
}

}  // namespace
