#pragma once
// The matcher checked on lists and plaintexts made from arbitrary bytes: every word's places,
// counts and tallies, in one run and cut into many, against the places found the slow way.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/alphabet.h"
#include "fuzz/check.h"
#include "fuzz/series_reference.h"
#include "seeker/engine/chance.h"
#include "seeker/engine/letter_codes.h"
#include "seeker/engine/series_matcher.h"

namespace fuzzcheck {

// Characters that no word is found by: outside the alphabet, or not in its capitals.
inline constexpr std::string_view kNoLetters(" XJaz\0\xe9.", 8);
// What an automaton's whole rows take; beyond them each node of a run takes 24 bytes.
inline constexpr std::size_t kWholeRowBytes = std::size_t{32768} * 22 * 4;
inline constexpr std::size_t kLongestWord = 12, kMostWords = 20, kLongestText = 160;

struct MatcherCase {
  std::vector<std::string> words;
  std::string plain;
  std::size_t runBytes = 0;  // small, so that the longer words are cut into several runs
};

// The input: a byte choosing 1 to 4 neighbouring letters of the alphabet, a byte for the size
// of the small runs, a byte for the number of words (up to 20), the words, then the plaintext.
// A word starts with a byte whose top three bits say what it is: 0 to 4 a word of 1 to 12 new
// letters (the low five bits, modulo 12), 5 a word given again, 6 a word reversed or made
// to read the same both ways (its first half mirrored), 7 an empty word or one with a character
// outside the alphabet. A byte of the plaintext below 0xE0 is a letter, the others a character
// outside.
inline MatcherCase matcherCase(const std::uint8_t* data, std::size_t size) {
  Bytes in(data, size);
  const std::uint8_t pick = in.take();
  std::string letters;
  for (int i = 0; i <= pick % 4; ++i) letters += core::kAlphabet[(pick / 4 + i) % 21];
  auto letter = [&] { return letters[in.take() % letters.size()]; };
  auto outside = [&] { return kNoLetters[in.take() % kNoLetters.size()]; };
  MatcherCase c;
  c.runBytes = kWholeRowBytes + 24 * (in.take() % 64);
  c.words.resize(in.take() % (kMostWords + 1));
  for (std::size_t w = 0; w < c.words.size(); ++w) {
    const std::uint8_t head = in.take();
    const int kind = head >> 5;
    std::string word;
    if ((kind == 5 || kind == 6) && w > 0) {
      word = c.words[in.take() % w];
      if (kind == 6 && (head & 1)) std::reverse(word.begin(), word.end());
      if (kind == 6 && !(head & 1))
        std::copy(word.begin(), word.begin() + word.size() / 2, word.rbegin());
    } else if (kind != 7 || !(head & 1)) {
      for (std::size_t i = 0, m = 1 + (head & 31) % kLongestWord; i < m; ++i) word += letter();
      if (kind == 7) word[in.take() % word.size()] = outside();
    }
    c.words[w] = word;
  }
  for (std::size_t i = 0; i < kLongestText && !in.empty(); ++i) {
    const std::uint8_t b = in.take();
    c.plain += b < 0xE0 ? letters[b % letters.size()] : kNoLetters[b % kNoLetters.size()];
  }
  return c;
}

inline void checkMatcherCase(const MatcherCase& c) {
  const std::vector<std::string>& words = c.words;
  std::vector<std::vector<seeker::Occurrence>> expected;
  for (const auto& w : words) expected.push_back(referencePlaces(c.plain, w));
  const seeker::LetterCodes codes = seeker::letterCodesOf(c.plain);
  // The places in one run by find, cut into runs by findAll: each sorts every place.
  for (const bool cut : {false, true}) {
    const seeker::SeriesMatcher matcher(words, cut ? c.runBytes : seeker::SeriesMatcher::kRunBytes);
    require(matcher.words() == words.size(), "the matcher's words");
    seeker::PlaceTable table;
    if (cut) {
      table = matcher.findAll(c.plain);
    } else {
      const auto found = matcher.find(c.plain);
      table.first.push_back(0);
      for (const auto& places : found) {
        table.all.insert(table.all.end(), places.begin(), places.end());
        table.first.push_back(static_cast<std::uint32_t>(table.all.size()));
      }
    }
    const auto counts = matcher.counts(c.plain);
    const auto tallies = matcher.tallyAll(c.plain);
    std::vector<std::uint32_t> counted(words.size(), 0);
    matcher.forEachPass([&](const seeker::SeriesMatcher::Pass& pass) {
      pass.count(codes, std::span<std::uint32_t>(counted));
      return true;
    });
    require(table.first.size() == words.size() + 1 && counts.size() == words.size() &&
                tallies.size() == words.size(),
            "one answer for each word");
    for (std::size_t w = 0; w < words.size(); ++w) {
      const auto& want = expected[w];
      const auto places = table.of(w);
      require(std::equal(places.begin(), places.end(), want.begin(), want.end()),
              "the places of \"" + words[w] + "\" in \"" + c.plain + "\"");
      require(counts[w] == want.size(), "the count of \"" + words[w] + "\"");
      require(counted[w] == want.size(), "the count of \"" + words[w] + "\" by letter codes");
      seeker::Tally tally;
      for (const auto& o : want)
        ++tally.counts[static_cast<std::size_t>(o.skip - 2)]
                      [o.direction == seeker::Direction::Forwards ? 0 : 1];
      require(tallies[w].counts == tally.counts, "the tally of \"" + words[w] + "\"");
    }
  }
}

inline void checkMatcher(const std::uint8_t* data, std::size_t size) {
  checkMatcherCase(matcherCase(data, size));
}

}  // namespace fuzzcheck
