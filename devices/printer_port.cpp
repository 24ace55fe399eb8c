// LPT1 on Linux: the printer's destination, a file, a device or a printer command.
#include "devices/printer_port.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "core/quoted.h"
#include "devices/child_program.h"
#include "devices/command_messages.h"
#include "devices/device_error.h"
#include "devices/printer_format.h"
#include "os/command_keeper.h"
#include "os/signals.h"

namespace dev {

namespace {

using std::chrono::milliseconds;

// How long a printer command that has its input may take to end before the
// program says that it waits for it.
constexpr milliseconds kQuietWait{500};
constexpr std::string_view kWaitNotice =
    "Waiting for the printer command to end; Ctrl+C stops the wait.";

// Waits without a keyboard: a plain poll, or a sleep without descriptors.
bool pollWithout(std::span<pollfd> fds, std::optional<milliseconds> timeout, std::string_view) {
  const int ms = timeout ? static_cast<int>(timeout->count()) : -1;
  for (;;) {
    const int n = ::poll(fds.data(), fds.size(), ms);
    if (n >= 0) return n > 0;
    if (errno != EINTR) return false;
  }
}

// A file or device appended to, or "|command" fed on its standard input.
// Opened on the first bytes.  Every wait on it goes through the waiter, so
// that the break works meanwhile: a destination never blocks the program.
class DestinationSink final : public ByteSink {
 public:
  explicit DestinationSink(PrinterDestination destination) : destination_(std::move(destination)) {}
  ~DestinationSink() override { abandon(); }

  void setWaiter(const PrinterWaiter& waiter) override { waiter_ = waiter ? waiter : pollWithout; }

  void write(std::string_view bytes) override {
    if (fd_ < 0) open();
    bool full = false;  // the destination said it had room, and took nothing
    while (!bytes.empty()) {
      const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      if (n >= 0) {
        bytes.remove_prefix(static_cast<std::size_t>(n));
        full = false;
        continue;
      }
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        waitForRoom(full);
        full = true;
        continue;
      }
      const int failure = errno;
      if (failure == EPIPE) {
        stoppedReading_ = true;
        if (commandNeverStarted()) throw DeviceError(err::DeviceUnavailable);
      }
      throw DeviceError(failure == ENOSPC || failure == EDQUOT ? err::OutOfPaper : err::DeviceIO);
    }
  }

  void close() override {
    if (fd_ < 0) return;
    const bool closed = ::close(fd_) == 0 || errno == EINTR;
    fd_ = -1;
    if (child_ > 0) {
      try {
        if (!waitForCommand(kQuietWait, {})) waitForCommand(std::nullopt, kWaitNotice);
      } catch (...) {
        endCommand();  // the break: the command does not go on without us
        throw;
      }
    }
    if (isCommand() && notStarted(status_)) throw DeviceError(err::DeviceUnavailable);
    if (!closed || (isCommand() && !succeeded(status_))) throw DeviceError(err::DeviceIO);
  }

  void abandon() override {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (child_ <= 0) return;
    // Its input is over: a moment to finish with what it has, no more.
    for (int i = 0; i < 20 && !reap(); ++i) usleep(10000);
    endCommand();
  }

  std::string describe() const override {
    if (where_.empty()) return "Nothing was printed.";
    const std::string where = core::quotedForTerminal(where_);
    if (!isCommand()) return "Printed output went to " + where + ".";
    if (child_ > 0) return "Printed output went to " + where + ", which was still running.";
    if (notStarted(status_))
      return "Printed output did not reach " + where + ", which could not be started (status " +
             std::to_string(WEXITSTATUS(status_)) + ").";
    std::string how;
    if (stoppedByUs_) {
      how = ", which was stopped";
    } else if (WIFEXITED(status_) && WEXITSTATUS(status_) != 0) {
      how = ", which failed with status " + std::to_string(WEXITSTATUS(status_));
    } else if (WIFSIGNALED(status_)) {
      how = ", which ended on signal " + std::to_string(WTERMSIG(status_));
    } else if (stoppedReading_) {
      how = ", which stopped reading before the end";
    }
    return "Printed output went to " + where + how + ".";
  }

  std::string messages() const override { return messages_.text(); }

 private:
  bool isCommand() const { return !destination_.name.empty() && destination_.name[0] == '|'; }

  void open() {
    signal(SIGPIPE, SIG_IGN);  // a reader that goes away is a failed write, not our end
    if (isCommand()) {
      const std::string command = destination_.name.substr(1);
      where_ = "the command " + command;
      startCommand(command);
      return;
    }
    // Never blocking: a FIFO that nothing reads cannot be opened (ENXIO).
    int flags = O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    if (!destination_.followLinks) flags |= O_NOFOLLOW;
    fd_ = ::open(destination_.name.c_str(), flags, 0666);
    if (fd_ < 0) throw DeviceError(err::DeviceUnavailable);
    std::error_code ec;
    where_ = std::filesystem::absolute(destination_.name, ec).lexically_normal().string();
    if (ec) where_ = destination_.name;
  }

