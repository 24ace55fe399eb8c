#pragma once
// The index program's word lists: words to seek, in the alphabet by the word rules.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "seeker/engine/character_decoder.h"
#include "seeker/engine/checkpoint.h"

namespace seeker {

// Words to seek, in the alphabet by the word rules (see normaliseWord).
struct WordList {
  std::vector<std::string> words;  // in the order given, each once
  std::int64_t lostXOrZ = 0;       // distinct words that lost an X or a Z
  std::int64_t repeated = 0;       // entries whose word came earlier
  std::int64_t tooLong = 0;        // words longer than the longest series, left out
  // The words that lost an X or a Z, as typed, when they were left out.
  std::vector<std::string> leftOutXOrZ;
};

// What a list keeps.  A word longer than `longest` letters can stand in no series and
// takes no memory; a word that lost an X or a Z is kept unless `keepXOrZ` is false.
struct WordRules {
  std::size_t longest = std::numeric_limits<std::size_t>::max();
  bool keepXOrZ = true;
};

// The longest series of a plaintext of `length` letters: series 1 of skip 2.
std::size_t longestSeries(std::size_t length);

// Reads a word list a block at a time: one word a line (LF, CR LF or CR ends a line); a
// line without a letter of the alphabet is no word.  Its characters are read as a plain
// text's are (UTF-8, or Latin-1 where a byte is not UTF-8; an accented letter folded).  The
// checkpoint is reached every thousand lines or so, and while the table of the words kept
// grows.
class WordListReader {
 public:
  explicit WordListReader(WordRules rules = {}, Checkpoint checkpoint = {});
  void read(std::string_view bytes);
  WordList finish();

 private:
  void character(char32_t c);
  void endLine();
  bool kept(const std::string& word) const;
  void keep(std::string word);

  WordRules rules_;
  CharacterDecoder decoder_;
  std::string letters_;  // one character's letters
  Checkpoint checkpoint_;
  WordList list_;
  std::string word_;       // the line so far, in the alphabet
  std::string typed_;      // its start as typed, to name it
  std::size_t lines_ = 0;  // lines ended so far
  bool lineLostXOrZ_ = false;
  bool lineTooLong_ = false;
  std::vector<std::uint32_t> slots_;         // the kept words by hash: their number + 1, or 0
  std::unordered_set<std::string> leftOut_;  // the words left out for an X or a Z
};

// Words given one by one, by the same rules.
WordList wordListOf(const std::vector<std::string>& typed);

}  // namespace seeker
