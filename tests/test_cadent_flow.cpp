// The screen program's flow run whole: title screen, mode choice, end-of-run menu, a typical run.
#include <gtest/gtest.h>

#include "support/cadent_run.h"

using testing_support::CadentRun;

namespace {

TEST(TitleScreen, RowByRowInItsColours) {
  // No keys are scripted, so the run stops at its first wait for one and the title is still on the
  // screen.
  CadentRun r;
  r.run();
  ASSERT_TRUE(r.outOfKeys);
  testing_support::expectGolden(r.console.model(), "spine_title");
  // Text from row() is indexed from 0 while cell() counts columns from 1, so offset 21 here is
  // column 22.
  EXPECT_EQ(r.row(2).substr(21, 33), ">>>     This is CADENT.EXE    <<<");
  EXPECT_EQ(r.row(24).substr(22, 33), ">>>    To begin, hit a key    <<<");
  for (int c : {1, 40, 80}) {
    EXPECT_EQ(r.cell(2, c).bg, 0);
    EXPECT_EQ(r.cell(24, c).bg, 0);
    EXPECT_EQ(r.cell(3, c).bg, 1);
  }
  EXPECT_EQ(r.cell(15, 10).fg, 11);
  EXPECT_EQ(r.cell(16, 10).fg, 11);
  EXPECT_EQ(r.cell(14, 10).fg, 14);
  // Row 25: blue at both ends, black on grey between, blinking stars on red.
  EXPECT_EQ(r.row(25).substr(2, 17), " More info: hit M");
  EXPECT_EQ(r.row(25).substr(32, 13), " *    *    * ");
  for (int c : {1, 2, 79, 80}) EXPECT_EQ(r.cell(25, c).bg, 1) << c;
  for (int c : {3, 32, 46, 78}) EXPECT_EQ(r.cell(25, c).bg, 7) << c;
  for (int c = 33; c <= 45; ++c) EXPECT_EQ(r.cell(25, c).fg, 31) << c;
  // Asks only that the field is not blank, so its wording is left to the golden screen.
  EXPECT_NE(r.row(25).substr(64, 14), std::string(14, ' ')) << "the author credit";
}

TEST(ModeChoice, TextsColoursAndEchoFromColumn66) {
  CadentRun r;
  // The q leaves the title. The answer has no Return, so the run stops inside the line input and
  // the echoed dd can still be seen at columns 66 and 67.
  r.keys.type("qdd");
  r.run();
  EXPECT_EQ(r.row(1), std::string(80, ' '));
  EXPECT_EQ(r.row(2).substr(0, 65),
            " .   .   .   .   .   .   .   .   .  To read a disk file, enter D:");
  EXPECT_EQ(r.cell(2, 1).fg, 27);
  EXPECT_EQ(r.cell(2, 37).fg, 10);
  EXPECT_EQ(r.cell(2, 37).bg, 4);
  EXPECT_EQ(r.cell(2, 63).fg, 30);
  EXPECT_EQ(r.row(3), std::string(80, ' '));
  EXPECT_EQ(r.row(4).substr(0, 67),
            "Or, to enter letters WITH OPTION TO MAKE A DISK FILE, hit Return:dd");
  EXPECT_EQ(r.cell(4, 66).fg, 30);
  EXPECT_EQ(r.cell(4, 66).bg, 0);
}

// Only a lone D or d chooses the disk file. A trailing blank or a second letter makes it another
// answer and leads to the editor, unlike the end-of-run menu, which drops blanks around its
// answer.
TEST(ModeChoice, TheAnswerIsReadVerbatim) {
  struct Case {
    const char* answer;
    bool diskMode;
  } cases[] = {{"D", true}, {"d", true}, {"D ", false}, {"dd", false}, {"", false}};
  for (const auto& c : cases) {
    CadentRun r;
    r.keys.type("q").type(c.answer).type("\r");
    r.run();
    // rowStarting gives 0 when no row begins with the text, which works as "not found" because
    // screen rows count from 1.
    bool named = r.rowStarting("Files available are") != 0;
    bool editing = r.rowStarting("Number of letters entered are:") != 0;
    EXPECT_EQ(named, c.diskMode) << '"' << c.answer << '"';
    EXPECT_EQ(editing, !c.diskMode) << '"' << c.answer << '"';
  }
}

// Title key, Return at the mode choice, Escape in the editor: the menu.
con::ScriptedTerminal& atMenu(CadentRun& r) { return r.keys.type("q\r\x1b"); }

TEST(EndOfRunMenu, ShowsItsLinesAfterEscape) {
  CadentRun r;
  atMenu(r);
  r.run();
  int row = r.rowStarting("If you made (or read) a diskfile and wish to read it again, hit R.");
  ASSERT_GT(row, 0);
  EXPECT_EQ(r.row(row + 1).substr(0, 66),
            "    To run letters entered again, reverse or make diskfile, hit A.");
  EXPECT_EQ(r.row(row + 2).substr(0, 67),
            "                       To quit enter X, or to start over enter S.? ");
  EXPECT_EQ(r.cell(row, 1).bg, 0);
}

TEST(EndOfRunMenu, AnUnknownAnswerShowsTheMenuAgain) {
  CadentRun r;
  // Q and the empty line are both unknown answers, so with the first showing the menu stands on
  // the screen three times.
  atMenu(r).type("Q\r\r");
  r.run();
  int first = r.rowStarting("If you made");
  int count = 0;
  // rfind with position 0 tests only the start of the row, and each match adds 1 to the count.
  for (int row = 1; row <= 24; ++row) count += r.row(row).rfind("If you made", 0) == 0;
  EXPECT_EQ(count, 3);
  EXPECT_GT(first, 0);
}

TEST(EndOfRunMenu, BlanksAroundTheAnswerAreDroppedAndNoQuits) {
  CadentRun r;
  // The padded x is taken as X. At the confirmation the word "no" does not cancel: the program
  // ends with status 0, whereas the single letter N in the cancelling test below returns to the
  // menu.
  atMenu(r).type(" x \rno\r");
  r.run();
  EXPECT_EQ(r.status, 0);
  int row = r.rowStarting("CADENT.EXE terminated.");
  ASSERT_GT(row, 0);
  EXPECT_EQ(r.cell(row, 1).fg, 14);
  EXPECT_EQ(r.cell(row, 1).bg, 6);
  EXPECT_EQ(r.keys.beeps, 1);
}

TEST(EndOfRunMenu, SpaceRIsRAndReadsAgainWithNoName) {
  CadentRun r;
  // No file has been read in this run, so the name is empty and a blank stands directly before the
  // comma.
  atMenu(r).type(" r \r");
  r.run();
  int row = r.rowStarting("To read your diskfile , enter the name again.");
  ASSERT_EQ(row, 2);
  EXPECT_EQ(r.cell(2, 1).bg, 4);
  EXPECT_EQ(r.rowStarting("Files available are"), 4);
}

TEST(EndOfRunMenu, CancellingStartOverLeavesTwoBlankRowsAndQuitOne) {
  CadentRun over;
  // The start-over confirmation takes a single key, so n has no Return after it, while the quit
  // confirmation below reads a whole line.
  atMenu(over).type("S\rn");
  over.run();
  EXPECT_EQ(over.rowStarting("If you made"), 3);
  EXPECT_EQ(over.row(1), std::string(80, ' '));
  EXPECT_EQ(over.row(2), std::string(80, ' '));

  CadentRun quit;
  atMenu(quit).type("x\rN\r");
  quit.run();
  EXPECT_EQ(quit.rowStarting("If you made"), 2);
  // The run stopped waiting at the menu, so there is no exit status of 0 as there is after a real
  // quit.
  EXPECT_EQ(quit.status, -1);
}

TEST(EndOfRunMenu, StartOverGoesToTheModeChoiceWithoutTheTitle) {
  CadentRun r;
  // Small s and y serve as well as capitals, and y acts without Return.
  atMenu(r).type("s\ry");
  r.run();
  EXPECT_EQ(r.rowStarting("Are you sure?"), 0) << "the screen was cleared";
  EXPECT_GT(r.rowHolding("To read a disk file, enter D:"), 0);
  EXPECT_EQ(r.rowHolding("This is CADENT.EXE"), 0);
}

TEST(EndOfRunMenu, ARunsAgainUpTo252LettersAndReadsAgainFrom253) {
  // The two counts sit on either side of the limit: with 252 letters A goes on to the save offer,
  // with 253 it asks for the file name again.
  for (int letters : {252, 253}) {
    CadentRun r;
    r.keys.type("q\r")
        .type(std::string(static_cast<std::size_t>(letters), 'a'))
        .type("\x1b")
        .type("A\r");
    r.run();
    bool readAgain = r.rowStarting("To read your diskfile") != 0;
    // Both texts are checked for both counts, so a run that showed neither or both would fail.
    bool saveOffer = r.rowHolding("To make a disk file enter M") != 0;
    EXPECT_EQ(readAgain, letters == 253) << letters;
    EXPECT_EQ(saveOffer, letters == 252) << letters;
  }
}

TEST(EndOfRunMenu, InDiskModeTheALineIsMissingButATakesNoLetters) {
  CadentRun r;
  r.folder.write("ABC", "ABC");
  // The keys choose disk mode, name the file ABC, pass the questions after it and answer A at the
  // menu. The answer still works although its line is not shown.
  r.keys.type("q").type("D\r").type("ABC\r\r").type("x").type("A\r");
  r.run();
  EXPECT_EQ(r.rowHolding("To run letters entered again"), 0);
  EXPECT_GT(r.rowHolding("To make a disk file enter M"), 0);
}

// The first case goes from the menu straight to R and still sees ABC. The second starts over,
// takes the editor with an empty answer and leaves it by Escape, after which the name is gone.
TEST(EndOfRunMenu, StartOverForgetsTheFileName) {
  struct Case {
    const char* between;  // keys from the menu after reading ABC to the menu again
    const char* readAgainLine;
  } cases[] = {
      {"", "To read your diskfile ABC, enter the name again."},
      {"S\ry\r\x1b", "To read your diskfile , enter the name again."},
  };
  for (const auto& c : cases) {
    CadentRun r;
    r.folder.write("ABC", "ABC");
    r.keys.type("qD\rABC\r\rx").type(c.between).type("R\r");
    r.run();
    EXPECT_GT(r.rowStarting(c.readAgainLine), 0) << c.between;
  }
}

TEST(Information, XRightAfterStartUpThenRPrintsNoName) {
  CadentRun r;
  // M at the title opens the information and X there leads to the end-of-run menu, which takes the
  // R.
  r.keys.type("mX").type("R\r");
  r.run();
  EXPECT_GT(r.rowStarting("To read your diskfile , enter the name again."), 0);
}

}  // namespace

