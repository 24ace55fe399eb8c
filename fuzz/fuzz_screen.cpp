// The fuzz target for the screen model's print, place, scroll and clear operations.
#include <cstddef>
#include <cstdint>

#include "fuzz/check_screen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzcheck::checkScreen(data, size);
  return 0;
}
