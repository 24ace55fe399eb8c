#pragma once
// A printer on paper made of memory: the printer conventions over bytes kept in a string.
#include <memory>
#include <string>
#include <string_view>

#include "devices/printer_format.h"

namespace dev {

// Bytes kept in memory.
class StringSink final : public ByteSink {
 public:
  void write(std::string_view more) override { bytes += more; }
  std::string describe() const override { return "Printed output was kept in memory."; }
  std::string bytes;
};

class MemoryPrinter final : public FormattingPrinter {
 public:
  MemoryPrinter() : FormattingPrinter(std::make_unique<StringSink>()) {}
  const std::string& bytes() const { return static_cast<const StringSink&>(sink()).bytes; }
  void clear() { static_cast<StringSink&>(sink()).bytes.clear(); }
};

}  // namespace dev
