// Text for the tests: a file's bytes, a screen row padded to 80 columns, a run of alphabet letters.
#pragma once
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/alphabet.h"

namespace testing_support {

// Every byte of a file; nothing when it cannot be read.
inline std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// `text` as a whole row of the 80-column screen shows it: blanks to the end.
inline std::string padded(std::string text) {
  if (text.size() < 80) text.resize(80, ' ');
  return text;
}

// `line` without its trailing blanks.
inline std::string trimmed(std::string line) {
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

// `n` letters of the alphabet over and over, from A.
inline std::string alphabetRun(std::size_t n) {
  std::string letters;
  for (std::size_t i = 0; i < n; ++i) letters += core::kAlphabet[i % core::kAlphabet.size()];
  return letters;
}

}  // namespace testing_support
