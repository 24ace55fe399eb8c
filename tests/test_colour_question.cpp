// The terminal's answers to the colour question, read out of the keys
// whenever they come.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "terminal/colour_question.h"

namespace con {
namespace {

constexpr std::uint32_t kArrowUp = 0403;  // a curses key code: no character

// The terminal's input as text, a '~' standing for the arrow key; and back.
std::vector<CursesInput> inputs(const std::string& text) {
  std::vector<CursesInput> in;
  for (unsigned char c : text)
    in.push_back(c == '~' ? CursesInput{true, kArrowUp} : CursesInput{false, c});
  return in;
}
std::string text(const std::vector<CursesInput>& in) {
  std::string t;
  for (const CursesInput& i : in) t += i.isKeyCode ? '~' : static_cast<char>(i.value);
  return t;
}

const std::string kAttributes = "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c";  // Debian's xterm
const std::string kColour255 = "\x1b]4;255;rgb:eeee/eeee/eeee\x1b\\";

struct Case {
  const char* what;
  std::string input;
  std::string keys;  // handed on, in order, once nothing more comes
  int colours;
  bool complete;
};

TEST(ColourAnswers, TakeTheAnswersOutOfTheKeys) {
  const Case cases[] = {
      {"xterm: its colour 255, no colors", kColour255 + kAttributes, "", 256, true},
      {"colour 255 ended by BEL", "\x1b]4;255;rgb:eeee/eeee/eeee\x07" + kAttributes, "", 256, true},
      {"colors=256", "\x1bP1+r636f6c6f7273=323536\x1b\\" + kAttributes, "", 256, true},
      {"Co=16, hex in capitals", "\x1bP1+r436F=3136\x1b\\" + kAttributes, "", 16, true},
      {"direct colour", "\x1bP1+r636f6c6f7273=3136373737323136\x1b\\\x1b[?62c", "", 16777216, true},
      {"colors refused", "\x1bP0+r636f6c6f7273\x1b\\\x1b[?1;2c", "", 0, true},
      {"only the attributes (tmux)", "\x1b[?1;2c", "", 0, true},
      {"nothing yet", "", "", 0, false},
      {"keys before, between, after", "q" + kColour255 + "D\r" + kAttributes + "x", "qD\rx", 256,
       true},
      {"Escape typed before the answer", "\x1b" + kColour255 + kAttributes, "\x1b", 256, true},
      {"Escape and a letter", "\x1bx", "\x1bx", 0, false},
      {"Escape last, no answer", "ab\x1b", "ab\x1b", 0, false},
      {"Escape and a key code", "\x1b~", "\x1b~", 0, false},
      {"a cursor key as curses left it", "\x1b[A" + kAttributes, "\x1b[A", 0, true},
      {"an answer cut short by a key", "\x1b]4;255;rg~b", "~b", 0, false},
      {"device attributes cut short", "\x1b[?64;1x", "x", 0, false},
      {"an answer cut short by the next", "\x1b]4;255;rgb:e\x1b[?1;2c", "", 0, true},
      {"an answer cut short, then a key", "\x1bP1+r63\x1bx", "\x1bx", 0, false},
      {"Alt+P and Alt+x", "\x1bP\x1bx", "\x1bP\x1bx", 0, false},
      {"another answer is no key either", "\x1bP>|xterm(367)\x1b\\" + kAttributes, "", 0, true},
      {"another colour is no colour 255", "\x1b]4;25;rgb:0/0/0\x1b\\" + kAttributes, "", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ColourAnswers answers;
    std::vector<CursesInput> keys;
    for (const CursesInput& in : inputs(c.input))
      for (const CursesInput& k : answers.take(in)) keys.push_back(k);
    const bool complete = answers.complete();
    for (const CursesInput& k : answers.timeUp()) keys.push_back(k);
    EXPECT_EQ(text(keys), c.keys);
    EXPECT_EQ(answers.colours(), c.colours);
    EXPECT_EQ(complete, c.complete);
  }
}

// Nothing held back is handed on before it is known to be a key, and the
// keys typed after the answers come at once.
TEST(ColourAnswers, HandOnKeysAsSoonAsTheyAreKnown) {
  ColourAnswers answers;
  EXPECT_EQ(text(answers.take({false, 'a'})), "a");
  EXPECT_EQ(text(answers.take({false, 0x1b})), "");
  EXPECT_EQ(text(answers.take({false, ']'})), "");
  for (const CursesInput& in : inputs(kColour255.substr(2))) EXPECT_EQ(text(answers.take(in)), "");
  EXPECT_EQ(text(answers.take({false, 0x1b})), "");
  EXPECT_EQ(text(answers.take({false, 'b'})),
            "\x1b"
            "b");
  EXPECT_EQ(answers.colours(), 256);
  EXPECT_FALSE(answers.complete());
}

// What is held back waits for its rest: Escape alone only for what is there
// at once, so that the key answers at once; Escape and one character for the
// escape delay; an answer under way for its pieces.  When the time is up, the
// possible start of an answer is keys, an answer cut short nothing.
TEST(ColourAnswers, WhatIsHeldBackWaitsForItsRestAsLongAsItsKind) {
  using std::chrono::milliseconds;
  struct Held {
    std::string input;
    std::optional<milliseconds> patience;
    std::string keys;  // handed on, the time up included
  };
  const Held cases[] = {
      {"", std::nullopt, ""},
      {"a", std::nullopt, "a"},
      {"\x1b", kAtOnce, "\x1b"},
      {"\x1b[", kEscapeDelay, "\x1b["},
      {"\x1bP", kEscapeDelay, "\x1bP"},
      {"\x1b]", kEscapeDelay, "\x1b]"},
      {"\x1b[?", kAnswerPieces, ""},
      {"\x1b[?62;2", kAnswerPieces, ""},
      {"\x1b]4;255;rgb:eeee/", kAnswerPieces, ""},
      {"\x1bP1+r636f\x1b", kAnswerPieces, ""},
  };
  for (const Held& c : cases) {
    SCOPED_TRACE(c.input);
    ColourAnswers answers;
    std::string keys;
    for (const CursesInput& in : inputs(c.input)) keys += text(answers.take(in));
    EXPECT_EQ(answers.patience(), c.patience);
    EXPECT_EQ(answers.answerUnderWay(), c.patience == kAnswerPieces);
    keys += text(answers.timeUp());
    EXPECT_EQ(keys, c.keys);
    EXPECT_EQ(answers.patience(), std::nullopt) << "nothing is held once the time is up";
  }
}

}  // namespace
}  // namespace con
