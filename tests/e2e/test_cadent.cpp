// CADENT end to end in a real terminal (tmux, 80 x 25): its screens with their
// colours, whole runs by the keys a user presses, and every way out.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cctype>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "tmux_session.h"

namespace {

namespace fs = std::filesystem;
using e2e::SessionOptions;
using e2e::shellQuote;
using e2e::TmuxSession;

// Drives the cadent program inside a tmux pane and judges it by what a user would meet: the
// screen, the exit status, the files left behind and the shell's terminal modes. A pane capture
// becomes cells in parseCells(), which screenDiff() holds against expected rows, and showsRows()
// waits for the two to agree. For runs by key, play() sends a step and waits for its text before
// the next, so that keys do not get ahead of the program. A Cadent object owns both the pane and
// the temporary folder of one run.
const std::string kCadent = std::string(CADENT_BIN_DIR) + "/cadent";
const std::string kNotice = "Please enlarge the terminal to at least 80 columns and 25 rows.";

// ---------------------------------------------------------------------------
// Reading the pane cell by cell.

struct Cell {
  std::string ch;  // its UTF-8 bytes
  int fg = -1;     // PC colour, + 16 when blinking; -1 the terminal's default
  int bg = -1;
};

// The rows of a capture with SGR sequences (TERM=screen: bright is bold).
std::vector<std::vector<Cell>> parseCells(const std::string& capture) {
  // SGR 33 picks kPc[3], which is 6, and bold lifts that to 14 when the cell is made.
  static constexpr int kPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};  // ANSI colour order to the PC's
  std::vector<std::vector<Cell>> rows(1);
  // Colours and attributes live outside the loop and a newline leaves them alone, since a sequence
  // holds until another changes it, across rows too.
  int fg = -1, bg = -1;
  bool bold = false, blink = false;
  for (std::size_t i = 0; i < capture.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(capture[i]);
    if (c == '\n') {
      rows.emplace_back();
    } else if (c == 0x1b && capture.compare(i, 2, "\x1b[") == 0) {
      // Sequences that end in a letter other than m are stepped over without effect.
      const std::size_t end = capture.find_first_of("ABCDHJKm", i + 2);
      std::vector<int> ps;
      std::istringstream params(capture.substr(i + 2, end - i - 2));
      // An empty parameter counts as 0, and so does an empty list, so ESC [ m resets just as ESC [
      // 0 m does.
      for (std::string p; std::getline(params, p, ';');) ps.push_back(p.empty() ? 0 : std::stoi(p));
      if (ps.empty()) ps.push_back(0);
      for (std::size_t k = 0; capture[end] == 'm' && k < ps.size(); ++k) {
        const int p = ps[k];
        if (p == 0)
          fg = bg = -1, bold = blink = false;
        else if (p == 1 || p == 22)
          bold = p == 1;
        else if (p == 5 || p == 25)
          blink = p == 5;
        else if (p >= 30 && p <= 37)
          fg = kPc[p - 30];
        else if (p >= 40 && p <= 47)
          bg = kPc[p - 40];
        else if (p >= 90 && p <= 97)
          fg = 8 + kPc[p - 90];
        else if (p >= 100 && p <= 107)
          bg = 8 + kPc[p - 100];
        else if (p == 39 || p == 49)
          (p == 39 ? fg : bg) = -1;
      }
      // i stops on the final letter, and the loop's own step moves past it.
      i = end;
    } else if ((c & 0xC0) == 0x80 && !rows.back().empty()) {
      // A UTF-8 continuation byte joins the cell before it, so the three bytes of an arrow fill
      // one column and the column count stays true.
      rows.back().back().ch += static_cast<char>(c);
    } else {
      int f = fg;
      // Bold and blink are applied here, not where they are parsed, because they may come before
      // or after the colour they affect. Bold raises only 0 to 7, so colours from SGR 90 to 97 are
      // not raised twice; bold white that blinks is 7 + 8 + 16 = 31. The default colour stays -1.
      if (f >= 0 && f < 8 && bold) f += 8;
      if (f >= 0 && blink) f += 16;
      rows.back().push_back({std::string(1, static_cast<char>(c)), f, bg});
    }
  }
  return rows;
}