  // The destination has no room: wait until it has.  One that says it has
  // room and takes nothing (a device that cannot tell) is tried again at a
  // steady pace.
  void waitForRoom(bool full) {
    pollfd room{fd_, POLLOUT, 0};
    try {
      if (full) {
        waiter_({}, milliseconds(20), {});
      } else {
        waiter_(std::span(&room, 1), std::nullopt, {});
      }
    } catch (...) {
      endCommand();
      throw;
    }
  }

  // The shell's statuses for a command it could not find (127) or could not
  // run (126).
  static bool notStarted(int status) {
    return WIFEXITED(status) && (WEXITSTATUS(status) == 127 || WEXITSTATUS(status) == 126);
  }
  static bool succeeded(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

  // Whether the command has ended (its status kept); at once.
  bool reap() {
    if (child_ <= 0) return true;
    int status = 0;
    if (os::keeperNews(news_, child_, false, status) != os::KeeperNews::Ended) return false;
    status_ = status;
    messages_.finish();
    os::forgetOnSignals(child_);
    child_ = -1;
    ::close(news_);
    news_ = -1;
    return true;
  }

  // Until the command has ended or `timeout` has passed; whether it has.
  bool waitForCommand(std::optional<milliseconds> timeout, std::string_view notice) {
    const auto deadline = std::chrono::steady_clock::now() + timeout.value_or(milliseconds(0));
    for (;;) {
      if (reap()) return true;
      std::optional<milliseconds> left;
      if (timeout) {
        left = std::chrono::ceil<milliseconds>(deadline - std::chrono::steady_clock::now());
        if (*left <= milliseconds(0)) return false;
      }
      pollfd news{news_, POLLIN, 0};
      waiter_(std::span(&news, 1), left, notice);
    }
  }

  // Ends the command's process group: asked first, then for good.
  void endCommand() {
    if (child_ <= 0) return;
    const pid_t group = child_;
    stoppedByUs_ = true;
    kill(-group, SIGTERM);
    kill(-group, SIGCONT);
    for (int i = 0; i < 50 && !reap(); ++i) usleep(10000);
    if (kill(-group, 0) == 0) kill(-group, SIGKILL);
    for (int i = 0; i < 1000 && !reap(); ++i) usleep(1000);
  }

  // After the command stopped reading: whether it has ended as a command
  // that could not be started.  It is given a moment to end; one that goes
  // on running is not waited for.
  bool commandNeverStarted() {
    if (child_ <= 0) return isCommand() && notStarted(status_);
    for (int tries = 0; tries < 50; ++tries) {
      if (reap()) return notStarted(status_);
      usleep(2000);
    }
    return false;
  }

  // The command gets the bytes on its standard input; its own output would
  // spoil the screen, so it goes nowhere, and its error messages are kept
  // for after the program.  A command that stops reading must not end the
  // program: SIGPIPE is ignored and the write fails.  It leads a process
  // group of its own, which a termination signal to the program reaches.
  void startCommand(const std::string& command) {
    int data[2];
    if (pipe2(data, O_CLOEXEC) != 0) throw DeviceError(err::DeviceUnavailable);
    fcntl(data[1], F_SETFL, O_NONBLOCK);
    const int errors = messages_.listen();
    int error = 0;
    const StartedCommand started =
        startInterpreter("/bin/sh", command, {.input = data[0], .errors = errors}, error);
    ::close(data[0]);
    if (errors >= 0) ::close(errors);
    if (started.keeper < 0) {
      ::close(data[1]);
      throw DeviceError(err::DeviceUnavailable);
    }
    os::followOnSignals(started.keeper);
    fd_ = data[1];
    child_ = started.keeper;
    news_ = started.news;
    status_ = 0;
    stoppedByUs_ = stoppedReading_ = false;
  }

  PrinterDestination destination_;
  PrinterWaiter waiter_ = pollWithout;
  std::string where_;
  int fd_ = -1;
  pid_t child_ = -1;          // the command's keeper while it runs; it leads their process group
  int news_ = -1;             // readable once the keeper has news of the command
  CommandMessages messages_;  // what the command says on its standard error
  int status_ = 0;            // the command's wait status, once it has ended
  bool stoppedByUs_ = false;
  bool stoppedReading_ = false;
};

}  // namespace

PrinterDestination printerDestination() {
  const char* named = std::getenv("CADENTLP_PRINTER");
  if (named != nullptr && *named != '\0') return {named, true};
  return {"LPT1.PRN", false};
}

std::unique_ptr<PrinterPort> openPrinter(const PrinterDestination& destination) {
  return std::make_unique<FormattingPrinter>(std::make_unique<DestinationSink>(destination));
}

std::unique_ptr<PrinterPort> openPrinter(std::string destination) {
  return openPrinter(PrinterDestination{std::move(destination), true});
}

}  // namespace dev
