// A printer that fails: the fatal report, and the cipher file written all the same.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "devices/device_error.h"
#include "devices/printer_format.h"
#include "support/cadentlp_run.h"
#include "support/text.h"

using testing_support::alphabetRun;
using testing_support::LpRun;
using testing_support::typing;

namespace {

// Bytes that stop going anywhere after the first `room` of them; or that
// all go, and the destination fails when it is closed.
class FailingSink final : public dev::ByteSink {
 public:
  explicit FailingSink(std::size_t room) : room_(room) {}
  static FailingSink atClose() {
    FailingSink sink(std::string::npos);
    sink.failAtClose_ = true;
    return sink;
  }
  void write(std::string_view more) override {
    if (more.size() > room_) throw dev::DeviceError(dev::err::DeviceIO);
    room_ -= more.size();
  }
  void close() override {
    if (failAtClose_) throw dev::DeviceError(dev::err::DeviceIO);
  }

 private:
  std::size_t room_;
  bool failAtClose_ = false;
};

std::unique_ptr<dev::PrinterPort> printerOn(FailingSink sink) {
  return std::make_unique<dev::FormattingPrinter>(std::make_unique<FailingSink>(sink));
}

// Waits, with a time limit, until a child process has ended, leaving it to
// be reaped by its owner.
bool childHasEnded() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    siginfo_t info{};
    if (waitid(P_ALL, 0, &info, WEXITED | WNOWAIT | WNOHANG) == 0 && info.si_pid != 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

TEST(PrinterFaults, EndInTheFatalReport) {
  struct Case {
    const char* how;
    std::function<std::unique_ptr<dev::PrinterPort>(LpRun&)> make;
    std::string keys;  // from program start
    const char* report;
  } cases[] = {
      {"a destination that cannot be opened",
       [](LpRun& r) { return dev::openPrinter((r.folder / "missing" / "LPT1").string()); },
       typing("AB"), "Device unavailable"},
      // Its end is met by a write or by the exit status at the close.
      {"a command that fails", [](LpRun&) { return dev::openPrinter("|false"); },
       typing("AB") + "\rqq\x1bX\r\r", "Device I/O error"},
      {"a destination that fails when it is closed at the end",
       [](LpRun&) { return printerOn(FailingSink::atClose()); }, "q\x1b", "Device I/O error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    LpRun r;
    r.otherPrinter = c.make(r);
    r.keys.type(c.keys).type("k");  // then a key for the report
    r.run();
    EXPECT_EQ(r.status, 1);
    EXPECT_GT(r.rowStarting(c.report), 0) << r.screen();
    EXPECT_GT(r.rowStarting("Hit any key to return to system"), 0);
  }
}

TEST(PrinterFaults, TheCipherFileIsWrittenAllTheSame) {
  struct Case {
    const char* how;
    std::function<std::unique_ptr<dev::PrinterPort>(LpRun&)> make;
    std::string letters;
    const char* keys;  // from the make-file question to the reversal offer
    int error;
  } cases[] = {
      {"a destination that cannot be opened",
       [](LpRun& r) { return dev::openPrinter((r.folder / "missing" / "LPT1").string()); }, "AB",
       "M\rKEEP\rq", dev::err::DeviceUnavailable},
      {"a command that has stopped reading",
       [](LpRun&) {
         auto printer = dev::openPrinter("|head -c 2 >/dev/null");
         printer->print("AB");  // the letters as they were typed
         EXPECT_TRUE(childHasEnded());
         return printer;
       },
       "AB", "M\rKEEP\rq", dev::err::DeviceIO},
      {"paper that runs out among the letters", [](LpRun&) { return printerOn(FailingSink(19)); },
       "ABC", "M\rKEEP\rq", dev::err::DeviceIO},
      {"paper that runs out at the count of a forced disk file",
       [](LpRun&) { return printerOn(FailingSink(0)); }, alphabetRun(253), "m\rKEEP\r",
       dev::err::DeviceIO},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    LpRun r;
    r.folder.write("OLD", "X");
    std::unique_ptr<dev::PrinterPort> printer = c.make(r);
    cadentlp::Program p{r.console, r.disk, *printer, {}};
    for (char letter : c.letters) p.values.letters.append(letter);
    r.keys.type(c.keys);
    try {
      cadentlp::afterEntry(p);
      ADD_FAILURE() << "the printer did not fail";
    } catch (const dev::DeviceError& e) {
      EXPECT_EQ(e.number(), c.error);
    }
    EXPECT_EQ(r.folder.read("KEEP"), c.letters + "\r\n");
  }
}

}  // namespace
