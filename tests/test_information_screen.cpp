// The information screen of both programs: its rows, and the converter and index program it starts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "support/cadent_run.h"
#include "support/cadentlp_run.h"

using testing_support::CadentRun;
using testing_support::LpRun;

namespace {

// COMSPEC set for one test and put back afterwards.
class ScopedComspec {
 public:
  // The old value is copied into a string before setenv runs, since the pointer from getenv may no
  // longer be valid once the variable changes.
  explicit ScopedComspec(const std::string& interpreter) {
    if (const char* saved = std::getenv("COMSPEC")) previous_ = saved;
    setenv("COMSPEC", interpreter.c_str(), 1);
  }
  ~ScopedComspec() {
    if (previous_)
      setenv("COMSPEC", previous_->c_str(), 1);
    else
      unsetenv("COMSPEC");
  }

 private:
  // Empty means that COMSPEC was not set at all, which differs from being set to an empty text;
  // the destructor then removes the variable instead of setting it.
  std::optional<std::string> previous_;
};

// The two lines that name a facsimile edition: their fixed parts and their lengths.
void expectEditionLines(const std::string& first, const std::string& second) {
  // With a start position of 0, rfind can match at the very beginning only, so this is a test for
  // a prefix.
  EXPECT_EQ(first.rfind(" of the 1623 Folio, one being ", 0), 0u) << first;
  EXPECT_EQ(first.find_last_not_of(' '), 64u) << "65 characters: " << first;
  EXPECT_EQ(second.find_last_not_of(' '), 72u) << "73 characters: " << second;
  // The fixed part fills positions 48 to 72, 48 + 25 = 73, so it ends exactly where the line ends.
  EXPECT_EQ(second.substr(48, 25), "1954 and later printings.") << second;
}

TEST(InformationScreen, RowByRowWithRows8And9InRed) {
  CadentRun r;
  r.keys.type("m");
  r.run();
  testing_support::expectGolden(r.console.model(), "info_cadent");
  EXPECT_EQ(r.row(1), std::string(80, ' '));
  EXPECT_EQ(r.row(2).substr(0, 76),
            "     In order to prepare a file for use with this program, do the following:");
  EXPECT_EQ(r.row(23).substr(0, 62),
            " (To select B, the file SEEKER.EXE must be on this directory.)");
  for (int row = 1; row <= 24; ++row) {
    // Background 4 is red and 1 is blue; the text is yellow, 14, on both.
    bool red = row == 8 || row == 9;
    EXPECT_EQ(r.cell(row, 10).bg, red ? 4 : 1) << row;
    EXPECT_EQ(r.cell(row, 10).fg, 14) << row;
  }
  EXPECT_EQ(r.console.cursorRow(), 24);
  EXPECT_EQ(r.console.cursorColumn(), 1);
  // The right-hand parts of the author and street lines start at column 52.
  EXPECT_NE(r.row(17)[51], ' ');
  // Row strings count from 0 and screen columns from 1, so index 51 is column 52 and index 50 is
  // the blank just before it.
  EXPECT_EQ(r.row(17)[50], ' ');
  EXPECT_NE(r.row(18)[51], ' ');
  expectEditionLines(r.row(12), r.row(13));
}

TEST(InformationScreen, XOpensTheMenuBelowTheText) {
  CadentRun r;
  r.keys.type("mx");
  r.run();
  int menu = r.rowStarting("If you made (or read) a diskfile");
  EXPECT_EQ(menu, 22) << "the menu scrolled the text up";
  // The row helpers count from 1 and give 0 for a text that is not on the screen, so a result
  // above 0 means that it was found.
  EXPECT_GT(r.rowStarting(" To run TEXTPREP program hit A"), 0);
}

TEST(InformationScreen, EveryOtherKeyGoesToTheModeChoiceOnAClearedScreen) {
  const con::Key keys[] = {con::charKey('\r'), con::charKey('\x1b'),
                           con::extendedKey(con::scan::F1), con::charKey('q')};
  // The keys cover Enter, Escape, an extended key and a plain letter. Each gets a fresh run, so
  // that no screen left by one key can satisfy the checks of the next. The code is printed as an
  // int, because a byte would print as a character; F1 shows as 0 there.
  for (con::Key key : keys) {
    CadentRun r;
    r.keys.type("m").press(key);
    r.run();
    EXPECT_EQ(r.rowHolding("In order to prepare"), 0) << int(key.code);
    EXPECT_EQ(r.rowHolding("To read a disk file, enter D:"), 2) << int(key.code);
  }
}

TEST(InformationScreen, AStartsTheConverter) {
  CadentRun r;
  r.keys.type("ma");
  r.run();
  EXPECT_GT(r.rowStarting("This file will convert an ASCII file"), 0);
  EXPECT_GT(r.rowStarting("to a file readable by CADENT.EXE."), 0);
}

// B hands "SEEKER" to the interpreter named by COMSPEC, which finds the
// program beside the running one; start-up and the title screen follow.
TEST(InformationScreen, BRunsTheIndexProgramThenTheTitleScreen) {
  // The interpreter is a small shell script that only writes its arguments to a log, so the test
  // sees the command without needing a real index program.
  CadentRun r;
  auto log = r.folder / "interpreter.log";
  auto interpreter = r.folder / "interpreter";
  // The unnamed stream is closed at the end of this statement, so the script is complete on disk
  // before it is made executable and run.
  std::ofstream(interpreter) << "#!/bin/sh\necho \"$@\" > '" << log.string() << "'\n";
  std::filesystem::permissions(interpreter, std::filesystem::perms::owner_all);
  {
    ScopedComspec comspec(interpreter.string());
    // The first M opens the information screen, B starts the index program, and the second M is
    // answered by the title screen that follows.
    r.keys.type("mbm");
    r.run();
  }
  // The keyboard is given up once for the child program and taken back once; a missing resume
  // would leave the later M unread by the rules of this check.
  EXPECT_EQ(r.keys.suspends, 1);
  EXPECT_EQ(r.keys.resumes, 1);
  std::string args = r.folder.read("interpreter.log");
  EXPECT_EQ(args.rfind("-c ", 0), 0u) << args;
  EXPECT_NE(args.find("seeker"), std::string::npos) << args;
  EXPECT_GT(r.rowStarting("     In order to prepare a file"), 0) << "M at the title screen again";
}

// The return of the index program goes to start-up and resets nothing.
TEST(InformationScreen, TheIndexProgramKeepsEveryValue) {
  testing_support::ConsoleRig rig;
  testing_support::ScratchFolder folder;
  dev::Disk disk{folder.path()};
  // The program /bin/true ignores its arguments and succeeds at once, so both calls return without
  // starting anything else.
  ScopedComspec comspec("/bin/true");
  cadent::Program p{rig.console, disk, {}};
  p.values.fileName = "ABC";
  p.values.letters.append('Q');
  p.values.menuAnswer = "B";
  dev::MemoryPrinter paper;
  cadentlp::Program lp{rig.console, disk, paper, {}};
  lp.values.fileName = "LPFILE";
  lp.values.letters.append('R');
  // The state functions are called directly, not through a run, so the values compared below can
  // have been changed only by them.
  EXPECT_EQ(cadent::indexProgram(p), cadent::State::StartUp);
  EXPECT_EQ(cadentlp::indexProgram(lp), cadentlp::State::StartUp);
  EXPECT_EQ(p.values.fileName, "ABC");
  EXPECT_EQ(core::buildFromSlots(p.values.letters), "Q");
  EXPECT_EQ(p.values.menuAnswer, "B");
  EXPECT_EQ(lp.values.fileName, "LPFILE");
  EXPECT_EQ(core::buildFromSlots(lp.values.letters), "R");
}

TEST(PrinterInformationScreen, ItsDifferencesAndEscapeToTheMenu) {
  LpRun r;
  r.keys.type("m");
  r.run();
  testing_support::expectGolden(r.console.model(), "info_cadentlp");
  EXPECT_EQ(r.row(5).substr(0, 70),
            "3. Remove quotation marks AND commas. File may be upper or lower case.");
  // In the other program rows 8 and 9 are red. Here the same text stands one row higher after the
  // scroll, so rows 7 and 8 are the ones to check.
  EXPECT_EQ(r.cell(7, 10).bg, 1) << "the reliability rows, scrolled up one row, are blue";
  EXPECT_EQ(r.cell(8, 10).bg, 1);
  expectEditionLines(r.row(11), r.row(12));
  EXPECT_EQ(r.rowStarting("                            Good hunting."), 17) << "after the scroll";
  EXPECT_EQ(r.rowStarting(" Version 2.0 9/3/92"), 18);
  EXPECT_NE(r.row(18)[51], ' ');
  EXPECT_EQ(r.rowStarting(" (To select B"), 23);
  EXPECT_EQ(r.console.cursorRow(), 24);

  // Escape and X trade places between the programs: here Escape opens the menu and X moves on,
  // while in the other program X opens the menu and Escape moves on.
  LpRun escape;
  escape.keys.type("m\x1b");
  escape.run();
  EXPECT_GT(escape.rowStarting("If you made (or read) a diskfile"), 0);

  LpRun x;
  x.keys.type("mx");
  x.run();
  EXPECT_GT(x.rowHolding("This program prints out your entries"), 0) << "X is no choice here";
}

}  // namespace
