#pragma once
// The index program's command line as asked: its options and operands, checked.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "seeker/engine/grid.h"

namespace seeker {

// What a command line asks for.
struct Request {
  bool reversed = false;
  bool byRatio = false;
  bool byP = false;
  bool tsv = false;
  bool json = false;
  bool text = false;     // FILE and the controls are plain texts
  bool summary = false;  // the places left out
  bool keepXOrZ = false;
  std::optional<std::string> wordList;
  std::optional<long> shuffles;
  std::optional<long> matched;
  std::optional<long> test;  // the leading test: matched where a dictionary is, else shuffles
  std::optional<std::string> dictionary;
  std::optional<std::uint64_t> seed;
  std::optional<unsigned> threads;
  std::vector<std::string> controls;
  std::optional<FindChoice> grid;     // the find to draw instead of the index
  std::vector<std::string> operands;  // with a word list, the FILEs; else FILE, then the words
};

// A command line that cannot be taken: what is wrong with it.
struct UsageError {
  std::string complaint;
};

// The options and operands of a command line, checked against each other.  Throws
// UsageError.
Request parseRequest(const std::vector<std::string>& args);

}  // namespace seeker
