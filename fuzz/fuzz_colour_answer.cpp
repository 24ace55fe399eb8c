// The fuzz target for the reader of the terminal's answers to the colour question.
#include <cstddef>
#include <cstdint>

#include "fuzz/check_colour_answer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzcheck::checkColourAnswers(data, size);
  return 0;
}
