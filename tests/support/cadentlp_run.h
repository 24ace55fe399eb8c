#pragma once
// The whole printer program run in-process: a scripted keyboard, a scratch folder, paper in memory.
#include <memory>
#include <string>

#include "devices/printer_port.h"
#include "doubles/memory_printer.h"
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

// Keys from the title screen to the mode choice: a key at the title and at
// the printer warning.
inline constexpr const char* kToModeChoice = "qq";

// Typing `letters` and Enter from program start.
inline std::string typing(const std::string& letters) {
  return std::string(kToModeChoice) + "\r" + letters + "\r";
}

}  // namespace testing_support
