/*
 * Checks that dev::fatalReport ends an unfinished line, prints the text for the error number,
 * waits for a key and then leaves by throwing con::ProgramEnd with status 1, so it does not return
 * to its caller.
 */
#include <gtest/gtest.h>

#include "console/program_end.h"
#include "devices/fatal_report.h"
#include "support/rig.h"

namespace {

using testing_support::ConsoleRig;

std::string padded(std::string s) {
  s.resize(80, ' ');
  return s;
}

TEST(FatalReport, TextThenTheKeyThenStatusOne) {
  ConsoleRig rig;
  rig.console.print("Enter name of file to read ");
  rig.keys.type("x");
  const auto before = rig.clock.now();
  try {
    dev::fatalReport(rig.console, 58);
    FAIL() << "returned";
  } catch (const con::ProgramEnd& end) {
    EXPECT_EQ(end.status, 1);
  }
  EXPECT_EQ(rig.row(1), padded("Enter name of file to read"));
  EXPECT_EQ(rig.row(2), padded("File already exists"));
  EXPECT_EQ(rig.row(3), padded(""));
  EXPECT_EQ(rig.row(4), padded("Hit any key to return to system"));
  EXPECT_EQ(rig.console.cursorRow(), 5);
  EXPECT_EQ(rig.keys.keysLeft(), 0u);
  EXPECT_GE(rig.clock.now() - before, std::chrono::milliseconds(100));
}

TEST(FatalReport, WaitsForTheKey) {
  ConsoleRig rig;
  // With no key scripted, the wait itself throws. A report that skipped the wait would throw
  // con::ProgramEnd instead and fail here.
  EXPECT_THROW(dev::fatalReport(rig.console, 53), con::ScriptExhausted);
}

}  // namespace
