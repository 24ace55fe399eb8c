// The fuzz target for the key decoder.
#include <cstddef>
#include <cstdint>

#include "fuzz/check_keys.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzcheck::checkKeys(data, size);
  return 0;
}