using Colours = std::vector<std::pair<int, int>>;  // fg, bg of columns 1 to 80

// "1-2 14/1 3-32 0/7 ..." to one pair per column, and back.
Colours expand(const std::string& runs) {
  Colours columns;
  std::istringstream in(runs);
  for (std::string span, colour; in >> span >> colour;) {
    // stoi stops at the dash, so 33-45 gives 33 and then 45. Without a dash, find() gives npos,
    // npos + 1 wraps to 0 and the same number is read twice: 5 means 5 to 5.
    const int from = std::stoi(span), to = std::stoi(span.substr(span.find('-') + 1));
    const int fg = std::stoi(colour), bg = std::stoi(colour.substr(colour.find('/') + 1));
    // Columns are appended and not placed by number, so the spans must start at 1 and follow each
    // other without a gap.
    for (int c = from; c <= to; ++c) columns.emplace_back(fg, bg);
  }
  return columns;
}
// Neighbouring columns of one colour pair merge, so 1-2 14/1 3-5 14/1 comes back as 1-5 14/1. Two
// colourings therefore compare equal however their runs were cut.
std::string describe(const Colours& columns) {
  std::string runs;
  for (std::size_t from = 0, to; from < columns.size(); from = to) {
    for (to = from + 1; to < columns.size() && columns[to] == columns[from];) ++to;
    runs += (runs.empty() ? "" : " ") + std::to_string(from + 1) + "-" + std::to_string(to) + " " +
            std::to_string(columns[from].first) + "/" + std::to_string(columns[from].second);
  }
  return runs;
}

// One expected row: its text ('~' stands for any character, the rest of the
// 80 columns are blank) and, unless empty, its colours as runs.
struct Row {
  int row;
  std::string text;
  std::string colours;
};

// What differs between the pane (screen(true)) and the rows; empty when
// nothing does.  The foreground of a blank cell cannot be seen and is not
// compared.
std::string screenDiff(const std::string& capture, const std::vector<Row>& want) {
  const auto rows = parseCells(capture);
  std::string diff;
  for (const Row& w : want) {
    const std::vector<Cell> none;
    // A row beyond the capture is read as an empty one, which then fails on its width and is
    // reported like any other difference.
    const auto& got = w.row <= static_cast<int>(rows.size()) ? rows[w.row - 1] : none;
    // The min keeps 80 - size from wrapping round when a text is longer than the row. The pattern
    // has one byte a column, so a glyph of several bytes can be matched only by '~'.
    const std::string pattern =
        w.text + std::string(80 - std::min<std::size_t>(80, w.text.size()), ' ');
    std::string text;
    // A row must have exactly 80 cells, so a capture with its trailing blanks cut off fails even
    // where the text agrees.
    bool same = got.size() == 80;
    for (std::size_t c = 0; c < got.size(); ++c) {
      text += got[c].ch;
      if (c < 80 && pattern[c] != '~' && got[c].ch != std::string(1, pattern[c])) same = false;
    }
    if (!same)
      diff +=
          "row " + std::to_string(w.row) + "\n  got  |" + text + "|\n  want |" + pattern + "|\n";
    if (w.colours.empty()) continue;
    const Colours wanted = expand(w.colours);
    Colours seen;
    for (std::size_t c = 0; c < got.size(); ++c)
      seen.emplace_back(got[c].ch == " " && c < wanted.size() ? wanted[c].first : got[c].fg,
                        got[c].bg);
    if (describe(seen) != describe(wanted))
      diff += "row " + std::to_string(w.row) + " colours\n  got  " + describe(seen) + "\n  want " +
              describe(wanted) + "\n";
  }
  return diff;
}

