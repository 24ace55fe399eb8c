// Child programs through the command interpreter: COMSPEC, the index program found, the errors.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "devices/child_program.h"
#include "devices/device_error.h"
#include "support/console_rig.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ConsoleRig;
using testing_support::errorOf;
using testing_support::ScratchFolder;

// The stream is a temporary, closed at the end of its statement. The text is therefore on disk,
// and no writer holds the file open, before the script is made executable and run.
void script(const fs::path& path, const std::string& body, bool executable = true) {
  std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
  fs::permissions(path, executable ? fs::perms(0755) : fs::perms(0644));
}

class Interpreter : public testing::Test {
 protected:
  dev::InterpreterSettings settings(const std::string& interpreter) {
    dev::InterpreterSettings s;
    s.interpreter = interpreter;
    // With this off, the wait after a failure takes its key from the rig's script, which the key
    // counts in the tests depend on.
    s.keyOnRealTerminal = false;
    return s;
  }
  ScratchFolder folder_;
  ConsoleRig rig_;
};

TEST_F(Interpreter, RunsTheCommandWithDashC) {
  const auto comspec = folder_ / "comspec";
  // printf repeats its format for each argument, so the bars show where arguments end. A command
  // split at its blanks would give more than two.
  script(comspec, "printf '%s|' \"$@\" > '" + (folder_ / "args").string() + "'");
  rig_.keys.type("k");
  dev::runThroughInterpreter(rig_.console, "ECHO HI; X", settings(comspec.string()));
  EXPECT_EQ(folder_.read("args"), "-c|ECHO HI; X|");
  EXPECT_EQ(rig_.keys.suspends, 1);
  EXPECT_EQ(rig_.keys.resumes, 1);
  EXPECT_EQ(rig_.keys.keysLeft(), 1u);  // success: no key awaited
}

TEST_F(Interpreter, AFailureWaitsForOneKey) {
  const auto comspec = folder_ / "comspec";
  script(comspec, "exit 1");
  // Two keys are queued so that the one left over proves exactly one was taken.
  rig_.keys.type("kk");
  dev::runThroughInterpreter(rig_.console, "NOSUCH", settings(comspec.string()));
  EXPECT_EQ(rig_.keys.keysLeft(), 1u);
  EXPECT_EQ(rig_.keys.resumes, 1);
}

TEST_F(Interpreter, IllegalFunctionCall) {
  const auto comspec = folder_ / "comspec";
  script(comspec, "exit 0");
  const auto notExecutable = folder_ / "plain";
  script(notExecutable, "exit 0", false);
  struct Case {
    const char* what;
    std::string interpreter;
    std::string command;
    int error;
  };
  // An error of 0 means none was raised. The command length limit lies between 124 and 125
  // characters.
  const Case cases[] = {
      {"124 characters are fine", comspec.string(), std::string(124, 'A'), 0},
      {"125 characters", comspec.string(), std::string(125, 'A'), 5},
      {"interpreter missing", (folder_ / "missing").string(), "SEEKER", 5},
      {"interpreter not executable", notExecutable.string(), "SEEKER", 5},
  };
  for (const Case& c : cases) {
    ConsoleRig rig;
    EXPECT_EQ(errorOf([&] {
                dev::runThroughInterpreter(rig.console, c.command, settings(c.interpreter));
              }),
              c.error)
        << c.what;
    // Holds on the error paths too: a suspend without its resume would leave the terminal handed
    // over after the exception.
    EXPECT_EQ(rig.keys.suspends, rig.keys.resumes) << c.what;
  }
}

TEST_F(Interpreter, SeekerIsFoundInAnyCaseAndQuoted) {
  // The apostrophe, blanks and semicolon would break the shell command apart if the found path
  // were not quoted.
  const auto first = folder_ / "it's here; rm -rf x";
  const auto second = folder_ / "second";
  fs::create_directories(first);
  fs::create_directories(second);
  script(first / "SEEKER", "exit 0", false);  // not a program: passed over
  script(first / "SeEkEr", "echo first > '" + (folder_ / "ran").string() + "'");
  script(second / "seeker", "echo second > '" + (folder_ / "ran").string() + "'");
  auto s = settings("/bin/sh");
  // The folders are searched in order. The first does not exist and is skipped, and the mixed-case
  // program in the next wins over the one in the last.
  s.programFolders = {folder_ / "nowhere", first, second};
  dev::runThroughInterpreter(rig_.console, "SEEKER", s);
  EXPECT_EQ(folder_.read("ran"), "first\n");
  s.programFolders = {second};
  dev::runThroughInterpreter(rig_.console, "seeker", s);
  EXPECT_EQ(folder_.read("ran"), "second\n");
}

TEST_F(Interpreter, OtherCommandsAndAMissingSeekerPassUnchanged) {
  // The scratch folder is empty, so the search fails and the command comes back as it was.
  const std::vector<fs::path> none = {folder_.path()};
  EXPECT_EQ(dev::resolveCommand("SEEKER", none), "SEEKER");
  EXPECT_EQ(dev::resolveCommand("SEEKER X", none), "SEEKER X");
  // Inside single quotes the shell has no escape, so the quoting closes, adds an escaped
  // apostrophe and opens again.
  EXPECT_EQ(dev::shellQuoted("a'b"), "'a'\\''b'");
}

TEST(InterpreterSettings, ComspecElseShAndTheProgramsOwnFolder) {
  // Changes the environment of the whole test process, and COMSPEC stays unset afterwards. The
  // final 1 overwrites a value already there.
  setenv("COMSPEC", "/bin/dash", 1);
  EXPECT_EQ(dev::InterpreterSettings::fromEnvironment().interpreter, "/bin/dash");
  unsetenv("COMSPEC");
  const auto s = dev::InterpreterSettings::fromEnvironment();
  EXPECT_EQ(s.interpreter, "/bin/sh");
  ASSERT_GE(s.programFolders.size(), 2u);
  EXPECT_EQ(s.programFolders[0], fs::path("."));
  // On Linux /proc/self/exe links to the running binary, so the expected folder is that of the
  // test program itself.
  EXPECT_EQ(s.programFolders[1], fs::canonical("/proc/self/exe").parent_path());
}

}  // namespace
