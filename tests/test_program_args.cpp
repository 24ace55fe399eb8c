// The command line of the screen programs: --help, --version and usage errors.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "console/program_args.h"

namespace {

// Runs con::handleProgramArguments on an argument vector built in memory, with string streams in
// place of stdout and stderr, and compares the returned status and both texts. An empty status
// lets the program go on, 0 means help or the version was shown, and 2 is a usage error. The fixed
// description made here keeps the expected texts independent of the build's version. The last
// tests call con::samplesNote on small install trees made in the temporary folder, with the
// process id in their names so that runs side by side do not collide.
con::ProgramDescription lp() {
  con::ProgramDescription d;
  d.command = "cadentlp";
  d.summary = "The printer program: reads out a ciphertext and prints it.";
  d.details = "Runs on an 80 x 25 terminal.";
  d.version = "9.8.7";
  return d;
}

struct Outcome {
  std::optional<int> status;
  std::string out;
  std::string err;
};

// Takes the arguments by value because argv needs writable char pointers into them. The strings
// are not changed after their pointers are taken, so the pointers hold for the whole call.
Outcome run(std::vector<std::string> args, const con::ProgramDescription& d = lp()) {
  std::vector<char*> argv;
  std::string program = "/some/where/cadentlp";
  argv.push_back(program.data());
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::ostringstream out, err;
  Outcome o;
  // The closing null pointer is not counted: for {"--version"} argv holds three entries and argc
  // is 2.
  o.status =
      con::handleProgramArguments(static_cast<int>(argv.size()) - 1, argv.data(), d, out, err);
  o.out = out.str();
  o.err = err.str();
  return o;
}

TEST(ProgramArgs, NoArgumentsLetsTheProgramRunAndSaysNothing) {
  Outcome o = run({});
  EXPECT_FALSE(o.status.has_value());
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, "");
}

TEST(ProgramArgs, VersionIsCommandAndVersionThenTheCopyrightAndTheLicence) {
  Outcome o = run({"--version"});
  EXPECT_EQ(o.status, std::optional<int>(0));
  EXPECT_EQ(o.out,
            "cadentlp 9.8.7\n"
            "Copyright (C) 2026-2027 the CADENT developers\n"
            "License: MIT (Expat) <https://opensource.org/license/mit>\n");
  EXPECT_EQ(o.err, "");
}

TEST(ProgramArgs, DefaultVersionIsTheBuildsVersion) {
  // The version is left unset so that the description's own default is used. The expected name is
  // "seeker" although argv[0] ends in cadentlp, so the name printed comes from the description.
  con::ProgramDescription d;
  d.command = "seeker";
  Outcome o = run({"--version"}, d);
  EXPECT_EQ(o.out.substr(0, o.out.find('\n') + 1), std::string("seeker ") + CADENT_VERSION + "\n");
  // With an empty CADENT_VERSION the comparison above could pass while no version is shown.
  EXPECT_FALSE(std::string(CADENT_VERSION).empty());
}

TEST(ProgramArgs, HelpShowsUsageSummaryDetailsAndOptionsOnStdout) {
  Outcome o = run({"--help"});
  EXPECT_EQ(o.status, std::optional<int>(0));
  EXPECT_EQ(o.err, "");
  // rfind with position 0 can match only at the very start, so the usage line must come first.
  EXPECT_EQ(o.out.rfind("Usage: cadentlp [--help | --version]\n", 0), 0u) << o.out;
  EXPECT_NE(o.out.find("The printer program: reads out a ciphertext and prints it.\n"),
            std::string::npos);
  EXPECT_NE(o.out.find("Runs on an 80 x 25 terminal.\n"), std::string::npos);
  EXPECT_NE(o.out.find("--version"), std::string::npos);
  EXPECT_NE(o.out.find("cadentlp(1)"), std::string::npos);
  EXPECT_NE(o.out.find("share/cadent/samples"), std::string::npos) << "where the samples are";
}

TEST(ProgramArgs, HelpWithoutDetailsHasNoEmptyParagraph) {
  con::ProgramDescription d = lp();
  d.details.clear();
  Outcome o = run({"--help"}, d);
  // Three line ends in a row would be two empty lines, the gap an empty details paragraph would
  // leave.
  EXPECT_EQ(o.out.find("\n\n\n"), std::string::npos) << o.out;
}