// A screen dump of the model kept with the unit tests: rows "NN|text|" and
// colour lines "NN: runs".
std::vector<Row> golden(const std::string& name) {
  std::vector<Row> rows;
  // All 25 rows start blank, so a row the dump does not name must be blank on the pane. A dump
  // that cannot be opened gives 25 blank rows and no error; the caller has to check for that.
  for (int r = 1; r <= 25; ++r) rows.push_back({r, "", ""});
  std::ifstream in(std::string(CADENT_SOURCE_DIR) + "/tests/golden/" + name + ".txt");
  for (std::string line; std::getline(in, line);) {
    if (line.size() < 4 || !std::isdigit(static_cast<unsigned char>(line[0]))) continue;
    // at() throws for a row number outside 1 to 25; row 00 wraps to a huge index and is caught as
    // well.
    Row& row = rows.at(static_cast<std::size_t>(std::stoi(line.substr(0, 2)) - 1));
    if (line[2] == '|') row.text = line.substr(3, line.size() - 4);
    if (line[2] == ':') row.colours = line.substr(4);
  }
  return rows;
}

// Waits until the pane shows the rows; a failure shows what differs.
testing::AssertionResult showsRows(TmuxSession& tmux, const std::vector<Row>& rows) {
  if (tmux.waitForScreen([&](const std::string& s) { return screenDiff(s, rows).empty(); }))
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << screenDiff(tmux.lastScreen(), rows);
}

// ---------------------------------------------------------------------------
// The program in a pane of its own, working in a fresh folder.

struct TempRoot {
  // The program works one level down, in work, so that the pid file and other helpers in the root
  // never turn up in Cadent::files().
  TempRoot() {
    path = e2e::makeTempFolder("cadent-e2e");
    fs::create_directory(path / "work");
  }
  ~TempRoot() { fs::remove_all(path); }
  fs::path path;
};

