// Child programs through the command interpreter: the SEEKER command and the printer command.
#include "devices/child_program.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "console/console.h"
#include "console/program_end.h"
#include "devices/device_error.h"
#include "devices/dos_name.h"
#include "os/command_keeper.h"
#include "os/signals.h"

namespace dev {

namespace {

constexpr std::size_t kLongestCommand = 124;

bool isExecutableFile(const std::filesystem::path& path) {
  struct stat st = {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// Whether a stop signal can stop our process group: the kernel discards
// them for a group that no shell watches any more (an orphaned group, whose
// parent has left our session).
bool stopsAsAJob() {
  const pid_t parent = getppid();
  return getsid(parent) == getsid(0) && getpgid(parent) != getpgrp();
}

// Ctrl+Z away from curses: our job stops until the shell's fg.  A job that
// held the terminal (`foreground`) and is sent on with bg has not been given
// it back: it stops again at once, as a full-screen job that would touch the
// terminal there does.  Under a parent without job control, where the stop is
// ignored, it goes on at once.
void stopAsAJob(bool foreground) {
  struct sigaction current = {};
  sigaction(SIGTSTP, nullptr, &current);
  if (current.sa_handler == SIG_IGN) return;
  struct sigaction plain = {}, ttou = {};
  plain.sa_handler = SIG_DFL;
  sigemptyset(&plain.sa_mask);
  sigaction(SIGTSTP, &plain, &current);
  sigaction(SIGTTOU, &plain, &ttou);
  kill(0, SIGTSTP);
  bool gone = false;
  while (foreground && tcgetpgrp(STDIN_FILENO) != getpgrp() && !gone) {
    gone = tcgetpgrp(STDIN_FILENO) < 0 || !stopsAsAJob();
    if (!gone) kill(0, SIGTTOU);
  }
  sigaction(SIGTSTP, &current, nullptr);
  sigaction(SIGTTOU, &ttou, nullptr);
  // No shell will give it back: the terminal is as good as gone.
  if (gone) throw con::TerminalGone();
}

// Text for the user's eyes on the terminal itself, also when standard output
// goes to a file.
void tellTheTerminal(std::string_view text) {
  if (isatty(STDOUT_FILENO)) {
    [[maybe_unused]] auto n = ::write(STDOUT_FILENO, text.data(), text.size());
    return;
  }
  const int tty = ::open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (tty < 0) return;
  [[maybe_unused]] auto n = ::write(tty, text.data(), text.size());
  ::close(tty);
}

// One key from the real terminal, read raw, after `prompt` there; an escape
// sequence counts as one key.  Ctrl+C is the break, and Ctrl+Z stops the job
// (the prompt is shown again after fg).  False, once the prompt is shown,
// when standard input is not a terminal; a terminal that gives end of file or
// an error instead is one that has gone away.
bool keyFromRealTerminal(std::string_view prompt) {
  termios saved{};
  if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &saved) != 0) {
    tellTheTerminal(prompt);
    return false;
  }
  termios raw = saved;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  struct Modes {
    const termios& saved;
    ~Modes() { tcsetattr(STDIN_FILENO, TCSANOW, &saved); }
  } restore{saved};
  for (;;) {
    tellTheTerminal(prompt);
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    char byte;
    ssize_t n;
    while ((n = ::read(STDIN_FILENO, &byte, 1)) < 0 && errno == EINTR) {
    }
    if (n <= 0) throw con::TerminalGone();
    if (byte == 3) throw con::BreakRequested();
    if (byte != 26) break;
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    stopAsAJob(tcgetpgrp(STDIN_FILENO) == getpgrp());
  }
  char byte;
  pollfd more{STDIN_FILENO, POLLIN, 0};
  while (poll(&more, 1, 30) > 0 && ::read(STDIN_FILENO, &byte, 1) > 0) {
  }
  return true;
}

// Keeps Ctrl+C and Ctrl+\ for the child while it runs, as system() does.
class ParentSignals {
 public:
  ParentSignals() {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &int_);
    sigaction(SIGQUIT, &ignore, &quit_);
  }
  ~ParentSignals() {
    sigaction(SIGINT, &int_, nullptr);
    sigaction(SIGQUIT, &quit_, nullptr);
  }

