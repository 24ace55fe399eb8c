#pragma once
// The colour question put at start-up, and its answers read out of the keys whenever they come.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/key_decoder.h"

namespace con {

// How many colours the terminal has (XTGETTCAP "colors"), what its colour 255
// is (OSC 4, which Debian's xterm answers where it does not answer the first),
// then its device attributes, which every terminal answers: once they have
// come, no other answer is on its way.
inline constexpr std::string_view kColourQuestion =
    "\x1bP+q636f6c6f7273\x1b\\"
    "\x1b]4;255;?\x1b\\"
    "\x1b[c";

// How long the rest of what is held back may take to come.  Escape alone is
// a key unless more is there at once; Escape and one more character are
// given the escape delay; an answer under way (its third character in) may
// come in pieces over a slow link.
inline constexpr std::chrono::milliseconds kAtOnce{0};
inline constexpr std::chrono::milliseconds kEscapeDelay{25};
inline constexpr std::chrono::milliseconds kAnswerPieces{2000};

// Reads the terminal's answers, input by input as curses delivers them, for
// the whole run (an answer that comes late is an answer still), and hands on
// in their order the keys typed before, between and after them.  What looks
// like the start of an answer is held back until it is known: keys, when the
// rest does not come or does not fit; dropped, when it was an answer under
// way that broke off.  A terminal's answer is never a key.
class ColourAnswers {
 public:
  // One input from the terminal, come in time (within patience()); gives
  // back the inputs now known to be keys (those held back included).
  std::vector<CursesInput> take(CursesInput input);
  // While inputs are held back: how long the next one may take to come.
  // Nothing while none is held.
  std::optional<std::chrono::milliseconds> patience() const;
  // Whether what is held back is an answer under way, not keys that may
  // still turn out to be the start of one.
  bool answerUnderWay() const;
  // Nothing more came within patience(): what is held back is keys after
  // all, or an answer cut short, which is dropped.
  std::vector<CursesInput> timeUp();
  // The device attributes have come: every answer is in.
  bool complete() const { return complete_; }
  // The colours the terminal says it draws: its "colors", or 256 when it
  // has a colour 255; 0 when it did not say.
  int colours() const;

 private:
  enum class State { Keys, Escape, Csi, Attributes, String, StringEscape };
  // The held inputs are not the answer they seemed: keys, or dropped when
  // an answer was under way; then `input` is taken afresh.
  std::vector<CursesInput> letGo(CursesInput input);
  void finishString();

  State state_ = State::Keys;
  bool osc_ = false;  // the string under way is an OSC answer, else a DCS one
  std::vector<CursesInput> held_;
  std::string body_;
  bool complete_ = false;
  int colors_ = 0;
  bool has255_ = false;
};

}  // namespace con
