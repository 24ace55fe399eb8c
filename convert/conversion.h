#pragma once
// The converter's conversion: a source text numbered into the code table and squeezed.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace convert {

// The code table: 16-bit slots numbered from 0 (slot 0 unused).  It has the
// converter's 8200 slots and grows with a longer source text, up to one slot
// per character of the longest text, so it is never overrun.
class CodeTable {
 public:
  static constexpr int kSlots = 8200;

  explicit CodeTable(int sourceLength);
  int size() const { return static_cast<int>(slots_.size()); }
  std::int16_t& operator[](int k) { return slots_.at(static_cast<std::size_t>(k)); }
  std::int16_t operator[](int k) const { return slots_.at(static_cast<std::size_t>(k)); }

 private:
  std::vector<std::int16_t> slots_;
};

// What the conversion of one source text gives: the kept letters as capitals
// in source order, their count, and the table as it stands after squeezing
// (slots 1 to the kept count hold the kept letter numbers).
struct Conversion {
  std::string result;
  int kept = 0;
  CodeTable table{0};
};

// Fold the source text, number its characters into the table
// (core::letterNumber) and squeeze the kept ones in place by the converter's
// rule (core::keptLetterNumber): J becomes I, U and W become V, X and every
// number outside 1 to 25 are dropped.
Conversion convertText(std::string_view source);

}  // namespace convert