 private:
  struct sigaction int_ = {}, quit_ = {};
};

// The child has stopped itself as a job (Ctrl+Z): we stop along with it, as
// the terminal driver stops a whole job, and it goes on when we are brought
// back; until then it stays stopped.  Its keeper (`child`), which never
// stops of its own, is stopped with it, so that the whole job is.
void stopAlongWith(pid_t child, bool foreground) {
  kill(child, SIGSTOP);
  const pid_t ours = getpgrp();
  if (foreground) passTerminal(child, ours);
  stopAsAJob(foreground);
  if (foreground) passTerminal(ours, child);
  kill(-child, SIGCONT);
}

// Runs it with the terminal; the wait status, or throws 5 / 7 when it cannot
// be started.  A termination signal to the program reaches the child's
// whole group (followOnSignals).  Its keeper tells of its stops and its end.
int run(const std::string& interpreter, const std::string& command) {
  ParentSignals parentSignals;
  // The child's group gets the terminal's foreground where we hold it.
  const pid_t ours = getpgrp();
  const bool foreground = tcgetpgrp(STDIN_FILENO) == ours;
  int error = 0;
  const StartedCommand started =
      startInterpreter(interpreter, command, {.foreground = foreground}, error);
  const pid_t pid = started.keeper;
  if (pid < 0) throw DeviceError(error == ENOMEM ? err::OutOfMemory : err::IllegalFunctionCall);
  os::followOnSignals(pid, foreground);
  int status = 0;
  while (os::keeperNews(started.news, pid, true, status) == os::KeeperNews::Stopped)
    stopAlongWith(pid, foreground);
  ::close(started.news);
  if (foreground) passTerminal(pid, ours);
  os::forgetOnSignals(pid);
  return status;
}

}  // namespace

std::string shellQuoted(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

std::optional<std::filesystem::path> findProgram(
    std::string_view name, const std::vector<std::filesystem::path>& folders) {
  for (const auto& folder : folders) {
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) continue;
    std::optional<std::filesystem::path> found;
    while (const dirent* entry = readdir(dir)) {
      if (!sameIgnoringCase(entry->d_name, name)) continue;
      const auto path = folder / entry->d_name;
      if (isExecutableFile(path) && (!found || path < *found)) found = path;
    }
    closedir(dir);
    if (found) {
      std::error_code ec;
      auto absolute = std::filesystem::absolute(*found, ec);
      return ec ? *found : absolute.lexically_normal();
    }
  }
  return std::nullopt;
}

std::string resolveCommand(std::string_view command,
                           const std::vector<std::filesystem::path>& folders) {
  if (sameIgnoringCase(command, "SEEKER")) {
    if (const auto program = findProgram("seeker", folders))
      return "exec " + shellQuoted(program->string());
  }
  return std::string(command);
}

InterpreterSettings InterpreterSettings::fromEnvironment() {
  InterpreterSettings settings;
  const char* comspec = std::getenv("COMSPEC");
  settings.interpreter = comspec != nullptr && *comspec != '\0' ? comspec : "/bin/sh";
  settings.programFolders.emplace_back(".");
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) settings.programFolders.push_back(self.parent_path());
  if (const char* path = std::getenv("PATH")) {
    std::string_view rest = path;
    while (true) {
      const auto colon = rest.find(':');
      const auto part = rest.substr(0, colon);
      settings.programFolders.emplace_back(part.empty() ? "." : std::string(part));
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  return settings;
}

void runThroughInterpreter(con::Console& console, std::string_view command) {
  runThroughInterpreter(console, command, InterpreterSettings::fromEnvironment());
}

void runThroughInterpreter(con::Console& console, std::string_view command,
                           const InterpreterSettings& settings) {
  if (command.size() > kLongestCommand) throw DeviceError(err::IllegalFunctionCall);
  const std::string actual = resolveCommand(command, settings.programFolders);
  console.suspend();
  int status = 0;
  try {
    status = run(settings.interpreter, actual);
  } catch (...) {
    console.resume();
    throw;
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    console.resume();
    return;
  }
  // The interpreter's message stays on the terminal until a key is pressed.
  const std::string prompt = "\r\n" + std::string(kReturnPrompt);
  bool taken = false;
  try {
    if (settings.keyOnRealTerminal) {
      taken = keyFromRealTerminal(prompt);
    } else {
      tellTheTerminal(prompt);
    }
  } catch (...) {  // the break, or a terminal that has gone
    console.resume();
    throw;
  }
  console.resume();
  if (!taken) console.waitKey();
}

bool passTerminal(pid_t from, pid_t to) {
  if (from == to) return tcgetpgrp(STDIN_FILENO) == to;
  if (tcgetpgrp(STDIN_FILENO) != from) return false;
  // Taken back from a child's group by a process that is not in it, which
  // would otherwise stop us.
  sigset_t ttou, old;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, &old);
  const bool passed = tcsetpgrp(STDIN_FILENO, to) == 0;
  sigprocmask(SIG_SETMASK, &old, nullptr);
  return passed;
}