struct Cadent {
  // `env` (NAME=value ...) is given to the program only; its pid goes to
  // root/pid.
  void start(const std::string& env = "", const SessionOptions& o = {},
             const std::string& program = kCadent) {
    // The shell writes its own pid and then exec puts the program in its place under the same pid,
    // so signals sent to it reach the program itself. The path comes in as $0, outside the quoted
    // script, which spares it a second quoting. Both /bin/sh and the builtin echo work under an
    // empty PATH.
    tmux.start("cd " + shellQuote(work().string()) + " && " + env +
                   " /bin/sh -c 'echo $$ >../pid; exec \"$0\"' " + shellQuote(program),
               o);
  }
  fs::path work() const { return root.path / "work"; }
  // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
  // before a later start().
  void put(const std::string& name, const std::string& bytes) const {
    std::ofstream(work() / name, std::ios::binary) << bytes;
  }
  // The working folder's files by name, with their bytes.
  std::map<std::string, std::string> files() const {
    std::map<std::string, std::string> all;
    for (const auto& e : fs::directory_iterator(work())) {
      std::ifstream in(e.path(), std::ios::binary);
      all[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return all;
  }
  // Gives 0 when the file is absent or holds no number.
  pid_t pid() const {
    std::ifstream in(root.path / "pid");
    long pid = 0;
    in >> pid;
    return static_cast<pid_t>(pid);
  }

  TempRoot root;
  TmuxSession tmux;  // ends before its folder goes
};

// One step of a run: text typed literally, then keys by tmux's names, then
// the text that must be on the pane before the next step.
struct Step {
  // An empty type or press sends nothing; with both empty the step only waits, which lets one key
  // be followed by two awaited texts.
  std::string type, press, until;
};

testing::AssertionResult play(TmuxSession& tmux, const std::vector<Step>& steps) {
  // The first text that fails to appear ends the run, so later keys never go to a screen they were
  // not meant for.
  for (const Step& s : steps) {
    if (!s.type.empty()) tmux.sendText(s.type);
    if (!s.press.empty()) tmux.sendKeys(s.press);
    if (!tmux.waitFor(s.until))
      return testing::AssertionFailure() << "after '" << s.type << "' " << s.press << " no\n"
                                         << s.until << "\nin\n"
                                         << tmux.lastScreen();
  }
  return testing::AssertionSuccess();
}

// The shell's modes that curses had turned off, when they are not back.
std::string modesNotRestored(TmuxSession& tmux) {
  const std::string modes = tmux.modes();
  std::string missing;
  // The blanks on both sides matter: stty shows a mode that is off as -echo, and echo is also the
  // start of echoe and echok. The result names the modes at fault, so comparing it with an empty
  // string prints them on failure.
  for (const char* mode : {"icanon", "echo", "isig", "icrnl", "ixon", "opost"})
    if (modes.find(std::string(" ") + mode + " ") == std::string::npos)
      missing += std::string(mode) + " ";
  return missing;
}

const std::string kTitleKey = " To begin, hit a key ";
const std::string kModeChoice = "Or, to enter letters WITH OPTION TO MAKE A DISK FILE, hit Return:";
const std::string kMenuEnd = "                       To quit enter X, or to start over enter S.?\n";
const std::string kAreYouSure = "Are you sure?...............Enter N to stop  ?\n";

// ---------------------------------------------------------------------------
// Screens

TEST(CadentScreens, TitleScreenRowByRowWithItsColours) {
  const auto title = golden("spine_title");
  // Stops here if the dump gave blank rows, since the substr() calls below would throw on an empty
  // text.
  ASSERT_EQ(title[24].text.size(), 80u) << "golden dump not read";
  // Rows as the title table has them, not only as the dump does.
  EXPECT_EQ(title[1].text,
            std::string(21, ' ') + ">>>     This is CADENT.EXE    <<<" + std::string(26, ' '));
  EXPECT_EQ(title[24].text.substr(0, 2) + title[24].text.substr(78), "    ");
  // These are columns 3 to 64. 2 + 17 + 13 = 32 columns lie before the stars, which puts their 13
  // at 33 to 45, the span with colours of its own in the next check.
  EXPECT_EQ(title[24].text.substr(2, 17 + 13 + 13 + 19),
            " More info: hit M" + std::string(13, ' ') + " *    *    * " + std::string(19, ' '));
  EXPECT_EQ(title[24].colours, "1-2 14/1 3-32 0/7 33-45 31/4 46-78 0/7 79-80 14/1");
  Cadent run;
  run.start();
  EXPECT_TRUE(showsRows(run.tmux, title));
}

TEST(CadentScreens, ModeChoiceEchoesTheAnswerBlinkingFromColumn66) {
  Cadent run;
  run.start();
  ASSERT_TRUE(run.tmux.waitFor(kTitleKey)) << run.tmux.lastScreen();
  run.tmux.sendKeys("q");
  ASSERT_TRUE(run.tmux.waitFor(kModeChoice)) << run.tmux.lastScreen();
  run.tmux.sendText("ab");
  // The question is 65 characters long, so the echo ab stands in columns 66 and 67, in colour 30,
  // which is 14 + 16 for blinking.
  std::vector<Row> rows = {
      {1, "", "1-80 14/1"},
      {2, " .   .   .   .   .   .   .   .   .  To read a disk file, enter D:",
       "1-36 27/1 37-62 10/4 63-65 30/0 66-80 14/1"},
      {3, "", "1-80 14/1"},
      {4, kModeChoice + "ab", "1-57 10/4 58-67 30/0 68-80 14/1"},
  };
  // The rest of the pane is listed too, so anything left over from the title screen fails the
  // comparison.
  for (int r = 5; r <= 25; ++r) rows.push_back({r, "", "1-80 14/1"});
  EXPECT_TRUE(showsRows(run.tmux, rows));
  // tmux counts from 0: column 68 of row 4, just after the echo.
  EXPECT_EQ(run.tmux.cursor(), "67,3");
  // Anything but D is typing.
  run.tmux.sendKeys("Enter");
  EXPECT_TRUE(run.tmux.waitFor("Number of letters entered are:")) << run.tmux.lastScreen();
}

TEST(CadentScreens, SmallTerminalShowsTheNoticeThenTheTitleIntact) {
  Cadent run;
  SessionOptions o;
  // One row short of what the program asks for.
  o.height = 24;
  run.start("", o);
  ASSERT_TRUE(run.tmux.waitFor(kNotice)) << run.tmux.lastScreen();
  EXPECT_EQ(run.tmux.lastScreen().find("CADENT"), std::string::npos) << run.tmux.lastScreen();
  // No key is sent after the resize, so the title has to be drawn in answer to the new size alone.
  run.tmux.resize(80, 25);
  EXPECT_TRUE(showsRows(run.tmux, golden("spine_title")));
}

std::vector<Row> informationScreen() {
  const char* text[25] = {
      "",
      "     In order to prepare a file for use with this program, do the following:",
      "1. With your word processor SAVE your 'Wendlesmere' file as an ASCII file.",
      "2. Stage directions and the character's names (both in italics in the",
      "   original) should be erased. Using 'find and replace,' do the following:",
      "3. Remove quotation marks AND commas. Put ONE quotation mark AT THE BEGINNING.",
      "4. Save the result as an ASCII file. This can then be processed by TEXTPREP.",
      "     In contemporary editions the printing of the INITIAL capital letters ",
      " has usually been accurately preserved, and these may be taken as reliable.",
      "     However the spelling in most Wendlesmere texts has been modernized,",
      " so the results may be doubtful.  There are several facsimile editions",
      "",  // 12, 13, 17 to 19 below
      "",
      " There are also facsimiles of the early quarto editions of the plays and",
      " poems. With these you can check your own copy; most good libraries",
      " have them, and a Xerox machine.",
      "",
      "",
      "",
      "",
      " To run TEXTPREP program hit A, otherwise hit return.",
      " To view an index of occurrences of Velso's name, hit B, otherwise hit return.",
      " (To select B, the file SEEKER.EXE must be on this directory.)",
      "",
      ""};
  std::vector<Row> rows;
  // Rows count from 1 but the arrays from 0, so rows[11] below is row 12.
  for (int r = 1; r <= 25; ++r) rows.push_back({r, text[r - 1], "1-80 14/1"});
  // The edition, the credits: the program's own words in their widths.
  rows[11].text = " of the 1623 Folio, one being " + std::string(65 - 30, '~');
  rows[12].text = std::string(73 - 25, '~') + "1954 and later printings.";
  rows[16].text =
      "                            Good hunting." + std::string(10, ' ') + std::string(10, '~');
  rows[17].text = " Version 2.4, 3/26/92" + std::string(30, ' ') + std::string(10, '~');
  rows[18].text = std::string(18, ' ') + std::string(14, '~');
  for (int r : {8, 9}) {
    const std::size_t n = rows[r - 1].text.size();
    // The red background ends with the text, at a column taken from its length. The trailing blank
    // of row 8 is part of that length, and trimming it would move the colour's edge.
    rows[r - 1].colours = "1-" + std::to_string(n) + " 14/4 " + std::to_string(n + 1) + "-80 14/1";
  }
  return rows;
}

TEST(CadentScreens, InformationScreenThenSeekerFromTheWorkingFolderThenTheTitle) {
  Cadent run;
  // This script plays SEEKER: it notes its argument count in the current folder, which shows where
  // it was run, then holds the pane until Enter.
  run.put("SEEKER",
          "#!/bin/sh\necho \"$#\" >seeker.ran\necho 'SEEKER here, hit Enter'\nread answer\n");
  // A file made by put() is not executable, and the script could not be started without this.
  fs::permissions(run.work() / "SEEKER", fs::perms::owner_all);
  run.start();
  ASSERT_TRUE(run.tmux.waitFor(kTitleKey)) << run.tmux.lastScreen();
  run.tmux.sendKeys("M");
  ASSERT_TRUE(showsRows(run.tmux, informationScreen()));
  EXPECT_EQ(run.tmux.cursor(), "0,23");

  run.tmux.sendKeys("b");
  ASSERT_TRUE(run.tmux.waitFor("SEEKER here, hit Enter")) << run.tmux.lastScreen();
  EXPECT_EQ(run.files()["seeker.ran"], "0\n");  // ran here, with no arguments
  run.tmux.sendKeys("Enter");
  EXPECT_TRUE(showsRows(run.tmux, golden("spine_title")));
  // A small m after the capital M above: either case opens the screen, and the keyboard still
  // answers after the child program has used the terminal.
  run.tmux.sendKeys("m");
  EXPECT_TRUE(run.tmux.waitFor(" To run TEXTPREP program hit A")) << run.tmux.lastScreen();
}

TEST(CadentScreens, NoSeekerAnywhereLeavesTheShellsMessageReadable) {
  Cadent run;
  // A copy with nothing beside it, an empty PATH: no SEEKER to be found.
  fs::create_directory(run.root.path / "bin");
  fs::create_directory(run.root.path / "empty");
  const fs::path copy = run.root.path / "bin" / "cadent";
  // Running a copy in a folder of its own keeps a SEEKER built next to the real program from being
  // found. copy_file() carries the execute permission over.
  fs::copy_file(kCadent, copy);
  run.start("PATH=" + shellQuote((run.root.path / "empty").string()) + " COMSPEC=/bin/sh", {},
            copy.string());
  ASSERT_TRUE(run.tmux.waitFor(kTitleKey)) << run.tmux.lastScreen();
  run.tmux.sendKeys("m");
  ASSERT_TRUE(run.tmux.waitFor(" (To select B, the file SEEKER.EXE")) << run.tmux.lastScreen();
  run.tmux.sendKeys("B");
  ASSERT_TRUE(run.tmux.waitFor("Press a key to return.")) << run.tmux.lastScreen();
  EXPECT_NE(run.tmux.lastScreen().find("not found"), std::string::npos) << run.tmux.lastScreen();
  // The title names CADENT.EXE, so its absence shows that the message is still up and waits for
  // the key.
  EXPECT_EQ(run.tmux.lastScreen().find("CADENT.EXE"), std::string::npos) << run.tmux.lastScreen();
  run.tmux.sendKeys("z");
  EXPECT_TRUE(showsRows(run.tmux, golden("spine_title")));
}

// ---------------------------------------------------------------------------
// Whole runs

TEST(CadentRuns, TypicalRunKeyByKey) {
  Cadent run;
  run.start();
  ASSERT_TRUE(run.tmux.waitFor(kTitleKey)) << run.tmux.lastScreen();
  ASSERT_TRUE(
      play(run.tmux,
           {
               {"", "a", kModeChoice},
               {"", "Enter", "(Hit Escape to abort)"},
               {"SECRETMESSAG", "", "\n\xe2\x86\x92SECRETMESSAG\n"},
               {"", "Enter", "To make a disk file enter M\n\nOtherwise hit return      ?\n"},
               {"", "Enter", "To reverse ciphertext hit D otherwise hit a key for each series.\n"},
               {"", "n", "\nTo read from 2 to 10 skips, enter C, or hit a key.\n"},
           }));
  // The readout's start, and the status line on row 25.
  const std::string screen = run.tmux.screen();
  // Row 1 is 80 characters with its newline at index 80, so the match there puts the heading at
  // the start of row 2.
  EXPECT_EQ(screen.find("\nCiphertext is:"), 80u) << screen;
  // Each letter moves four places in the 21-letter alphabet: E, the 5th, becomes I, the 9th, and
  // S, the 18th, wraps from 22 to A.
  EXPECT_NE(
      run.tmux.lastScreen().find("\nCiphertext is:\nS E C R E T M E S S A G  12 Letters entered.\n"
                                 "Plaintext, +4 is:\nA I G Y I B Q I A A E L\n"),
      std::string::npos)
      << run.tmux.lastScreen();
  // A row takes 81 bytes with its newline, so row 25 starts at 24 * 81, and 28 + 14 + 38 fills its
  // 80 columns. The sum counts bytes and holds only while the rows above have no wider glyphs.
  EXPECT_EQ(screen.substr(24 * 81, 80),
            std::string(28, ' ') + " Hit X to exit" + std::string(38, ' '))
      << screen;

  // Skip 3 over AIGYIBQIAAEL: series 1 takes letters 1, 4, 7 and 10, which are a y q a; series 2
  // starts at letter 2 and series 3 at letter 3.
  ASSERT_TRUE(play(
      run.tmux,
      {
          {"", "n", "E L\n Enter a number from 2 to 10 to select skip or 1 to exit?\n"},
          {"3", "Enter", "\nThird (1):\na y q a\n"},
          {"", "a", "\nThird (2):\ni i i e\n"},
          {"", "a", "\nThird (3):\ng b a l\n"},
          {"", "a",
           "\ng b a l\n\n\nIf you made (or read) a diskfile and wish to read it again, hit R.\n"
           "    To run letters entered again, reverse or make diskfile, hit A.\n" +
               kMenuEnd},
          {"X", "Enter", kAreYouSure},
          {"y", "Enter", "CADENT.EXE terminated."},
      }));
  EXPECT_EQ(run.tmux.exitStatus(), 0) << run.tmux.lastScreen();
  EXPECT_NE(run.tmux.lastScreen().find(
                "\nS E C R E T M E S S A G (Last 12 letters)\n\nCADENT.EXE terminated.\n"),
            std::string::npos)
      << run.tmux.lastScreen();
  EXPECT_EQ(modesNotRestored(run.tmux), "");
}

// From start-up to the entry editor holding the letters ABC.
void typeABCInTheEditor(Cadent& run) {
  // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
  // as well.
  run.start();
  ASSERT_TRUE(run.tmux.waitFor(kTitleKey)) << run.tmux.lastScreen();
  // The literal is split after \x92 because a hex escape takes in every hex digit that follows,
  // and A, B and C are hex digits.
  ASSERT_TRUE(play(run.tmux, {
                                 {"", "a", kModeChoice},
                                 {"", "Enter", "(Hit Escape to abort)"},
                                 {"ABC", "",
                                  "\n\xe2\x86\x92"
                                  "ABC\n"},
                             }));
}

TEST(CadentRuns, LettersTypedWhileTheTerminalIsTooSmallAreDropped) {
  Cadent run;
  ASSERT_NO_FATAL_FAILURE(typeABCInTheEditor(run));
  run.tmux.resize(70, 25);
  // Cut to the pane's 70 columns, the most one row could show; the notice has 63 characters and
  // stays whole.
  ASSERT_TRUE(run.tmux.waitFor(kNotice.substr(0, 70))) << run.tmux.lastScreen();
  run.tmux.sendText("DEF");
  run.tmux.resize(80, 25);
  // Both conditions are needed: the notice has to be gone and the editor's letters back before the
  // next key counts.
  ASSERT_TRUE(run.tmux.waitUntil([](const std::string& s) {
    return s.find("Please enlarge") == std::string::npos && s.find("ABC") != std::string::npos;
  })) << run.tmux.lastScreen();
  // Typed blind: the editor takes the first letter typed once the screen is back.
  ASSERT_TRUE(play(run.tmux, {
                                 {"G", "",
                                  "\n\xe2\x86\x92"
                                  "ABCG\n"},
                                 {"", "Enter", "Otherwise hit return      ?\n"},
                             }));
  // A blind D kept in the type-ahead would show up here as the answer to the next question.
  EXPECT_EQ(run.tmux.lastScreen().find("? D"), std::string::npos) << run.tmux.lastScreen();
}

TEST(CadentRuns, BackspaceLeavesTheCursorOnTheBlankedCell) {
  Cadent run;
  ASSERT_NO_FATAL_FAILURE(typeABCInTheEditor(run));
  // A key long after the last screen update, as a typist presses it.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_TRUE(play(run.tmux, {{"", "BSpace",
                               "\n\xe2\x86\x92"
                               "AB\n"}}));
  // On C's cell, row 3, column 4 (counted from 0: 3,2).
  EXPECT_TRUE(run.tmux.waitUntil([&](const std::string&) { return run.tmux.cursor() == "3,2"; }))
      << run.tmux.cursor();
}

