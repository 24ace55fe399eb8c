#pragma once
// The colour question put at start-up to a terminal whose description names
// fewer than 256 colours, and its answers read out of the keys typed meanwhile.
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

// Reads the terminal's answers, input by input as curses delivers them, and
// hands on in their order the keys typed before, between and after them.
class ColourAnswers {
 public:
  // One input from the terminal; gives back the inputs now known to be keys
  // (those held back as the possible start of an answer included).
  std::vector<CursesInput> take(CursesInput input);
  // At the end of the wait: what is held back is keys after all.
  std::vector<CursesInput> rest();
  // The device attributes have come: every answer is in.
  bool complete() const { return complete_; }
  // The colours the terminal says it draws: its "colors", or 256 when it
  // has a colour 255; 0 when it did not say.
  int colours() const;

 private:
  enum class State { Keys, Escape, Csi, Attributes, String, StringEscape };
  std::vector<CursesInput> release(CursesInput input);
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