StartedCommand startInterpreter(const std::string& interpreter, const std::string& command,
                                const ChildSetup& setup, int& error) {
  error = 0;
  int report[2];  // the child's exec error, if any; closed by a successful exec
  int news[2];    // what the keeper tells of the command
  if (pipe2(report, O_CLOEXEC) != 0) {
    error = errno;
    return {};
  }
  if (pipe2(news, O_CLOEXEC) != 0) {
    error = errno;
    ::close(report[0]);
    ::close(report[1]);
    return {};
  }
  const pid_t ours = getpgrp();
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    // The keeper, with the interpreter in a child of its own: what the
    // command starts ends with it, or with us, however we end.  Done on both
    // sides, so that neither can run ahead of it.
    setpgid(0, 0);
    if (setup.foreground) passTerminal(ours, getpid());
    if (!os::becomeKeeper(parent)) _exit(128 + SIGHUP);
    const pid_t keeper = getpid();
    const pid_t interpreterPid = fork();
    if (interpreterPid == 0) {
      for (int sig : {SIGINT, SIGQUIT, SIGPIPE, SIGTERM, SIGHUP, SIGTSTP, SIGTTIN, SIGTTOU, SIGCHLD,
                      SIGWINCH})
        signal(sig, SIG_DFL);
      sigset_t none;
      sigemptyset(&none);
      sigprocmask(SIG_SETMASK, &none, nullptr);
      // A hangup when the keeper ends, however it ends (SIGKILL included);
      // kept across the exec, and by the program the interpreter execs.
      prctl(PR_SET_PDEATHSIG, SIGHUP);
      if (getppid() != keeper) _exit(128 + SIGHUP);
      if (setup.input >= 0) {
        dup2(setup.input, 0);
        if (const int null = ::open("/dev/null", O_RDWR); null >= 0) {
          dup2(null, 1);
          dup2(setup.errors >= 0 ? setup.errors : null, 2);
        }
      }
      execl(interpreter.c_str(), interpreter.c_str(), "-c", command.c_str(),
            static_cast<char*>(nullptr));
    }
    if (interpreterPid > 0) os::keep(interpreterPid, news[1]);
    const int execError = errno;
    [[maybe_unused]] auto n = ::write(report[1], &execError, sizeof execError);
    _exit(127);
  }
  const int forkError = errno;
  ::close(report[1]);
  ::close(news[1]);
  if (pid < 0) {
    ::close(report[0]);
    ::close(news[0]);
    error = forkError;
    return {};
  }
  setpgid(pid, pid);
  if (setup.foreground) passTerminal(ours, pid);
  int execError = 0;
  ssize_t n;
  do {
    n = ::read(report[0], &execError, sizeof execError);
  } while (n < 0 && errno == EINTR);
  ::close(report[0]);
  if (n > 0) {
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    ::close(news[0]);
    if (setup.foreground) passTerminal(pid, ours);
    error = execError;
    return {};
  }
  return {pid, news[0]};
}

}  // namespace dev
