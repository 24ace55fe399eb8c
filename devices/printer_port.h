#pragma once
// LPT1 on Linux: the printer channel and where it leads.
#include <poll.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace dev {

// Where LPT1 leads on Linux: CADENTLP_PRINTER (a path, or "|" and a command),
// which is the user's choice and may be a link or a device; else LPT1.PRN in
// the current directory, the program's own file, never followed when it is a
// symbolic link.
struct PrinterDestination {
  std::string name;
  bool followLinks = true;
  bool operator==(const PrinterDestination&) const = default;
};
PrinterDestination printerDestination();

// How the printer waits for its destination (room for more bytes, a command
// to end): until one of `fds` is ready (poll's events) or `timeout` has
// passed (none: no limit), with `notice`, when not empty, shown meanwhile.
// Gives whether a descriptor is ready.  The program's waiter keeps the break
// working, and may throw it.
using PrinterWaiter =
    std::function<bool(std::span<pollfd> fds, std::optional<std::chrono::milliseconds> timeout,
                       std::string_view notice)>;

// The printer channel with the printer conventions: CR LF line ends, the
// 80-column line with its fit rule, the form feed.  Opened on first use;
// failures are DeviceError 68, 57 or 27.
class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  virtual void print(std::string_view text) = 0;  // without a printer line end
  virtual void lineEnd() = 0;                     // CR LF
  virtual void formFeed() = 0;                    // 12, then a line end
  // At the end of the program: everything delivered, the destination closed
  // (a command that reported a failure is 57).  Printing after it reopens.
  virtual void close() {}
  // At an end without close (the break, a fatal error): the destination is
  // closed without waiting for it, and a command still running a moment
  // later is ended.
  virtual void abandon() {}
  // How to wait for the destination; without one, waits are plain polls.
  virtual void setWaiter(const PrinterWaiter&) {}
  // One sentence saying where the printed output went (and how a printer
  // command ended), for the line on standard error after the program: the
  // path or command in it quoted for a terminal.
  virtual std::string describeDestination() const { return {}; }
  // What the destination said itself (a printer command's standard error),
  // to be shown once the terminal is restored, its lines quoted for a
  // terminal.
  virtual std::string messages() const { return {}; }
  void printLine(std::string_view text) {
    print(text);
    lineEnd();
  }
};

// The real printer (the destination above).  A plain name is one the user
// gave: links are followed.
std::unique_ptr<PrinterPort> openPrinter(const PrinterDestination& destination);
std::unique_ptr<PrinterPort> openPrinter(std::string destination);

}  // namespace dev
