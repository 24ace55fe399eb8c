#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace dev {

// Where LPT1 leads on Linux: CADENTLP_PRINTER (a path, or "|" and a command),
// else LPT1.PRN in the current directory.
std::string printerDestination();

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
  // One sentence saying where the printed output went, for the line on
  // standard error after the program has ended.
  virtual std::string describeDestination() const { return {}; }
  void printLine(std::string_view text) {
    print(text);
    lineEnd();
  }
};

// The real printer (the destination above).
std::unique_ptr<PrinterPort> openPrinter(std::string destination);

}  // namespace dev
