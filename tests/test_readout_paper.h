#pragma once
// Paper for the tests: every byte the programs send to the printer, kept in
// memory, with the plain CR LF line end and no line-width rule.
#include <string>
#include <string_view>

#include "console/printer_port.h"

namespace testing_support {

class PaperRecorder final : public con::PrinterPort {
 public:
  void print(std::string_view text) override { bytes += text; }
  void lineEnd() override { bytes += "\r\n"; }
  void formFeed() override { bytes += "\f\r\n"; }
  std::string bytes;
};

}  // namespace testing_support
