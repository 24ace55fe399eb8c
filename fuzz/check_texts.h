#pragma once
// The index program's readers of texts checked on arbitrary bytes: plain texts, cipher files,
// lists. The rules are stated once more, apart from the readers, over the whole input at once; the
// readers, fed it in two blocks cut where the input's first byte says, must agree.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/alphabet.h"
#include "fuzz/check.h"
#include "seeker/engine/diskfile.h"
#include "seeker/engine/latin_letters.h"
#include "seeker/engine/plain_text.h"
#include "seeker/engine/word_list.h"

namespace fuzzcheck {

// The characters of the bytes: at each byte a well-formed UTF-8 sequence if one starts
// there, else the byte alone as Latin-1 in its Windows form.
inline std::vector<char32_t> expectedCharacters(std::string_view bytes) {
  std::vector<char32_t> characters;
  auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  for (std::size_t i = 0; i < bytes.size();) {
    const unsigned char b = at(i);
    const int length = b >= 0xC2 && b <= 0xDF   ? 2
                       : b >= 0xE0 && b <= 0xEF ? 3
                       : b >= 0xF0 && b <= 0xF4 ? 4
                                                : 0;
    char32_t c = b;
    bool whole = length > 0 && i + static_cast<std::size_t>(length) <= bytes.size();
    if (whole) {
      c = b & (0x7F >> length);
      for (int k = 1; k < length; ++k) {
        const unsigned char next = at(i + static_cast<std::size_t>(k));
        whole = whole && (next & 0xC0) == 0x80;
        c = c << 6 | (next & 0x3F);
      }
      // The shortest form only, no surrogate, nothing above U+10FFFF.
      const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
      whole = whole && c >= least && (c < 0xD800 || c > 0xDFFF) && c <= 0x10FFFF;
    }
    if (whole) {
      characters.push_back(c);
      i += static_cast<std::size_t>(length);
      continue;
    }
    static const char32_t windows[32] = {0, 0,     0, 0,     0,     0, 0,     0, 0,     0,    0x160,
                                         0, 0x152, 0, 0x17D, 0,     0, 0,     0, 0,     0,    0,
                                         0, 0,     0, 0,     0x161, 0, 0x153, 0, 0x17E, 0x178};
    characters.push_back(b >= 0x80 && b < 0xA0 && windows[b - 0x80] ? windows[b - 0x80] : b);
    ++i;
  }
  return characters;
}

inline void checkTexts(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t cut = size == 0 ? 0 : data[0] % (size + 1);
  const std::string_view first(bytes.data(), cut), second(bytes.data() + cut, size - cut);

  // A plain text: a byte order mark first is no character, a Ctrl-Z ends it.
  seeker::PlainTextReader reader;
  reader.read(first);
  reader.read(second);
  const seeker::PlainText text = reader.finish();
  seeker::PlainText expected;
  const auto characters = expectedCharacters(bytes);
  for (std::size_t i = 0; i < characters.size() && characters[i] != 26; ++i) {
    if (i == 0 && characters[i] == 0xFEFF) continue;
    ++expected.characters;
    seeker::appendAlphabetLetters(characters[i], expected.ciphertext);
  }
  require(text.ciphertext == expected.ciphertext, "a plain text's letters");
  require(text.characters == expected.characters, "a plain text's characters");
  for (char c : text.ciphertext)
    require(core::kAlphabet.find(c) != std::string_view::npos, "a letter outside the alphabet");

  // A cipher file: up to a Ctrl-Z, letters of the alphabet in either case, then at most one
  // line end.
  seeker::CipherFileCheck check;
  check.read(first);
  check.read(second);
  std::string_view body(bytes.data(), std::min(bytes.find('\x1a'), bytes.size()));
  for (const char* end : {"\r\n", "\n", "\r"})
    if (body.ends_with(end)) {
      body.remove_suffix(std::string_view(end).size());
      break;
    }
  std::uint64_t outside = 0, firstAt = 0;
  for (std::size_t i = 0; i < body.size(); ++i)
    if (core::kAlphabet.find(core::caseFold(body[i])) == std::string_view::npos && outside++ == 0)
      firstAt = i + 1;
  const seeker::NotACipherFile found = check.finding();
  require(found.outside == outside, "the characters outside the alphabet");
  require(outside == 0 || found.first == firstAt, "where the first stands");
  require(check.passes() == (outside == 0), "a cipher file passes");

  // A word list: the same in two blocks as whole.
  seeker::WordListReader whole({8, false}), cutList({8, false});
  whole.read(bytes);
  cutList.read(first);
  cutList.read(second);
  const seeker::WordList a = whole.finish(), b = cutList.finish();
  require(a.words == b.words && a.leftOutXOrZ == b.leftOutXOrZ && a.tooLong == b.tooLong,
          "a word list read in two blocks");
  for (const auto& w : a.words) require(!w.empty() && w.size() <= 8, "a word of the list");
}

}  // namespace fuzzcheck