TEST(ProgramArgs, AnythingElseIsAUsageErrorOnStderr) {
  struct Case {
    std::vector<std::string> args;
    std::string complaint;
  };
  // Options match only in full and in lower case, and an empty string still counts as an argument.
  // An unknown first argument is named even when more follow, as with {"x", "--help"}; the
  // complaint about too many comes when the first one is valid.
  const std::vector<Case> cases = {
      {{"-h"}, "cadentlp: unknown argument '-h'\n"},
      {{"-v"}, "cadentlp: unknown argument '-v'\n"},
      {{"--HELP"}, "cadentlp: unknown argument '--HELP'\n"},
      {{"--help="}, "cadentlp: unknown argument '--help='\n"},
      {{"--versions"}, "cadentlp: unknown argument '--versions'\n"},
      {{"SONNET"}, "cadentlp: unknown argument 'SONNET'\n"},
      {{""}, "cadentlp: unknown argument ''\n"},
      {{"--"}, "cadentlp: unknown argument '--'\n"},
      {{"x", "--help"}, "cadentlp: unknown argument 'x'\n"},
      // Outside text, quoted for the terminal.
      {{"\033]0;PWNED\a\xff"}, "cadentlp: unknown argument '\\033]0;PWNED\\a\\xff'\n"},
      {{"--help", "--version"}, "cadentlp: too many arguments\n"},
      {{"--version", "extra"}, "cadentlp: too many arguments\n"},
  };
  for (const Case& c : cases) {
    Outcome o = run(c.args);
    SCOPED_TRACE(c.complaint);
    EXPECT_EQ(o.status, std::optional<int>(2));
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, c.complaint + "Usage: cadentlp [--help | --version]\n");
  }
}

// The samples are in share/cadent/samples of the prefix above the program's
// bin, wherever that is; a program elsewhere (a build tree) names the rule.
TEST(ProgramArgs, TheSamplesNoteSaysWhereTheSamplesAreAndHowToCopyThem) {
  namespace fs = std::filesystem;
  const fs::path prefix = fs::temp_directory_path() / ("cadent-prefix-" + std::to_string(getpid()));
  fs::create_directories(prefix / "bin");
  std::ofstream(prefix / "bin" / "cadent") << "";
  const std::string installed = (prefix / "share/cadent/samples").string();

  // Has to run before the samples folder is created below: while it is absent, the note gives the
  // general PREFIX rule and not this prefix's path.
  const std::string elsewhere = con::samplesNote(prefix / "bin" / "cadent");
  EXPECT_NE(elsewhere.find("PREFIX/share/cadent/samples"), std::string::npos) << elsewhere;
  EXPECT_EQ(elsewhere.find(installed), std::string::npos) << elsewhere;

  fs::create_directories(installed);
  // Gives the program a second path, through a folder not called bin, which must lead to the same
  // samples folder.
  fs::create_directory_symlink(prefix / "bin", prefix / "link");
  for (const fs::path& program : {prefix / "bin" / "cadent", prefix / "link" / "cadent"}) {
    SCOPED_TRACE(program);
    const std::string note = con::samplesNote(program);
    EXPECT_NE(note.find("are in " + installed + ".\n"), std::string::npos) << note;
    EXPECT_NE(note.find("  mkdir -p ~/cadent && cp " + installed + "/* ~/cadent && cd ~/cadent\n"),
              std::string::npos)
        << note;
  }
  // The checks above are EXPECT and not ASSERT, so a failed one still reaches this clean-up.
  fs::remove_all(prefix);
}

// The samples' path is the host's, quoted for the terminal that --help writes to.
TEST(ProgramArgs, TheSamplesNoteQuotesThePathOfTheSamples) {
  namespace fs = std::filesystem;
  // The folder's name on disk holds a real escape byte, which the note must not pass on.
  const std::string folder = "cadent-prefix\033[2J-" + std::to_string(getpid());
  const fs::path prefix = fs::temp_directory_path() / folder;
  fs::create_directories(prefix / "bin");
  fs::create_directories(prefix / "share/cadent/samples");
  std::ofstream(prefix / "bin" / "cadent") << "";
  const std::string note = con::samplesNote(prefix / "bin" / "cadent");
  // The doubled backslash makes this the visible form, a backslash followed by 033, where the
  // folder's name has the single escape byte.
  const std::string quoted = (fs::temp_directory_path() / "cadent-prefix\\033[2J-").string() +
                             std::to_string(getpid()) + "/share/cadent/samples";
  EXPECT_NE(note.find("are in " + quoted + ".\n"), std::string::npos) << note;
  // The copy command carries the quoted path too, not only the sentence that says where the
  // samples are.
  EXPECT_NE(note.find("cp " + quoted + "/* ~/cadent"), std::string::npos) << note;
  EXPECT_EQ(note.find('\033'), std::string::npos) << note;
  fs::remove_all(prefix);
}

}  // namespace
