// The fuzz target for the index program's matcher.
#include <cstddef>
#include <cstdint>

#include "fuzz/check_matcher.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzcheck::checkMatcher(data, size);
  return 0;
}
