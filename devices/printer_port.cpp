#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "devices/child_program.h"
#include "devices/device_error.h"
#include "devices/printer_format.h"
#include "devices/printer_port.h"

namespace dev {

// ---- the conventions ----

void FormattingPrinter::print(std::string_view text) {
  std::string out;
  if (text.size() > 1 && column_ > 0 && text.size() > static_cast<std::size_t>(kPrinterWidth - column_)) {
    out += "\r\n";
    column_ = 0;
  }
  for (char ch : text) {
    const auto code = static_cast<unsigned char>(ch);
    out += ch;
    if (code == '\r') {
      column_ = 0;
    } else if (code >= 32 && ++column_ == kPrinterWidth) {
      out += "\r\n";
      column_ = 0;
    }
  }
  if (!out.empty()) sink_->write(out);
}

void FormattingPrinter::lineEnd() {
  sink_->write("\r\n");
  column_ = 0;
}

void FormattingPrinter::formFeed() {
  sink_->write("\f\r\n");
  column_ = 0;
}

// ---- the real destination ----

namespace {

// A file or device appended to, or "|command" fed on its standard input.
// Opened on the first bytes.
class DestinationSink final : public ByteSink {
 public:
  explicit DestinationSink(std::string destination) : destination_(std::move(destination)) {}
  ~DestinationSink() override {
    try {
      close();
    } catch (const DeviceError&) {
    }
  }

  void write(std::string_view bytes) override {
    if (fd_ < 0) open();
    while (!bytes.empty()) {
      const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        if (errno == EPIPE && commandNeverStarted()) throw DeviceError(err::DeviceUnavailable);
        throw DeviceError(errno == ENOSPC || errno == EDQUOT ? err::OutOfPaper : err::DeviceIO);
      }
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
  }

  void close() override {
    if (fd_ < 0) return;
    const bool closed = ::close(fd_) == 0 || errno == EINTR;
    fd_ = -1;
    if (child_ > 0) {
      while (waitpid(child_, &childStatus_, 0) < 0 && errno == EINTR) {
      }
      child_ = -1;
    }
    const int status = childStatus_;
    childStatus_ = 0;
    if (notStarted(status)) throw DeviceError(err::DeviceUnavailable);
    if (!closed || !WIFEXITED(status) || WEXITSTATUS(status) != 0) throw DeviceError(err::DeviceIO);
  }

  std::string describe() const override {
    if (where_.empty()) return "Nothing was printed.";
    return "Printed output went to " + where_ + ".";
  }

 private:
  void open() {
    signal(SIGPIPE, SIG_IGN);  // a reader that goes away is a failed write, not our end
    if (!destination_.empty() && destination_[0] == '|') {
      startCommand(destination_.substr(1));
      where_ = "the command " + destination_.substr(1);
      return;
    }
    fd_ = ::open(destination_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd_ < 0) throw DeviceError(err::DeviceUnavailable);
    std::error_code ec;
    where_ = std::filesystem::absolute(destination_, ec).lexically_normal().string();
    if (ec) where_ = destination_;
  }

  // The shell's statuses for a command it could not find (127) or could not
  // run (126).
  static bool notStarted(int status) {
    return WIFEXITED(status) && (WEXITSTATUS(status) == 127 || WEXITSTATUS(status) == 126);
  }

  // After the command stopped reading: whether it has ended as a command
  // that could not be started.  It is given a moment to end; one that goes
  // on running is not waited for.
  bool commandNeverStarted() {
    if (child_ <= 0) return false;
    for (int tries = 0; tries < 50; ++tries) {
      const pid_t done = waitpid(child_, &childStatus_, WNOHANG);
      if (done == child_) {
        child_ = -1;
        return notStarted(childStatus_);
      }
      if (done < 0 && errno != EINTR) return false;
      usleep(2000);
    }
    return false;
  }

  // The command gets the bytes on its standard input; its own output would
  // spoil the screen, so it goes nowhere.  A command that stops reading
  // must not end the program: SIGPIPE is ignored and the write fails.
  void startCommand(const std::string& command) {
    int data[2];
    if (pipe2(data, O_CLOEXEC) != 0) throw DeviceError(err::DeviceUnavailable);
    int error = 0;
    const pid_t pid = startInterpreter("/bin/sh", command, data[0], error);
    ::close(data[0]);
    if (pid < 0) {
      ::close(data[1]);
      throw DeviceError(err::DeviceUnavailable);
    }
    fd_ = data[1];
    child_ = pid;
  }

  std::string destination_;
  std::string where_;
  int fd_ = -1;
  pid_t child_ = -1;
  int childStatus_ = 0;  // the command's wait status, once it has ended
};

}  // namespace

std::string printerDestination() {
  const char* named = std::getenv("CADENTLP_PRINTER");
  if (named != nullptr && *named != '\0') return named;
  return "LPT1.PRN";
}

std::unique_ptr<PrinterPort> openPrinter(std::string destination) {
  return std::make_unique<FormattingPrinter>(std::make_unique<DestinationSink>(std::move(destination)));
}

}  // namespace dev
