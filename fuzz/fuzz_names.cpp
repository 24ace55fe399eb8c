// The fuzz target for the DOS name rules and the listing's names.
#include <cstddef>
#include <cstdint>

#include "fuzz/check_names.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzcheck::checkNames(data, size);
  return 0;
}
