#pragma once
// The command line of a program that takes no arguments of its own: --help and --version.
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace con {

// What a program says about itself on its command line.
struct ProgramDescription {
  std::string command;  // the name it is started by, e.g. "cadent"
  std::string summary;  // one line: what the program is
  std::string details;  // a few lines for --help (may be empty)
  std::string version = CADENT_VERSION;
};

// The command line of a program that takes no arguments of its own.
//   no arguments  -> nothing: the program runs
//   --help        -> usage and description on `out`, 0
//   --version     -> versionText() on `out`, 0
//   anything else -> a complaint and the usage line on `err`, 2
// Neither touches the terminal.
std::optional<int> handleProgramArguments(int argc, char** argv, const ProgramDescription& d,
                                          std::ostream& out, std::ostream& err);

// Standard output flushed at the end of an answer on it (--help, an index for
// scripts): when a write to it failed (a full device, a closed descriptor),
// one line on standard error says so and the status is 1.  Any other status
// is given back as it is.
int checkedOutputStatus(const std::string& command, int status);

// What --version prints: "<command> <version>", then the copyright line and
// the licence's one-line notice, as LICENSE and the manual pages give them.
std::string versionText(const std::string& command, const std::string& version = CADENT_VERSION);

// "Usage: cadent [--help | --version]"
std::string usageLine(const ProgramDescription& d);

// The paragraph of --help on the sample files: where they are installed and
// how to copy them into a working folder.  They are in the install prefix's
// share/cadent/samples, the prefix being the folder above the program's own
// (bin); `program` is the program's path, the running one's by default.
std::string samplesNote(const std::filesystem::path& program = "/proc/self/exe");

}  // namespace con
