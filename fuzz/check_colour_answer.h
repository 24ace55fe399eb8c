#pragma once
// The colour-answer reader: keys pass in order, what is held back has a bound, answers never pass.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/check.h"
#include "terminal/colour_question.h"

namespace fuzzcheck {

// Answers as terminals give them, whole: device attributes, colour 255,
// "colors" and its refusal, a string of another kind.
inline const std::vector<std::string>& wholeAnswers() {
  static const std::vector<std::string> all = {
      "\x1b[?62;22c",
      "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c",
      "\x1b]4;255;rgb:eeee/eeee/eeee\x1b\\",
      "\x1b]4;255;rgb:ee/ee/ee\x07",
      "\x1bP1+r636f6c6f7273=323536\x1b\\",
      "\x1bP0+r636f6c6f7273\x1b\\",
      "\x1bP>|xterm(367)\x1b\\",
  };
  return all;
}

// The characters answers are made of, so that the fuzzer finds their shapes.
inline constexpr char kAnswerCharacters[16] = {'\x1b', '[', '?', ';', 'c', 'P', ']', '\\',
                                               '\x07', '+', 'r', '4', '6', '2', 'e', '='};

class ColourAnswersCheck {
 public:
  void take(con::CursesInput in) {
    const bool heldNothing = !answers_.patience();
    // An answer under way ends whole, or cut short and dropped: what is held
    // after it is no longer all of the window.
    const bool underWay = answers_.answerUnderWay();
    if (underWay) windowKnown_ = false;
    given_.push_back(in);
    if (heldNothing) {
      window_.clear();
      windowKnown_ = true;
    }
    window_.push_back(in);
    const auto keys = answers_.take(in);
    if (heldNothing && !(!in.isKeyCode && in.value == 0x1b))
      require(keys.size() == 1 && same(keys[0], in), "colour answers: a key not handed on at once");
    if (heldNothing && !in.isKeyCode && in.value == 0x1b)
      require(keys.empty() && answers_.patience() == con::kAtOnce,
              "colour answers: Escape alone is not held for what is there at once");
    handOn(keys);
    if (!keys.empty() || !answers_.patience()) windowKnown_ = false;
    // Held back since the last key or answer, or since nothing was held.
    held_ = !keys.empty() || !answers_.patience() || (underWay && !answers_.answerUnderWay())
                ? 0
                : held_ + 1;
    require(held_ <= 300, "colour answers: held back without a bound");
    consistent();
  }

  void timeUp() {
    const bool underWay = answers_.answerUnderWay();
    const auto keys = answers_.timeUp();
    if (underWay) require(keys.empty(), "colour answers: an answer cut short handed on as keys");
    if (!underWay && windowKnown_) {
      bool all = keys.size() == window_.size();
      for (std::size_t i = 0; all && i < keys.size(); ++i) all = same(keys[i], window_[i]);
      require(all, "colour answers: what was held back is not handed on as keys");
    }
    window_.clear();
    windowKnown_ = false;
    held_ = 0;
    handOn(keys);
    require(!answers_.patience(), "colour answers: something held once the time is up");
  }

  // A whole answer, after a pause: nothing of it is a key, nothing is left held.
  void answer(const std::string& text) {
    if (answers_.patience()) timeUp();
    for (unsigned char c : text) {
      given_.push_back({false, c});
      const auto keys = answers_.take({false, c});
      require(keys.empty(), "colour answers: an answer handed on as keys");
    }
    window_.clear();
    windowKnown_ = false;
    held_ = 0;
    require(!answers_.patience(), "colour answers: held back after a whole answer");
    if (text.back() == 'c') require(answers_.complete(), "colour answers: attributes not seen");
  }

  void finish() {
    timeUp();
    require(answers_.colours() >= 0, "colour answers: a negative number of colours");
  }

 private:
  static bool same(const con::CursesInput& a, const con::CursesInput& b) {
    return a.isKeyCode == b.isKeyCode && a.value == b.value;
  }
  // Everything handed on, in order, is among the inputs given, in order.
  void handOn(const std::vector<con::CursesInput>& keys) {
    for (const con::CursesInput& k : keys) {
      while (next_ < given_.size() && !same(given_[next_], k)) ++next_;
      require(next_ < given_.size(), "colour answers: a key invented or out of order");
      ++next_;
    }
  }
  void consistent() const {
    const auto patience = answers_.patience();
    if (answers_.answerUnderWay())
      require(patience == con::kAnswerPieces, "colour answers: an answer under way not awaited");
    if (patience && *patience == con::kAnswerPieces)
      require(answers_.answerUnderWay(), "colour answers: awaited as an answer, not one");
  }

  con::ColourAnswers answers_;
  std::vector<con::CursesInput> given_;
  std::size_t next_ = 0;  // the first input given that has not been handed on
  // Taken since nothing was held; known to be all that is held while none
  // has been handed on since.
  std::vector<con::CursesInput> window_;
  bool windowKnown_ = false;
  std::size_t held_ = 0;
};

inline void checkColourAnswers(const std::uint8_t* data, std::size_t size) {
  Bytes in(data, size);
  ColourAnswersCheck check;
  while (!in.empty()) {
    const std::uint8_t b = in.take();
    if (b < 0xE0) {
      check.take({false, b});
    } else if (b < 0xF0) {
      check.take({false, static_cast<unsigned char>(kAnswerCharacters[b - 0xE0])});
    } else if (b == 0xF0) {
      check.take({true, 0x101u + in.take()});
    } else if (b == 0xF1) {
      check.timeUp();
    } else if (b == 0xF2) {
      check.answer(wholeAnswers()[in.take() % wholeAnswers().size()]);
    } else if (b == 0xF3) {
      check.take({false, 0x100u + 37u * in.take()});
    } else {
      check.take({false, b});
    }
  }
  check.finish();
}

}  // namespace fuzzcheck
