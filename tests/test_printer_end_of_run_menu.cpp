// The printer program's end-of-run menu: its lines, and every answer's screen, beeps and paper.
#include <gtest/gtest.h>

#include "support/cadentlp_run.h"
#include "support/text.h"

using testing_support::alphabetRun;
using testing_support::LpRun;
using testing_support::padded;
using testing_support::typing;

namespace {

const std::string kReadAgainLine =
    "If you made (or read) a diskfile and wish to read it again, hit R.";
const std::string kRunAgainLine =
    std::string(20, ' ') + "To run again, reverse or make diskfile, hit A.";
const std::string kQuitPrompt =
    std::string(24, ' ') + "To quit enter X, or to start over enter S.? ";
const std::string kModeChoiceLine =
    " .   .   .   .   .   .   .   .   .  To read a disk file, enter D:";

// Typing AB and Escape: the editor clears the screen and ends the line, so
// the menu starts on row 2.
const std::string kToMenu = typing("AB").substr(0, typing("AB").size() - 1) + "\x1b";

TEST(PrinterEndOfRunMenu, ThreeLinesFromWhereTheCursorStands) {
  LpRun r;
  r.keys.type(kToMenu);
  r.run();
  ASSERT_TRUE(r.outOfKeys);
  EXPECT_EQ(r.row(1), std::string(80, ' '));
  EXPECT_EQ(r.row(2), padded(kReadAgainLine));
  EXPECT_EQ(r.row(3), padded(kRunAgainLine));
  EXPECT_EQ(r.row(4), padded(kQuitPrompt));
  for (int row : {2, 3, 4}) {
    EXPECT_EQ(r.cell(row, 30).fg, 14) << row;
    EXPECT_EQ(r.cell(row, 30).bg, 0) << row;
  }
}

TEST(PrinterEndOfRunMenu, EveryAnswer) {
  struct Case {
    const char* what;
    std::string answer;  // the keys after the menu
    int menuRow;         // where the menu's first line now stands, or 0
    int shownRow;        // another row that must read so
    std::string shown;
    int beeps;
    std::string printed;  // after the typed AB
    int status;           // -1 while the program still waits
  } cases[] = {
      // The answer's line ended, one more line end, the menu again.
      {"an unknown answer shows the menu again", "Q\r", 6, 5, "", 1, "", -1},
      {"so does the empty answer", "\r", 6, 5, "", 1, "", -1},
      {"start over, then N", "S\rN", 1, 4, "", 2, "", -1},
      {"start over, then another key", "s\rk", 0, 2, kModeChoiceLine, 2, "\r\n", -1},
      {"quit, then N", "X\rn\r", 1, 4, "", 2, "", -1},
      {"quit, confirmed", "x\r\r", 0, 3, std::string(18, ' ') + "CADENTLP.EXE terminated.", 2,
       "\f\r\n", 0},
      {"read again", "R\r", 0, 2, "To read your diskfile , enter D and the name again.", 1, "\r\n",
       -1},
      {"read again, lower case", "r\r", 0, 5, kModeChoiceLine, 1, "\r\n", -1},
      {"run again", "A\r", 0, 3, "To Make a diskfile enter M ", 1, "\r\n", -1},
      {"run again, lower case", "a\r", 0, 3, "To Make a diskfile enter M ", 1, "\r\n", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LpRun r;
    r.keys.type(kToMenu + c.answer);
    r.run();
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.outOfKeys, c.status < 0);
    if (c.menuRow > 0) {
      EXPECT_EQ(r.row(c.menuRow), padded(kReadAgainLine)) << r.screen();
      EXPECT_EQ(r.row(c.menuRow + 1), padded(kRunAgainLine));
      EXPECT_EQ(r.row(c.menuRow + 2), padded(kQuitPrompt));
    } else {
      EXPECT_EQ(r.rowStarting(kReadAgainLine), 0) << r.screen();
    }
    EXPECT_EQ(r.row(c.shownRow), padded(c.shown)) << r.screen();
    EXPECT_EQ(r.keys.beeps, c.beeps);
    EXPECT_EQ(r.printed(), "AB" + c.printed);
  }
}

TEST(PrinterEndOfRunMenu, RunAgainKeepsTheLettersAndReadAgainForgetsThem) {
  // After run again the same letters are asked about and shown again.
  LpRun again;
  again.keys.type(kToMenu + "A\r" + "\r" + "q");
  again.run();
  ASSERT_TRUE(again.outOfKeys);
  EXPECT_EQ(again.rowStarting("A B  2 Letters entered."), 3) << again.screen();
  // Read again is a full reset: the mode choice follows and the editor starts
  // from nothing.
  LpRun read;
  read.keys.type(kToMenu + "R\r" + "\r" + "C\r" + "\r" + "q");
  read.run();
  ASSERT_TRUE(read.outOfKeys);
  EXPECT_EQ(read.rowStarting("C "), 3) << read.screen();
  EXPECT_EQ(read.rowHolding("Letters entered."), 0) << read.screen();
}

TEST(PrinterEndOfRunMenu, RunAgainAfterAFileHasNoLetters) {
  LpRun r;
  r.folder.write("ONE", "ABC\r\n");
  // The file read forward; Escape at the read-mode question; run again,
  // Return at the make-file question and a key at the reverse question.
  r.keys.type(std::string(testing_support::kToModeChoice) + "D\rONE\r\r" + "qq\x1b" + "A\r" +
              "\rq");
  r.run();
  ASSERT_TRUE(r.outOfKeys);
  EXPECT_EQ(r.rowStarting("Ciphertext is:"), 2) << r.screen();
  EXPECT_EQ(r.row(3), std::string(80, ' ')) << r.screen();
  const std::string tail = "\r\n\r\nCiphertext is\r\n";  // run again's line end, the heading
  ASSERT_GE(r.printed().size(), tail.size());
  EXPECT_EQ(r.printed().substr(r.printed().size() - tail.size()), tail);
}

TEST(PrinterEndOfRunMenu, MoreThan252LettersLeftByEscapeCanOnlyBeReadAgain) {
  const std::string letters = alphabetRun(300);
  for (const char* answer : {"A\r", "a\r", "R\r"}) {
    SCOPED_TRACE(answer);
    LpRun r;
    r.keys.type(typing(letters).substr(0, typing(letters).size() - 1) + "\x1b" + answer);
    r.run();
    ASSERT_TRUE(r.outOfKeys);
    EXPECT_EQ(r.row(2), padded("To read your diskfile , enter D and the name again."))
        << r.screen();
    EXPECT_EQ(r.row(5), padded(kModeChoiceLine));
    EXPECT_EQ(r.rowHolding("To Make a diskfile"), 0);
    EXPECT_EQ(r.printed(), letters.substr(0, 80) + "\r\n" + letters.substr(80, 80) + "\r\n" +
                               letters.substr(160, 80) + "\r\n" + letters.substr(240) + "\r\n");
  }
}

TEST(PrinterEndOfRunMenu, ReadAgainNamesTheFileJustMade) {
  LpRun r;
  r.folder.write("OLD", "X");
  // AB saved as SAVED; Escape at the read-mode question ends the readout.
  r.keys.type(typing("AB") + "M\rSAVED\r" + "qqq\x1b" + "R\r");
  r.run();
  ASSERT_TRUE(r.outOfKeys);
  EXPECT_EQ(r.folder.read("SAVED"), "AB\r\n");
  EXPECT_EQ(r.row(2), padded("To read your diskfile SAVED, enter D and the name again."))
      << r.screen();
  EXPECT_EQ(r.row(5), padded(kModeChoiceLine));
}

}  // namespace
