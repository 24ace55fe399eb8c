// The fuzz target for the ask parser and the line editor.
#include <cstddef>
#include <cstdint>

#include "fuzz/check_ask.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzcheck::checkAsk(data, size);
  return 0;
}
