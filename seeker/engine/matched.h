#pragma once
// The index program's matched controls: the test against other words in the same text.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "seeker/engine/controls.h"

namespace seeker {

// Where a dictionary is looked for when none is named.
inline constexpr const char* kDefaultDictionary = "/usr/share/dict/words";
// A band's words on either side of the word.
inline constexpr std::size_t kBandSide = 25;

// The words the matched controls are drawn from, in the alphabet by the word rules (those
// that lost an X or a Z left out), each once.
struct Dictionary {
  std::string name;
  std::vector<std::string> words;
};

// The dictionary in the file named, by the word rules.  Throws dev::DeviceError.
Dictionary readDictionary(const std::string& name);

// Runs the matched controls of `words` (found and expected as the text gives them) in the
// plaintext: control list c puts in place of each word a dictionary word drawn, by the
// seed and c, from the word's band: of the dictionary words of its length that are not in
// the list, the kBandSide on either side of it by expected count in this text (ties by
// the words' letters); fewer when there are fewer on one side, as many below as above;
// the nearest on the one side there is for a word beyond every word of its length.  The
// same search counts the control words, in the same text.  Its null: the list's words
// are found no more often than other words like them.
ControlRun runMatched(const Dictionary& dictionary, std::string_view plaintext,
                      const std::vector<std::string>& words, std::span<const std::uint32_t> found,
                      std::span<const double> expected, const ControlOrder& order);

}  // namespace seeker
