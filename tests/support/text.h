#pragma once
// Text for the tests: a file's bytes, padded and trimmed rows, alphabet runs, lines and fields.
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "core/alphabet.h"

namespace testing_support {

// Every byte of a file; nothing when it cannot be read.
inline std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string text;
  // A /proc file of a process that ends meanwhile fails to read, which
  // libstdc++ throws: then there is nothing to read.
  try {
    text.assign(std::istreambuf_iterator<char>(in), {});
  } catch (const std::ios_base::failure&) {
    text.clear();
  }
  return text;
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

// A printed text's lines, and a line's fields between blanks.
inline std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}
inline std::vector<std::string> fieldsOf(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string f; in >> f;) fields.push_back(f);
  return fields;
}

}  // namespace testing_support
