// The command line of a program that takes no arguments of its own: --help and --version.
#include "console/program_args.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <ostream>
#include <string_view>
#include <system_error>

#include "core/quoted.h"

namespace con {

// The folder is worked out from the program's resolved path and tested on disk, so the copy
// command is offered only when the samples folder is found.
std::string samplesNote(const std::filesystem::path& program) {
  namespace fs = std::filesystem;
  std::error_code error;
  // Links are resolved first, so a program started through a link looks beside its real file. On
  // failure the path is empty and the error is set, with no exception thrown.
  const fs::path path = fs::canonical(program, error);
  // Two steps up drop the file name and its folder: /usr/bin/cadent gives /usr, then
  // /usr/share/cadent/samples.
  const fs::path samples = path.parent_path().parent_path() / "share" / "cadent" / "samples";
  const std::string shown = core::quotedForTerminal(samples.string());
  const std::string what =
      "The samples (the cipher files SECRET, HIDDEN and SONNETC, and SONNET18,\n"
      "a text for the converter) ";
  // The error from resolving the path must be tested first, because is_directory reuses the same
  // variable and would overwrite it.
  if (!error && fs::is_directory(samples, error)) {
    return what + "are in " + shown +
           ".\n"
           "The programs use the current folder; copy them into one of your own:\n"
           "  mkdir -p ~/cadent && cp " +
           shown + "/* ~/cadent && cd ~/cadent\n";
  }
  // Reached when the path did not resolve or the folder is absent, so the text names the usual
  // places instead.
  return what +
         "are installed in PREFIX/share/cadent/samples\n"
         "beside the programs in PREFIX/bin (/usr/share/cadent/samples for the\n"
         "Debian package); in the source tree they are in samples/, which\n"
         "make run copies into ./run.\n";
}

std::string versionText(const std::string& command, const std::string& version) {
  return command + ' ' + version +
         "\n"
         "Copyright (C) 2026-2027 the CADENT developers\n"
         "License: MIT (Expat) <https://opensource.org/license/mit>\n";
}

std::string usageLine(const ProgramDescription& d) {
  return "Usage: " + d.command + " [--help | --version]";
}

std::optional<int> handleProgramArguments(int argc, char** argv, const ProgramDescription& d,
                                          std::ostream& out, std::ostream& err) {
  // A count of 0 also ends here, before argv[1] is read.
  if (argc <= 1) return std::nullopt;
  const std::string_view first = argv[1] != nullptr ? argv[1] : "";
  if (argc == 2 && first == "--help") {
    out << usageLine(d) << "\n\n" << d.summary << '\n';
    if (!d.details.empty()) {
      out << '\n' << d.details;
      if (d.details.back() != '\n') out << '\n';
    }
    out << '\n' << samplesNote();
    out << "\nOptions:\n"
           "  --help     show this text and exit\n"
           "  --version  show the version and exit\n"
           "\nSee "
        << d.command << "(1) for the keys, the files and the environment.\n";
    out.flush();
    return 0;
  }
  if (argc == 2 && first == "--version") {
    out << versionText(d.command, d.version);
    out.flush();
    return 0;
  }
  // With "--help x" the count is the complaint; with "x y" the first argument is named as unknown
  // and the second goes unmentioned.
  if (argc > 2 && (first == "--help" || first == "--version")) {
    err << d.command << ": too many arguments\n";
  } else {
    err << d.command << ": unknown argument '" << core::quotedForTerminal(first) << "'\n";
  }
  err << usageLine(d) << '\n';
  err.flush();
  return 2;
}

int checkedOutputStatus(const std::string& command, int status) {
  std::cout.flush();
  // Cleared just before fflush, so that a leftover value from an earlier call is not reported as
  // the reason.
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0;
  const int error = errno;
  // A successful flush is not enough: the error marks of stdout and std::cout also remember writes
  // that failed earlier.
  if (flushed && !std::ferror(stdout) && std::cout.good()) return status;
  // The reason is known when the last write failed; an earlier failure has
  // left only the error mark.
  std::fprintf(stderr, "%s: cannot write to standard output%s%s\n", command.c_str(),
               error != 0 ? ": " : "", error != 0 ? std::strerror(error) : "");
  // A failed write turns 0 into 1, while a status such as 2 is kept.
  return status == 0 ? 1 : status;
}

}  // namespace con
