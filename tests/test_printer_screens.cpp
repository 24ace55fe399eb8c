// The printer program's own screens: its title and the printer warning before the mode choice.
#include <gtest/gtest.h>

#include <string>

#include "support/cadentlp_run.h"

namespace {

using testing_support::LpRun;

// No keys are scripted, so the program stops at its first wait for a key; outOfKeys is then set
// and the title is still on the screen to be compared.
TEST(PrinterTitleScreen, ItsOwnRowsInTheirColours) {
  LpRun r;
  r.run();
  ASSERT_TRUE(r.outOfKeys);
  testing_support::expectGolden(r.console.model(), "lp_title");
  // 82 characters on row 2: the last two blanks wrapped onto row 3.
  EXPECT_EQ(r.row(2),
            std::string(23, ' ') + ">>>     This is CADENTLP.EXE    <<<" + std::string(22, ' '));
  // Row 2 takes 80 of the 82 characters (23 + 35 + 22). The two left over keep background 0 at
  // columns 1 and 2 of row 3, and background 1 resumes at column 3.
  for (int c : {1, 80}) EXPECT_EQ(r.cell(2, c).bg, 0) << c;
  for (int c : {1, 2}) EXPECT_EQ(r.cell(3, c).bg, 0) << c;
  for (int c : {3, 80}) EXPECT_EQ(r.cell(3, c).bg, 1) << c;
  EXPECT_EQ(r.row(4).substr(0, 10), "     This ");
  EXPECT_EQ(r.row(20).substr(0, 21), " or read a disk file.");
  EXPECT_EQ(r.row(21),
            " This program should only be run in its COMPILED .EXE form to avoid errors." +
                std::string(5, ' '));
  EXPECT_EQ(r.row(22), std::string(80, ' '));
  EXPECT_EQ(r.row(23),
            std::string(22, ' ') + ">>>    To begin, hit a key    <<<" + std::string(25, ' '));
  for (int c : {1, 80}) EXPECT_EQ(r.cell(23, c).bg, 0) << c;
  EXPECT_EQ(r.row(24), std::string(80, ' '));
  for (int c : {1, 80}) EXPECT_EQ(r.cell(24, c).bg, 1) << c;
  // Row 25: blue but for the stars; the credit ends at column 77.
  EXPECT_EQ(r.row(25).substr(0, 33), "  More info: hit M" + std::string(15, ' '));
  EXPECT_EQ(r.row(25).substr(33, 13), " *    *    * ");
  EXPECT_EQ(r.row(25).substr(46, 18), std::string(18, ' '));
  // row() gives a string indexed from 0 while columns count from 1, so index 64 is column 65. Only
  // the two ends of the credit are tested, not its wording.
  EXPECT_NE(r.row(25)[64], ' ') << "the credit starts at column 65";
  EXPECT_NE(r.row(25)[76], ' ') << "and ends at column 77";
  EXPECT_EQ(r.row(25).substr(77), "   ");
  for (int c = 1; c <= 80; ++c) {
    // The same 13 columns as the star text above, 34 to 46; the blanks between the stars carry the
    // stars' colours too.
    bool star = c >= 34 && c <= 46;
    EXPECT_EQ(r.cell(25, c).bg, star ? 4 : 1) << c;
    EXPECT_EQ(r.cell(25, c).fg, star ? 31 : 14) << c;
  }
}

TEST(PrinterWarning, FollowsTheTitleAndTheModeChoiceStandsBelowIt) {
  LpRun r;
  r.keys.type("q");
  r.run();
  // The q answered the title, and one beep has sounded by the time the warning waits for its own
  // key.
  EXPECT_EQ(r.keys.beeps, 1);
  EXPECT_EQ(r.row(1), std::string(80, ' '));
  EXPECT_EQ(r.row(2).substr(0, 78),
            "  This program prints out your entries or diskfile so be sure printer is on.  ");
  EXPECT_EQ(r.cell(2, 3).fg, 10);
  EXPECT_EQ(r.cell(2, 3).bg, 4);
  EXPECT_EQ(r.row(3), std::string(80, ' '));
  EXPECT_EQ(r.row(4), std::string(80, ' '));
  EXPECT_EQ(r.row(5).substr(0, 53), "            Hit a key to continue or Escape to exit. ");
  EXPECT_EQ(r.cell(5, 13).fg, 14);
  EXPECT_EQ(r.cell(5, 13).bg, 1);
  EXPECT_EQ(r.printed(), "") << "nothing printed before the mode choice";

  // A fresh run starts again at the title, so it takes two keys to get past the warning.
  LpRun mode;
  mode.keys.type("qq");
  mode.run();
  EXPECT_EQ(mode.rowStarting("  This program prints out your entries"), 2) << "not cleared";
  EXPECT_EQ(mode.row(7).substr(0, 65),
            " .   .   .   .   .   .   .   .   .  To read a disk file, enter D:");
  EXPECT_EQ(mode.rowStarting("Or, to enter letters WITH OPTION TO MAKE A DISK FILE, hit Return:"),
            9);

  // Any key but Escape goes on, an extended key included.
  LpRun function;
  // The q passes the title, so F1 is the key the warning receives.
  function.keys.type("q").press(con::extendedKey(con::scan::F1));
  function.run();
  EXPECT_GT(function.rowHolding("To read a disk file, enter D:"), 0);
}

}  // namespace
