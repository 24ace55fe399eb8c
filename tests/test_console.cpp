/*
 * Drives a console through a rig with scripted keys and a clock, then reads back the screen of 25
 * rows and 80 columns to see where text landed. Output goes through the console into its model,
 * which holds the cells, the cursor and the scroll count. Input must be queued before the call
 * that reads it. Table tests build a new rig for every case, so cursor, colours and leftover keys
 * do not carry over. Rows and columns count from 1, but the text of a row is indexed from 0.
 */
#include <gtest/gtest.h>

#include "console/program_end.h"
#include "support/rig.h"

using testing_support::ConsoleRig;

namespace {

struct Pos {
  int row, column;
};
// Gives the model's raw position, in which column 81 means that column 80 has been written and the
// wrap is still pending. The console's own cursorRow and cursorColumn report that state as column
// 1 of the next row.
Pos cursor(const con::Console& c) { return {c.model().row(), c.model().column()}; }

TEST(ScreenModel, FitRuleMovesATextThatDoesNotFit) {
  ConsoleRig rig;
  rig.console.placeCursor(5, 75);
  rig.console.print("ABCDEF");  // 6 letters, 6 cells left: fits
  EXPECT_EQ(rig.row(5).substr(74), "ABCDEF");
  rig.console.placeCursor(6, 76);
  rig.console.print("ABCDEF");  // only 5 cells left: starts on row 7
  EXPECT_EQ(rig.row(6).substr(75), "     ");
  EXPECT_EQ(rig.row(7).substr(0, 6), "ABCDEF");
  rig.console.placeCursor(8, 1);
  // Moving down cannot help a text that already starts at column 1, so 80 characters fill row 8
  // and the other 20 go to row 9.
  rig.console.print(std::string(100, 'x'));  // from column 1 it just wraps
  EXPECT_EQ(rig.row(8), std::string(80, 'x'));
  EXPECT_EQ(rig.row(9).substr(0, 21), std::string(20, 'x') + " ");
}

TEST(ScreenModel, Column80GoesPastTheEndAndTheNextCharacterWraps) {
  ConsoleRig rig;
  rig.console.placeCursor(3, 80);
  rig.console.print("A");
  EXPECT_TRUE(rig.console.model().pastEnd());
  EXPECT_EQ(rig.console.cursorRow(), 4);
  EXPECT_EQ(rig.console.cursorColumn(), 1);
  EXPECT_EQ(rig.console.model().at(3, 80).ch, 'A');
  rig.console.print("B");
  EXPECT_EQ(rig.console.model().at(4, 1).ch, 'B');
  EXPECT_EQ(cursor(rig.console).row, 4);
  EXPECT_EQ(cursor(rig.console).column, 2);
}

// The Z at column 80 leaves the wrap pending. A line end uses up that wrap instead of adding a
// second one, so it reaches row 6 and not row 7, and a glyph wraps first and is then written.
TEST(ScreenModel, ControlCharactersPrintedPastTheEndOfARow) {
  struct Case {
    const char* text;
    int row, column;  // cursor afterwards, past the end of row 5
    int blankFrom;    // the first row left blank below row 5
  } cases[] = {
      {"\r", 6, 1, 6},                     // ending the line from past the end: down one row only
      {"\n", 6, 1, 6},  {"\a", 5, 81, 6},  // a bell moves nothing
      {"\rx", 6, 2, 7}, {"xy", 6, 3, 7},   // glyphs wrap to the next row
  };
  for (const auto& c : cases) {
    ConsoleRig rig;
    rig.console.placeCursor(5, 80);
    rig.console.print("Z");
    rig.console.print(c.text);
    EXPECT_EQ(cursor(rig.console).row, c.row) << c.text;
    EXPECT_EQ(rig.console.model().column(), c.column) << c.text;
    EXPECT_EQ(rig.row(c.blankFrom), std::string(80, ' ')) << c.text;
  }
}

TEST(ScreenModel, EightyCharactersThenALineEndLeaveNoBlankRow) {
  ConsoleRig rig;
  rig.console.placeCursor(2, 1);
  // The full row leaves a pending wrap and the line end completes it, so the next text starts on
  // row 3, not row 4.
  rig.console.printLine(std::string(80, 'z'));
  rig.console.print("next");
  EXPECT_EQ(rig.row(3).substr(0, 4), "next");
}

TEST(ScreenModel, ScrollingMovesRowsOneTo24AndLeavesRow25) {
  ConsoleRig rig;
  rig.console.setColours(14, 1);
  rig.console.clearScreen();
  rig.console.placeCursor(25, 1);
  rig.console.print("status");
  rig.console.placeCursor(1, 1);
  rig.console.print("first");
  rig.console.placeCursor(24, 1);
  rig.console.print("last");
  // The colours change just before the scroll, so the new row's background 4 can be told from the
  // 1 the screen was cleared with.
  rig.console.setColours(7, 4);
  rig.console.endLine();  // on row 24: scroll
  EXPECT_EQ(rig.row(23).substr(0, 4), "last");
  EXPECT_EQ(rig.row(1).substr(0, 5), "     ");
  EXPECT_EQ(rig.row(25).substr(0, 6), "status");
  EXPECT_EQ(rig.console.model().at(24, 1).bg, 4) << "new row 24 takes the current colours";
  EXPECT_EQ(cursor(rig.console).row, 24);
  rig.console.placeCursor(25, 10);
  // The status row is outside the scrolled window, so the cursor goes back to row 24 and "last"
  // moves up once more, from 23 to 22.
  rig.console.endLine();  // ending the line on row 25 scrolls the window too
  EXPECT_EQ(rig.row(22).substr(0, 4), "last");
  EXPECT_EQ(rig.row(25).substr(0, 6), "status");
  EXPECT_EQ(cursor(rig.console).row, 24);
  EXPECT_EQ(rig.console.model().scrollCount(), 2u);
}

// Tab stops are at columns 1, 9, 17 and so on. From column 3 a tab goes to 9, but after six
// letters the cursor already stands on 9, so the tab moves on to 17.
TEST(ScreenModel, ControlCharacters) {
  struct Case {
    const char* text;
    int row, column;  // cursor afterwards, from row 5 column 3
    const char* name;
  } cases[] = {
      {"\t", 5, 9, "tab to the next column 8k+1"},
      {"abcdef\t", 5, 17, "tab past a stop"},
      {"\n", 6, 1, "line feed ends the line"},
      {"\r", 6, 1, "carriage return ends the line"},
      {"\x0b", 1, 1, "11 homes the cursor"},
      {"\x1c", 5, 4, "28 right"},
      {"\x1d", 5, 2, "29 left"},
      {"\x1e", 4, 3, "30 up"},
      {"\x1f", 6, 3, "31 down"},
  };
  for (const auto& c : cases) {
    ConsoleRig rig;
    rig.console.placeCursor(5, 3);
    rig.console.print(c.text);
    EXPECT_EQ(cursor(rig.console).row, c.row) << c.name;
    EXPECT_EQ(cursor(rig.console).column, c.column) << c.name;
  }
}

TEST(ScreenModel, BellClearAndGlyphControls) {
  ConsoleRig rig;
  rig.console.placeCursor(25, 1);
  rig.console.print("keep");
  rig.console.placeCursor(3, 1);
  // The bell sounds without taking a cell, so the glyph of 8 lands in column 2 and that of 26 in
  // column 3.
  rig.console.print("x\a\x08\x1a");
  EXPECT_EQ(rig.keys.beeps, 1);
  EXPECT_EQ(rig.console.model().at(3, 2).ch, 8) << "8 shows its glyph";
  EXPECT_EQ(rig.console.model().at(3, 3).ch, 26) << "26 shows its glyph";
  // Character 12 clears the text rows and homes the cursor but spares row 25.
  rig.console.print("\x0c");
  EXPECT_EQ(rig.row(3).substr(0, 3), "   ");
  EXPECT_EQ(rig.row(25).substr(0, 4), "keep");
  EXPECT_EQ(cursor(rig.console).row, 1);
}

TEST(Console, NumbersAndBlanks) {
  // A number has a blank in place of a plus sign and one blank behind it, so 12 takes four cells.
  EXPECT_EQ(con::Console::formatNumber(12), " 12 ");
  EXPECT_EQ(con::Console::formatNumber(-3), "-3 ");
  EXPECT_EQ(con::Console::formatNumber(0), " 0 ");
  ConsoleRig rig;
  rig.console.placeCursor(2, 1);
  rig.console.printBlanks(80);
  EXPECT_EQ(cursor(rig.console).column, 1) << "80 blanks give none";
  // The count is taken modulo 80: 83 gives 3 blanks and moves the cursor from column 1 to 4.
  rig.console.printBlanks(83);
  EXPECT_EQ(cursor(rig.console).column, 4);
  rig.console.placeCursor(2, 78);
  rig.console.printNumber(1234);  // " 1234 " does not fit in 3 cells
  EXPECT_EQ(rig.row(3).substr(0, 6), " 1234 ");
}

// Outer blanks are dropped and quotes protect a comma. A comma outside quotes, or text after the
// closing quote, refuses the whole line and asks again, so only the later answer is returned.
TEST(Console, AskItems) {
  struct Case {
    const char* typed;
    const char* item;
    int redos;
  } cases[] = {
      {"   hello\r", "hello", 0},       {"\"a, b\" \r", "a, b", 0},
      {"word   \r", "word", 0},         {"\r", "", 0},
      {"one,two\rthree\r", "three", 1}, {"\"q\" x\rok\r", "ok", 1},
      {"ab\x08x\r", "ax", 0},
  };
  for (const auto& c : cases) {
    ConsoleRig rig;
    rig.keys.type(c.typed);
    EXPECT_EQ(rig.console.askString("Name"), c.item) << c.typed;
    int redos = 0;
    for (int r = 1; r <= 25; ++r) redos += rig.row(r).rfind("Redo from start", 0) == 0;
    EXPECT_EQ(redos, c.redos) << c.typed;
  }
}

TEST(Console, AskShowsPromptQuestionMarkAndEcho) {
  ConsoleRig rig;
  rig.keys.type("1,2\r7\r");
  rig.console.placeCursor(1, 1);
  EXPECT_EQ(rig.console.askNumber("Skip"), 7);
  // The refused line stays on the screen, with the complaint below it and the prompt repeated on
  // row 3.
  EXPECT_EQ(rig.row(1).substr(0, 10), "Skip? 1,2 ");
  EXPECT_EQ(rig.row(2).substr(0, 16), "Redo from start ");
  EXPECT_EQ(rig.row(3).substr(0, 8), "Skip? 7 ");
  EXPECT_EQ(cursor(rig.console).row, 4);
}

// Values must fit 16 signed bits, from -32768 to 32767. An empty line counts as 0 and 2.6 rounds
// to 3. 40000 prints Overflow as well as the usual complaint, which puts its new prompt one row
// lower than after abc.
TEST(Console, AskNumbers) {
  struct Case {
    const char* typed;
    int value;
    // Rows 2 to 5 after a prompt on row 1: the complaints and the prompt again.
    const char* below[4];
  } cases[] = {
      {"12\r", 12, {"", "", "", ""}},
      {"  -5 \r", -5, {"", "", "", ""}},
      {"\r", 0, {"", "", "", ""}},
      {"32767\r", 32767, {"", "", "", ""}},
      {"-32768\r", -32768, {"", "", "", ""}},
      {"40000\r3\r", 3, {"Overflow", "Redo from start", "? 3", ""}},
      {"abc\r4\r", 4, {"Redo from start", "? 4", "", ""}},
      {"3,4\r5\r", 5, {"Redo from start", "? 5", "", ""}},
      {"2.6\r", 3, {"", "", "", ""}},
  };
  for (const auto& c : cases) {
    ConsoleRig rig;
    rig.keys.type(c.typed);
    EXPECT_EQ(rig.console.askNumber(""), c.value) << c.typed;
    for (int i = 0; i < 4; ++i) {
      std::string text = c.below[i];
      // The expected text is padded to the full 80 columns, so anything stray on the row fails,
      // and an empty entry demands a blank row.
      EXPECT_EQ(rig.row(2 + i), text + std::string(80 - text.size(), ' '))
          << c.typed << " row " << 2 + i;
    }
  }
}

TEST(Console, ReadLineTakesTheLineVerbatim) {
  ConsoleRig rig;
  // Blanks, the comma and the quotes all survive here, whereas askString would trim or refuse such
  // a line.
  rig.keys.type("  a, b \"c\" \r");
  rig.console.setColours(30, 0);
  rig.console.placeCursor(4, 60);
  EXPECT_EQ(rig.console.readLine(" Return:"), "  a, b \"c\" ");
  // The prompt's eight characters fill columns 60 to 67, so the echo starts at 68 with two blanks
  // and the letter a is at 70.
  EXPECT_EQ(rig.console.model().at(4, 68).ch, ' ');
  EXPECT_EQ(rig.console.model().at(4, 70).ch, 'a');
  EXPECT_EQ(rig.console.model().at(4, 70).fg, 30) << "echo takes the current colours";
}

TEST(Console, BackspaceAcrossARowAndTheBreak) {
  ConsoleRig rig;
  rig.console.placeCursor(10, 79);
  // The letters take columns 79 and 80 and then column 1 of row 11, so erasing must step back
  // across the row end. The fourth backspace finds nothing left to erase, and z lands where a was.
  rig.keys.type("abc\x08\x08\x08\x08z\r");
  EXPECT_EQ(rig.console.readLine(""), "z");
  EXPECT_EQ(rig.console.model().at(10, 79).ch, 'z');
  EXPECT_EQ(rig.console.model().at(11, 1).ch, ' ');
  rig.keys.type("ab").pressBreak();
  // A break leaves the input by exception, so the ab typed before it is not returned.
  EXPECT_THROW(rig.console.readLine(""), con::BreakRequested);
}

TEST(Console, PauseSleepsTwoHundredFiftyMicrosecondsAStep) {
  ConsoleRig rig;
  auto start = rig.clock.now();
  // 60 steps of 250 microseconds make 15000. Zero and negative counts add neither time nor steps.
  rig.console.pause(60);
  rig.console.pause(0);
  rig.console.pause(-5);
  EXPECT_EQ(rig.console.pauseStepsTaken(), 60);
  EXPECT_EQ(rig.clock.now() - start, std::chrono::microseconds(15000));
}

}  // namespace
