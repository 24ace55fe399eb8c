#pragma once
// Child programs through the command interpreter: the SEEKER command and the printer command.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace con {
class Console;
}

namespace dev {

// Runs a command through the command interpreter (COMSPEC, else /bin/sh,
// with -c), handing it the terminal and taking it back.  A command longer
// than 124 characters or an interpreter that cannot be started is error 5.
// When the interpreter reports a failure, one key is awaited first so that
// its message can be read.
void runThroughInterpreter(con::Console& console, std::string_view command);

// How a command is run; the plain form above takes it from the environment.
struct InterpreterSettings {
  std::string interpreter;  // COMSPEC, or /bin/sh
  // Where the program SEEKER is looked for, in order: the current
  // directory, the running program's folder, the PATH.
  std::vector<std::filesystem::path> programFolders;
  // After a failure, wait for the key on the real terminal while the child's
  // message is still on it (when standard input is a terminal); otherwise
  // through the console after it has been taken back.
  bool keyOnRealTerminal = true;

  static InterpreterSettings fromEnvironment();
};
void runThroughInterpreter(con::Console& console, std::string_view command,
                           const InterpreterSettings& settings);

// The text that the prompt after a failed command shows on the real terminal.
inline constexpr std::string_view kReturnPrompt = "Press a key to return.";

// A program of that name in any case: the first folder holding an
// executable file of that name wins.
std::optional<std::filesystem::path> findProgram(std::string_view name,
                                                 const std::vector<std::filesystem::path>& folders);
// The command as the interpreter gets it: "SEEKER" becomes the quoted path
// of the program found, which the interpreter execs, so that the program
// takes the interpreter's place (its stops and its end are its own);
// everything else is passed unchanged.
std::string resolveCommand(std::string_view command,
                           const std::vector<std::filesystem::path>& folders);
// A word the shell takes literally.
std::string shellQuoted(std::string_view text);

// How a child is set up.  By default it has the terminal on its standard
// descriptors.
struct ChildSetup {
  int input = -1;           // >= 0: the child reads this, and its output goes to /dev/null
  int errors = -1;          // with `input`: where its standard error goes (else /dev/null)
  bool foreground = false;  // its group gets the terminal's foreground
};

// Starts `interpreter -c command` with its signals back to their defaults,
// under a keeper (os/command_keeper.h): our child, which leads a process
// group of its own with the interpreter in it (so that they can be
// signalled with all they start), tells of the interpreter's stops and end,
// and ends all the command started when we end, even by SIGKILL.  Gives
// the keeper's pid, which leads the group, and its news of the command, or
// none (a keeper of -1) with `error` set to the reason (errno) it could not
// be started.
struct StartedCommand {
  pid_t keeper = -1;
  int news = -1;  // what the keeper tells of the command (os::keeperNews); ours to close
};
StartedCommand startInterpreter(const std::string& interpreter, const std::string& command,
                                const ChildSetup& setup, int& error);

// The terminal's foreground passes from the process group `from` to `to`
// (ours: getpgrp()), only while `from` holds it: a job the shell has taken
// the terminal from (stopped, or sent on with bg) never takes it back.
// Whether `to` holds it now.
bool passTerminal(pid_t from, pid_t to);

}  // namespace dev
