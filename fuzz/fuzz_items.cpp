// The fuzz target for the item reader.
#include <cstddef>
#include <cstdint>

#include "fuzz/check_items.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzcheck::checkItems(data, size);
  return 0;
}
