// The fuzz target for the index program's word-list reader.
#include <cstddef>
#include <cstdint>

#include "fuzz/check_word_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzcheck::checkWordList(data, size);
  return 0;
}
