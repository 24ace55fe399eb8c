// The terminal's answers to the colour question, read out of the keys whenever they come.
#include "terminal/colour_question.h"

#include <cstddef>
#include <optional>

namespace con {
namespace {

constexpr std::uint32_t kEsc = 0x1B;
constexpr std::uint32_t kBel = 0x07;
// Longer than any answer to the question: beyond it, the string is no answer.
constexpr std::size_t kLongestAnswer = 256;

// A key code may share its number with a character, so isKeyCode is tested too.
bool isChar(CursesInput in, std::uint32_t c) { return !in.isKeyCode && in.value == c; }

// Two digits make a byte: 63 gives 6 * 16 + 3 = 99, the letter c. An odd length or a foreign
// character voids the whole text.
std::optional<std::string> fromHex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string text;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    int byte = 0;
    for (char c : hex.substr(i, 2)) {
      int digit = c >= '0' && c <= '9'   ? c - '0'
                  : c >= 'a' && c <= 'f' ? c - 'a' + 10
                  : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                         : -1;
      if (digit < 0) return std::nullopt;
      byte = byte * 16 + digit;
    }
    text += static_cast<char>(byte);
  }
  return text;
}

// A whole number of at most nine digits, else 0.
int smallNumber(std::string_view text) {
  // Nine digits at most keep n within a 32-bit int.
  if (text.empty() || text.size() > 9) return 0;
  int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

// Each input moves the state on by one step. Branches that break fall to the end, where the input
// joins held_; those that return have dealt with it themselves. held_ keeps the inputs as they
// came, so that they can be given back as keys, while body_ keeps only the text of a string.
std::vector<CursesInput> ColourAnswers::take(CursesInput in) {
  switch (state_) {
    case State::Keys:
      if (!isChar(in, kEsc)) return {in};
      held_ = {in};
      state_ = State::Escape;
      return {};
    case State::Escape:
      if (isChar(in, 'P') || isChar(in, ']')) {
        osc_ = in.value == ']';
        body_.clear();
        state_ = State::String;
      } else if (isChar(in, '[')) {
        state_ = State::Csi;
      } else {
        return letGo(in);
      }
      break;
    case State::Csi:
      if (!isChar(in, '?')) return letGo(in);
      state_ = State::Attributes;
      break;
    case State::Attributes:
      if (isChar(in, 'c')) {
        held_.clear();
        state_ = State::Keys;
        complete_ = true;
        return {};
      }
      if (in.isKeyCode || ((in.value < '0' || in.value > '9') && in.value != ';') ||
          held_.size() > kLongestAnswer)
        return letGo(in);
      break;
    case State::String:
      if (isChar(in, kEsc)) {
        state_ = State::StringEscape;
      } else if (osc_ && isChar(in, kBel)) {
        finishString();
        return {};
      } else if (in.isKeyCode || in.value < 0x20 || in.value > 0x7E ||
                 body_.size() > kLongestAnswer) {
        return letGo(in);
      } else {
        body_ += static_cast<char>(in.value);
      }
      break;
    case State::StringEscape: {
      if (isChar(in, '\\')) {
        finishString();
        return {};
      }
      // That Escape may begin what follows.
      held_.pop_back();
      state_ = State::String;
      // Taken off held_ above, the Escape is fed in again as a new start, then the input after it.
      // Escape, P, Escape, [ thus gives back Escape and P as keys and goes on holding Escape and
      // [.
      std::vector<CursesInput> keys = letGo({false, kEsc});
      for (const CursesInput& more : take(in)) keys.push_back(more);
      return keys;
    }
  }
  held_.push_back(in);
  return {};
}

bool ColourAnswers::answerUnderWay() const {
  return state_ == State::Attributes ||
         ((state_ == State::String || state_ == State::StringEscape) && !body_.empty());
}

std::optional<std::chrono::milliseconds> ColourAnswers::patience() const {
  if (state_ == State::Keys) return std::nullopt;
  if (state_ == State::Escape) return kAtOnce;
  return answerUnderWay() ? kAnswerPieces : kEscapeDelay;
}

std::vector<CursesInput> ColourAnswers::letGo(CursesInput in) {
  // timeUp goes first: it empties held_ and returns to State::Keys, so the input is judged as a
  // fresh one and older keys stay in front.
  std::vector<CursesInput> keys = timeUp();
  for (const CursesInput& more : take(in)) keys.push_back(more);
  return keys;
}

std::vector<CursesInput> ColourAnswers::timeUp() {
  std::vector<CursesInput> keys;
  // Asked before state_ is reset, since the answer depends on it.
  if (!answerUnderWay()) keys = std::move(held_);
  held_.clear();
  state_ = State::Keys;
  return keys;
}

// "1+r" and name=value pairs in hexadecimal for XTGETTCAP; "4;255;" and the
// colour for OSC 4.  Any other string is some answer too, and no key.
void ColourAnswers::finishString() {
  held_.clear();
  state_ = State::Keys;
  const std::string_view body = body_;
  if (osc_) {
    // The prefix has six characters, so a longer body has something after it; the colour itself is
    // not looked at.
    if (body.rfind("4;255;", 0) == 0 && body.size() > 6) has255_ = true;
    return;
  }
  if (body.rfind("1+r", 0) != 0) return;
  // For 1+r636f6c6f7273=323536 the name decodes to colors and the value to 256, which goes into
  // colors_. A pair without an equals sign is passed over.
  for (std::string_view pairs = body.substr(3); !pairs.empty();) {
    const std::size_t end = pairs.find(';');
    const std::string_view pair = pairs.substr(0, end);
    pairs = end == std::string_view::npos ? std::string_view{} : pairs.substr(end + 1);
    const std::size_t equals = pair.find('=');
    if (equals == std::string_view::npos) continue;
    const auto name = fromHex(pair.substr(0, equals));
    const auto value = fromHex(pair.substr(equals + 1));
    if (name && value && (*name == "colors" || *name == "Co")) colors_ = smallNumber(*value);
  }
}

int ColourAnswers::colours() const {
  // A stated number wins over the 256 inferred from colour 255; a value that smallNumber refused
  // is 0 and falls through to that.
  if (colors_ > 0) return colors_;
  return has255_ ? 256 : 0;
}

}  // namespace con
