// The index program's word lists: words to seek, in the alphabet by the word rules.
#include "seeker/engine/word_list.h"

#include <functional>

#include "seeker/engine/latin_letters.h"
#include "seeker/engine/word_index.h"

namespace seeker {

namespace {
constexpr std::size_t kTypedShown = 40;       // of a word left out, the start named
constexpr std::size_t kWordsAPace = 1 << 13;  // placed again as the table grows
constexpr std::size_t kLinesAPace = 1 << 10;  // read, each looked for among the kept
}  // namespace

std::size_t longestSeries(std::size_t length) { return (length + 1) / 2; }

WordListReader::WordListReader(WordRules rules, Checkpoint checkpoint)
    : rules_(rules), checkpoint_(std::move(checkpoint)), slots_(1024, 0) {}

void WordListReader::read(std::string_view bytes) {
  CharacterDecoder::Characters decoded;
  for (char b : bytes) {
    const int n = decoder_.take(static_cast<unsigned char>(b), decoded);
    for (int i = 0; i < n; ++i) character(decoded[static_cast<std::size_t>(i)]);
    if (b != '\r' && b != '\n' && typed_.size() < kTypedShown) typed_ += b;
  }
}

void WordListReader::character(char32_t c) {
  if (c == '\r' || c == '\n') return endLine();
  if (lineTooLong_) return;
  if (isXOrZ(c)) lineLostXOrZ_ = true;
  letters_.clear();
  appendAlphabetLetters(c, letters_);
  for (char letter : letters_) {
    if (word_.size() == rules_.longest) {
      lineTooLong_ = true;
      std::string().swap(word_);
      return;
    }
    word_ += letter;
  }
}

void WordListReader::endLine() {
  if (++lines_ % kLinesAPace == 0 && checkpoint_) checkpoint_();
  if (lineTooLong_) {
    ++list_.tooLong;
  } else if (!word_.empty()) {
    if (kept(word_) || leftOut_.count(word_) > 0) {
      ++list_.repeated;  // a word that lost an X or a Z is counted once, when it first comes
    } else if (lineLostXOrZ_ && !rules_.keepXOrZ) {
      ++list_.lostXOrZ;
      list_.leftOutXOrZ.push_back(typed_);
      leftOut_.insert(word_);
    } else {
      if (lineLostXOrZ_) ++list_.lostXOrZ;
      keep(word_);
    }
  }
  word_.clear();
  typed_.clear();
  lineLostXOrZ_ = lineTooLong_ = false;
}

// The kept words are found by an open table of their numbers, so that the list holds
// each word once and nothing more.
bool WordListReader::kept(const std::string& word) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = std::hash<std::string>{}(word)&mask; slots_[i] != 0; i = (i + 1) & mask)
    if (list_.words[slots_[i] - 1] == word) return true;
  return false;
}

void WordListReader::keep(std::string word) {
  list_.words.push_back(std::move(word));
  auto place = [this](std::size_t w) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = std::hash<std::string>{}(list_.words[w]) & mask;
    while (slots_[i] != 0) i = (i + 1) & mask;
    slots_[i] = static_cast<std::uint32_t>(w + 1);
  };
  if (2 * list_.words.size() <= slots_.size()) return place(list_.words.size() - 1);
  if (checkpoint_) checkpoint_();
  slots_.assign(slots_.size() * 2, 0);
  CheckpointPace pace(checkpoint_, kWordsAPace);
  for (std::size_t w = 0; w < list_.words.size(); ++w, pace()) place(w);
}

WordList WordListReader::finish() {
  CharacterDecoder::Characters decoded;
  const int n = decoder_.finish(decoded);
  for (int i = 0; i < n; ++i) character(decoded[static_cast<std::size_t>(i)]);
  if (!typed_.empty() || !word_.empty() || lineTooLong_) endLine();
  std::vector<std::uint32_t>().swap(slots_);
  return std::move(list_);
}

WordList wordListOf(const std::vector<std::string>& typed) {
  WordListReader reader;
  for (const auto& t : typed) {
    reader.read(t);
    reader.read("\n");
  }
  return reader.finish();
}

}  // namespace seeker