TEST(CadentRuns, ReadAFileThenQuitAndRenameIt) {
  Cadent run;
  // The name is in capitals on disk but typed in small letters below, so the run also shows that
  // case does not matter in finding it.
  run.put("CIPHER", "ABCDEFG\r\n");
  run.start();
  ASSERT_TRUE(run.tmux.waitFor(kTitleKey)) << run.tmux.lastScreen();
  // F becomes K in the plaintext, not J, which the alphabet lacks.
  ASSERT_TRUE(play(
      run.tmux, {
                    {"", "a", kModeChoice},
                    {"D", "Enter", "\nCIPHER\n"},
                    {"", "", "Enter name of file to read ?\n"},
                    {"cipher", "Enter", "To reverse ciphertext enter D, otherwise hit Return  ?\n"},
                    {"", "Enter",
                     "Ciphertext is:\nA B C D E F G  7 letters.\nPlaintext, +4 is:\nE F G H I K L\n"
                     "To read from 2 to 10 skips, enter C, or hit a key.\n"},
                }));
  EXPECT_NE(run.tmux.lastScreen().find(
                "\n Pause-Break to stop scrolling, X to exit. Diskfile is cipher\n"),
            std::string::npos)
      << run.tmux.lastScreen();
  ASSERT_TRUE(play(
      run.tmux,
      {
          // Read from disk: no line offering A.
          {"", "x",
           "\nIf you made (or read) a diskfile and wish to read it again, hit R.\n" + kMenuEnd},
          {"X", "Enter", kAreYouSure},
          {"y", "Enter",
           "\nLast file made or read was cipher\n\n"
           "To erase the file -cipher- hit X, otherwise hit RETURN\n"},
          {"", "Enter", "\nTo rename the file -cipher- hit X, otherwise hit RETURN\n"},
          {"", "r", "\nEnter new name.\n"},
          {"newname", "Enter", "\nFile renamed newname\n\nCADENT.EXE terminated.\n"},
      }));
  EXPECT_EQ(run.tmux.exitStatus(), 0) << run.tmux.lastScreen();
  // The new name is typed small and stored in capitals. Comparing the whole map also shows that
  // CIPHER is gone, that no other file was made and that the CR LF survived.
  const std::map<std::string, std::string> renamed = {{"NEWNAME", "ABCDEFG\r\n"}};
  EXPECT_EQ(run.files(), renamed);
}

