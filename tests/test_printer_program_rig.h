#pragma once
// Runs the whole printer program in-process: a scripted keyboard, a scratch
// folder and a printer on paper made of memory (or any other printer).
#include <memory>
#include <string>

#include "devices/device_error.h"
#include "devices/printer_format.h"
#include "printer/program.h"
#include "support/cadent_run.h"

namespace testing_support {

struct LpRun : CadentRun {
  dev::MemoryPrinter paper;
  std::unique_ptr<dev::PrinterPort> otherPrinter;  // used instead of the paper when set

  dev::PrinterPort& printer() { return otherPrinter ? *otherPrinter : paper; }
  const std::string& printed() const { return paper.bytes(); }

  LpRun& run() {
    record([&] { cadentlp::runCadentLp(console, disk, printer()); });
    return *this;
  }
  // The whole screen's text, row after row.
  std::string screen() const { return console.model().dumpText(); }
};

// The bytes of tests/golden/<name>.txt.
inline std::string goldenText(const std::string& name) {
  std::ifstream in(std::filesystem::path(CADENT_SOURCE_DIR) / "tests" / "golden" / (name + ".txt"),
                   std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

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

inline std::unique_ptr<dev::PrinterPort> printerOn(FailingSink sink) {
  return std::make_unique<dev::FormattingPrinter>(std::make_unique<FailingSink>(sink));
}

// Keys from the title screen to the mode choice: a key at the title and at
// the printer warning.
inline constexpr const char* kToModeChoice = "qq";

// Typing `letters` and Enter from program start.
inline std::string typing(const std::string& letters) {
  return std::string(kToModeChoice) + "\r" + letters + "\r";
}

// `n` letters of the alphabet over and over.
inline std::string alphabetRun(int n) {
  static const std::string alphabet = "ABCDEFGHIKLMNOPQRSTVY";
  std::string s;
  for (int i = 0; i < n; ++i) s += alphabet[static_cast<std::size_t>(i) % alphabet.size()];
  return s;
}

}  // namespace testing_support
