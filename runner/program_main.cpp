// The program runner: it takes the terminal, runs a program and gives the terminal back.
#include "runner/program_main.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <optional>
#include <string>

#include "console/clock.h"
#include "console/program_end.h"
#include "core/quoted.h"
#include "os/descendants.h"
#include "os/signals.h"
#include "terminal/curses_terminal.h"

// How the terminal is given back.
//
// A normal end (and the break, and a ProgramEnd) leaves through curses'
// endwin, which also leaves the alternate screen on terminals that have one.
// So that the program's last screen stays readable, its text is then written
// once more to the terminal as plain lines, below whatever the shell showed.
//
// A termination signal or a crash cannot call curses.  The handlers only use
// async-signal-safe calls: they pass the signal on to the process groups of
// our children and give them a moment to end, take the terminal's foreground
// back, write the terminal strings that undo curses' set-up (prepared at
// start), put back the terminal modes saved before curses started, and raise
// the signal again with its default action.
//
// A terminal that has gone away ends the program the same way as a hangup.

namespace con {
namespace {

constexpr int kFatalSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV,
                                 SIGABRT, SIGBUS, SIGFPE, SIGILL};

struct termios g_savedModes;
volatile sig_atomic_t g_cursesUp = 0;
int g_ttyFd = -1;
char g_reset[512];
std::size_t g_resetLength = 0;
CursesTerminal* g_terminal = nullptr;

void restoreTerminalModes() {
  // Taken back from a child's group, never from the shell: a job that was
  // stopped or sent to the background leaves the terminal, and its modes, to
  // whoever holds it now.  Not stopped for taking it back.
  sigset_t ttou, old;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, &old);
  const pid_t holder = tcgetpgrp(STDIN_FILENO);
  const pid_t foreground = os::followedForeground();
  const bool child = foreground > 0 && holder == foreground;
  if (child) tcsetpgrp(STDIN_FILENO, getpgrp());
  if (g_cursesUp && (child || holder == getpgrp() || holder < 0)) {
    g_cursesUp = 0;
    if (g_ttyFd >= 0 && g_resetLength > 0) {
      ssize_t ignored = write(g_ttyFd, g_reset, g_resetLength);
      (void)ignored;
    }
    tcsetattr(STDIN_FILENO, TCSANOW, &g_savedModes);
  }
  sigprocmask(SIG_SETMASK, &old, nullptr);
}

extern "C" void restoreOnSignal(int sig) {
  os::endFollowedGroups(sig);
  os::endDescendants(sig);
  restoreTerminalModes();
  raise(sig);  // the handler was reset to the default action on entry
}

void installSignalHandlers() {
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = restoreOnSignal;
  sa.sa_flags = SA_RESETHAND | SA_NODEFER;
  sigemptyset(&sa.sa_mask);
  for (int sig : kFatalSignals) sigaction(sig, &sa, nullptr);
}

// After the terminal has gone: the end a hangup gives, children included.
[[noreturn]] void endAsHangup() {
  os::endFollowedGroups(SIGHUP);
  os::endDescendants(SIGHUP);
  restoreTerminalModes();
  signal(SIGHUP, SIG_DFL);
  raise(SIGHUP);
  _exit(128 + SIGHUP);
}

// A program that calls exit() from deep inside still gives the terminal back.
extern "C" void restoreAtExit() {
  if (g_terminal != nullptr) {
    g_cursesUp = 0;
    g_terminal->shutdown();
    g_terminal = nullptr;
  }
}

}  // namespace

int runProgram(int argc, char** argv, const ProgramInfo& info,
               const std::function<void(Console&)>& body) {
  if (auto status = handleProgramArguments(argc, argv, info.description, std::cout, std::cerr))
    return checkedOutputStatus(info.description.command, *status);
  std::setlocale(LC_ALL, "");
  const char* name = info.name.c_str();
  if (!isatty(STDIN_FILENO)) {
    std::fprintf(stderr, "%s: standard input is not a terminal\n", name);
    return 2;
  }
  std::FILE* out = isatty(STDOUT_FILENO) ? stdout : std::fopen("/dev/tty", "w");
  if (out == nullptr) {
    std::fprintf(stderr, "%s: cannot open the terminal for output\n", name);
    return 2;
  }
  if (tcgetattr(STDIN_FILENO, &g_savedModes) != 0) {
    std::fprintf(stderr, "%s: cannot read the terminal's modes\n", name);
    return 2;
  }
  // Installed before curses starts, so that curses keeps its own handlers
  // for these signals out of the way.
  installSignalHandlers();
  os::adoptOrphans();

  int status = 0;
  bool gone = false;
  std::string message;
  std::string lastScreen;
  {
    std::optional<CursesTerminal> terminal;
    try {
      terminal.emplace(out);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s: %s\n", name, core::quotedForTerminal(e.what()).c_str());
      return 2;
    }
    const std::string& reset = terminal->resetSequence();
    g_resetLength = std::min(reset.size(), sizeof g_reset);
    std::memcpy(g_reset, reset.data(), g_resetLength);
    g_ttyFd = fileno(out);
    g_terminal = &*terminal;
    static bool atExitRegistered = false;
    if (!atExitRegistered) atExitRegistered = std::atexit(restoreAtExit) == 0;
    g_cursesUp = 1;

    SteadyClock clock;
    Console console(*terminal, clock);
    try {
      body(console);
    } catch (const ProgramEnd& end) {
      status = end.status;
    } catch (const TerminalGone&) {
      gone = true;
    } catch (const BreakRequested&) {
      status = 130;
      message = "Break: " + info.name + " stopped.";
    } catch (const std::exception& e) {
      status = 1;
      message = info.name + ": internal error: " + core::quotedForTerminal(e.what());
    } catch (...) {
      status = 1;
      message = info.name + ": internal error";
    }
    lastScreen = terminal->plainText(console.model());
    g_cursesUp = 0;
    g_terminal = nullptr;
    terminal->shutdown();
  }
  if (gone) endAsHangup();
  std::fputs(lastScreen.c_str(), out);
  std::fflush(out);
  if (out != stdout) std::fclose(out);
  if (!message.empty()) std::fprintf(stderr, "%s\n", message.c_str());
  if (info.afterExit) {
    const std::string line = info.afterExit();
    if (!line.empty()) std::fprintf(stderr, "%s\n", line.c_str());
  }
  // Nothing the program started outlives it, also what its children left.
  os::endDescendants(SIGHUP);
  // A closing line that could not be written is lost output: no normal end.
  if (std::ferror(stderr) && status == 0) status = 1;
  return status;
}

}  // namespace con
