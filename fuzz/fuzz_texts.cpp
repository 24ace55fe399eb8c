// The fuzz target for the index program's readers of texts.
#include <cstddef>
#include <cstdint>

#include "fuzz/check_texts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzcheck::checkTexts(data, size);
  return 0;
}