// ---------------------------------------------------------------------------
// Ways out

TEST(CadentEnds, BreakAndTerminationSignalsRestoreTheTerminal) {
  struct Case {
    int signal;  // 0: Ctrl+C typed
    int status;
  };
  // A process ended by a signal is reported as 128 plus its number; 130 is that sum for SIGINT,
  // which is 2.
  for (const Case& c : {Case{0, 130}, Case{SIGTERM, 128 + SIGTERM}, Case{SIGHUP, 128 + SIGHUP}}) {
    SCOPED_TRACE(c.signal);
    Cadent run;
    run.start();
    ASSERT_TRUE(run.tmux.waitFor(kTitleKey)) << run.tmux.lastScreen();
    if (c.signal == 0) {
      run.tmux.sendKeys("C-c");
    } else {
      // kill() with pid 0 would signal the test's own process group, so a pid that could not be
      // read must stop the test here.
      ASSERT_GT(run.pid(), 1);
      ASSERT_EQ(kill(run.pid(), c.signal), 0);
    }
    EXPECT_EQ(run.tmux.exitStatus(), c.status) << run.tmux.lastScreen();
    EXPECT_EQ(modesNotRestored(run.tmux), "");
  }
}

TEST(CadentEnds, StandardInputNotATerminalGivesOneLineAndStatus2) {
  TempRoot root;
  // In the command below 2>&1 comes before >/dev/null, so standard error goes to the captured
  // output and only standard output is thrown away. The other order would discard both.
  int status = -1;
  // Standard error only; standard output stays empty.
  const std::string err =
      e2e::runShell("cd " + shellQuote((root.path / "work").string()) + " && { " +
                        shellQuote(kCadent) + " </dev/null 2>&1 >/dev/null; }",
                    &status);
  EXPECT_EQ(status, 2);
  EXPECT_GT(err.size(), 1u);
  // The first newline is the last character, so there is exactly one line; the check before it
  // rules out a bare newline.
  EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
  // A second run with the streams the other way round, to show that nothing goes to standard
  // output.
  EXPECT_EQ(e2e::runShell("cd " + shellQuote((root.path / "work").string()) + " && { " +
                          shellQuote(kCadent) + " </dev/null 2>/dev/null; }"),
            "");
}

}  // namespace
