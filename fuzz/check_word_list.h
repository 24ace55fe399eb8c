#pragma once
// The word-list reader checked on arbitrary bytes: the list read in blocks cut where the input
// says, whole and a byte at a time, must be the one the word rules give, stated here line by line.
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/alphabet.h"
#include "fuzz/check.h"
#include "fuzz/check_texts.h"
#include "seeker/engine/latin_letters.h"
#include "seeker/engine/word_list.h"

namespace fuzzcheck {

// The letters of one character by the word rules, and whether it is an X or a Z. An ASCII
// character is taken by the converter's rule stated once more (A to Z in either case, J as I,
// U and W as V, X and Z lost); a character above ASCII by the fold of accented letters.
inline std::string wordLetters(char32_t c, bool& xOrZ) {
  if (c >= 0x80) {
    xOrZ = xOrZ || seeker::isXOrZ(c);
    std::string letters;
    seeker::appendAlphabetLetters(c, letters);
    return letters;
  }
  char capital = static_cast<char>(c);
  if (capital >= 'a' && capital <= 'z') capital = static_cast<char>(capital - 'a' + 'A');
  if (capital < 'A' || capital > 'Z') return {};
  if (capital == 'X' || capital == 'Z') {
    xOrZ = true;
    return {};
  }
  if (capital == 'J') return "I";
  if (capital == 'U' || capital == 'W') return "V";
  return std::string(1, capital);
}

// The list the word rules give, the whole input split into lines at each CR and each LF.
inline seeker::WordList expectedWordList(std::string_view bytes, seeker::WordRules rules) {
  seeker::WordList list;
  std::set<std::string> seen;  // kept, or left out for an X or a Z
  std::size_t start = 0;
  while (start <= bytes.size()) {
    const std::size_t end = std::min(bytes.find_first_of("\r\n", start), bytes.size());
    const std::string_view line = bytes.substr(start, end - start);
    start = end + 1;
    std::string word;
    bool xOrZ = false;
    for (char32_t c : expectedCharacters(line)) word += wordLetters(c, xOrZ);
    if (word.empty()) continue;
    if (word.size() > rules.longest) {
      ++list.tooLong;
    } else if (seen.count(word) > 0) {
      ++list.repeated;
    } else if (xOrZ && !rules.keepXOrZ) {
      ++list.lostXOrZ;
      list.leftOutXOrZ.emplace_back(line.substr(0, 40));
      seen.insert(word);
    } else {
      if (xOrZ) ++list.lostXOrZ;
      list.words.push_back(word);
      seen.insert(word);
    }
  }
  return list;
}

inline bool sameList(const seeker::WordList& a, const seeker::WordList& b) {
  return a.words == b.words && a.lostXOrZ == b.lostXOrZ && a.repeated == b.repeated &&
         a.tooLong == b.tooLong && a.leftOutXOrZ == b.leftOutXOrZ;
}

// The input: a byte of rules (the longest word in the low four bits, any length with 0x10,
// words with an X or a Z kept with 0x20), a byte giving up to 7 blocks, a byte for each
// block's length, then the list; what the blocks leave is read as one more.
inline void checkWordList(const std::uint8_t* data, std::size_t size) {
  Bytes in(data, size);
  const std::uint8_t r = in.take();
  const seeker::WordRules rules{
      r & 0x10 ? std::numeric_limits<std::size_t>::max() : std::size_t{r & 0x0Fu}, (r & 0x20) != 0};
  std::vector<std::size_t> blocks(in.take() % 8);
  for (auto& b : blocks) b = in.take();
  const std::string_view bytes(reinterpret_cast<const char*>(data) + (size - in.left()), in.left());

  seeker::WordListReader whole(rules), cut(rules), bytewise(rules);
  whole.read(bytes);
  std::size_t at = 0;
  for (std::size_t b : blocks) {
    const std::size_t length = std::min(b, bytes.size() - at);
    cut.read(bytes.substr(at, length));
    at += length;
  }
  cut.read(bytes.substr(at));
  for (std::size_t i = 0; i < bytes.size(); ++i) bytewise.read(bytes.substr(i, 1));
  const seeker::WordList list = whole.finish();
  require(sameList(cut.finish(), list), "a word list read in blocks");
  require(sameList(bytewise.finish(), list), "a word list read a byte at a time");

  const std::set<std::string> distinct(list.words.begin(), list.words.end());
  require(distinct.size() == list.words.size(), "a word kept twice");
  for (const auto& w : list.words) {
    require(!w.empty() && w.size() <= rules.longest, "a kept word's length");
    require(w.find_first_not_of(core::kAlphabet) == std::string::npos,
            "a kept word outside the alphabet");
  }
  const seeker::WordList expected = expectedWordList(bytes, rules);
  require(list.words == expected.words, "the words kept");
  require(list.lostXOrZ == expected.lostXOrZ, "the words that lost an X or a Z");
  require(list.repeated == expected.repeated, "the words that came again");
  require(list.tooLong == expected.tooLong, "the words too long");
  require(list.leftOutXOrZ == expected.leftOutXOrZ, "the words left out, as typed");
}

}  // namespace fuzzcheck