namespace {

// The typical run, key by key: a key at the title, Return at the mode choice,
// SECRETMESSAG and Enter, Return at the save offer, a key at the reversal
// offer, a key at the read-mode question, skip 3 with a key after each
// series, then X and a confirmation at the menu.
TEST(TypicalRun, KeyByKey) {
  CadentRun r;
  r.keys.type("q\rSECRETMESSAG\r\rk").type("k3\r").type("abc");
  r.run();
  ASSERT_TRUE(r.outOfKeys);
  testing_support::expectGolden(r.console.model(), "spine_typical_run");
  EXPECT_EQ(r.row(25).substr(28, 14), " Hit X to exit");
  EXPECT_EQ(r.row(2).substr(0, 14), "Ciphertext is:");
  EXPECT_EQ(r.row(3).substr(0, 44), "S E C R E T M E S S A G  12 Letters entered.");
  EXPECT_EQ(r.row(4).substr(0, 17), "Plaintext, +4 is:");
  EXPECT_EQ(r.row(5).substr(0, 24), "A I G Y I B Q I A A E L ");
  // With skip 3 each series takes every third plaintext letter from its own start. AIGYIBQIAAEL
  // gives letters 1, 4, 7 and 10 as a y q a, then 2, 5, 8 and 11 as i i i e, then 3, 6, 9 and 12
  // as g b a l.
  const char* series[] = {
      "Third (1):", "a y q a ", "Third (2):", "i i i e ", "Third (3):", "g b a l "};
  for (int i = 0; i < 6; ++i) {
    std::string expected = series[i];
    // Comparing one cell more than the series proves that no fifth letter follows it.
    EXPECT_EQ(r.row(6 + i).substr(0, expected.size() + 1), expected + " ") << i;
  }
  EXPECT_GT(r.rowStarting("If you made (or read) a diskfile"), 12);

  // The first run stops at the menu. This one adds X and an empty confirmation, so the program
  // really ends and its status can be checked.
  CadentRun whole;
  whole.keys.type("q\rSECRETMESSAG\r\rkk3\rabcX\r\r");
  whole.run();
  EXPECT_EQ(whole.status, 0);
  EXPECT_GT(whole.rowStarting("CADENT.EXE terminated."), 0);
  EXPECT_GT(whole.rowStarting("S E C R E T M E S S A G (Last 12 letters)"), 0);
}

}  // namespace
