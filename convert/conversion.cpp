// The converter's conversion: a source text numbered into the code table and squeezed.
#include "convert/conversion.h"

#include <algorithm>

#include "core/alphabet.h"

namespace convert {

// Slot 0 stays unused, hence one slot more than the text has characters: 8199 characters still fit
// the 8200 slots, 8200 need 8201.
CodeTable::CodeTable(int sourceLength)
    : slots_(static_cast<std::size_t>(std::max(kSlots, sourceLength + 1)), 0) {}

Conversion convertText(std::string_view source) {
  const std::string folded = core::caseFold(source);
  const int length = static_cast<int>(folded.size());
  Conversion c{std::string(), 0, CodeTable(length)};

  for (int k = 1; k <= length; ++k)
    c.table[k] = static_cast<std::int16_t>(
        core::letterNumber(static_cast<std::uint8_t>(folded[static_cast<std::size_t>(k - 1)])));

  for (int i = 1; i <= length; ++i) {
    const auto v = core::keptLetterNumber(c.table[i]);
    if (!v) continue;
    ++c.kept;
    // The kept count never passes i, so this overwrites only slots already read: for "AXB" the
    // slots 1, 24, 2 become 1, 2, 2.
    c.table[c.kept] = static_cast<std::int16_t>(*v);
    c.result += static_cast<char>(*v + 64);
  }
  return c;
}

}  // namespace convert
