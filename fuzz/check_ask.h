/*
 * Checks the console's line parsers and its asking loop against separate models of the same rules.
 * A leading '!' makes the rest of the input keystrokes for a scripted console; any other input
 * goes as one line to both parsers. In the keystroke case the model first works out which typed
 * line should be accepted, then the console runs on the same keys. A disagreement throws Broken
 * through require.
 */
#pragma once
// The ask parser on its own, and ask / read a line typed through the console.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "doubles/fake_clock.h"
#include "doubles/scripted_terminal.h"
#include "fuzz/check.h"
#include "fuzz/check_screen_invariants.h"

namespace fuzzcheck {

// The ask rules stated once more, independently, by index.
inline std::optional<std::string> expectedAskedString(std::string_view s) {
  // After the leading blanks the first character picks the rule: "a,b" in quotes gives a,b, while
  // the same text unquoted is refused for its comma.
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  if (i < s.size() && s[i] == '"') {
    // A missing closing quote is accepted: close then stops at the end of the text and the item is
    // everything after the opening quote.
    std::size_t close = i + 1;
    while (close < s.size() && s[close] != '"') ++close;
    std::string item(s.substr(i + 1, close - (i + 1)));
    for (std::size_t j = close + 1; j < s.size(); ++j)
      if (s[j] != ' ') return std::nullopt;  // something after the quoted item
    return item;
  }
  std::size_t end = s.size();
  // Unquoted text keeps its inner blanks and loses only the outer ones, so " ab c " gives "ab c".
  for (std::size_t j = i; j < s.size(); ++j)
    if (s[j] == ',') return std::nullopt;  // a second value
  while (end > i && s[end - 1] == ' ') --end;
  return std::string(s.substr(i, end - i));
}

// Redo means the text is no number at all; Overflow means it is one, but outside 16 bits.
enum class Number { Ok, Redo, Overflow };
struct ExpectedNumber {
  Number kind = Number::Ok;
  long value = 0;
  bool exact = true;  // false when the text is too long to judge the rounding
};

// A signed decimal with an optional fraction, rounded half to even, and
// 16 bits wide.  Judged exactly on the digits.
inline ExpectedNumber expectedAskedNumber(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  ExpectedNumber r;
  // An empty or blank line counts as the number 0, not as a redo.
  if (s.empty()) return r;
  std::size_t i = 0;
  bool negative = false;
  if (s[0] == '+' || s[0] == '-') negative = s[i++] == '-';
  std::string whole, fraction;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') whole += s[i++];
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') fraction += s[i++];
  }
  // Anything left over is a redo, as in "1e5" or "1 2", and so is a sign or point without digits.
  // "5." and ".5" both pass.
  if (i != s.size() || (whole.empty() && fraction.empty())) {
    r.kind = Number::Redo;
    return r;
  }
  std::size_t lead = whole.find_first_not_of('0');
  whole = lead == std::string::npos ? "" : whole.substr(lead);
  // Measured after the leading zeros are gone, so padding alone does not make a whole part too
  // long to judge.
  r.exact = whole.size() <= 15 && fraction.size() <= 6;
  // Seven significant digits are out of range whatever the sign, and stopping here keeps std::stol
  // below within its limits.
  if (whole.size() > 6) {
    r.kind = Number::Overflow;
    return r;
  }
  long magnitude = whole.empty() ? 0 : std::stol(whole);
  if (!fraction.empty()) {
    const char first = fraction[0];
    const bool beyondHalf = fraction.find_first_not_of('0', 1) != std::string::npos;
    // An exact half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4, but 2.51 is beyond
    // the half and gives 3.
    if (first > '5' || (first == '5' && (beyondHalf || magnitude % 2 == 1))) ++magnitude;
  }
  r.value = negative ? -magnitude : magnitude;
  // Tested after rounding, which can decide it: 32767.5 rounds to 32768 and overflows, while
  // -32768.5 rounds to -32768 and fits.
  if (r.value > 32767 || r.value < -32768) r.kind = Number::Overflow;
  return r;
}

inline void checkParsers(std::string_view line) {
  const auto got = con::parseAskedString(line);
  const auto want = expectedAskedString(line);
  require(got.has_value() == want.has_value(), "ask: redo decision differs");
  if (got) require(*got == *want, "ask: item differs");

  std::int16_t value = 12345;
  const con::AskedNumber kind = con::parseAskedNumber(line, value);
  const ExpectedNumber expected = expectedAskedNumber(line);
  const bool redo = kind == con::AskedNumber::Redo;
  require(redo == (expected.kind == Number::Redo), "ask number: redo decision differs");
  // The redo decision is compared for every text, but overflow and value only where the model is
  // exact.
  if (expected.exact && !redo) {
    require(
        kind == (expected.kind == Number::Ok ? con::AskedNumber::Ok : con::AskedNumber::Overflow),
        "ask number: overflow decision differs");
    if (kind == con::AskedNumber::Ok) require(value == expected.value, "ask number: value differs");
  }
  if (kind == con::AskedNumber::Ok) {
    std::int16_t again = 0;
    require(con::parseAskedNumber(std::to_string(value), again) == con::AskedNumber::Ok &&
                again == value,
            "ask number: its own digits do not read back");
  }
}

// What the console's line editor makes of keys: characters from blank up are
// typed (255 at most), Backspace (8 or 127) takes one back, Escape all,
// Enter ends the line, function keys and other controls do nothing.
struct Typed {
  std::string line;
  bool ended = false;
};
// Starts at next and leaves it just past the Enter, so repeated calls give successive lines.
// Running out of keys returns with ended false.
inline Typed typeKeys(const std::vector<con::Key>& keys, std::size_t& next) {
  Typed t;
  for (; next < keys.size(); ++next) {
    const con::Key k = keys[next];
    if (k.code == 0) continue;
    if (k.code == 13) {
      ++next;
      t.ended = true;
      return t;
    }
    if (k.code == 8 || k.code == 127) {
      if (!t.line.empty()) t.line.pop_back();
    } else if (k.code == 27) {
      t.line.clear();
    } else if (k.code >= 32 && t.line.size() < 255) {
      t.line += static_cast<char>(k.code);
    }
  }
  return t;
}

inline void checkTypedAsk(Bytes& in) {
  const int mode = in.take() % 3;
  std::vector<con::Key> keys;
  con::ScriptedTerminal terminal;
  while (!in.empty()) {
    std::uint8_t b = in.take();
    // A zero byte takes the following byte as an extended key's code; every other byte is an
    // ordinary key.
    con::Key k = b == 0 ? con::extendedKey(in.take()) : con::Key{b, 0};
    keys.push_back(k);
    terminal.press(k);
  }
  con::FakeClock clock;
  con::Console console(terminal, clock);
  console.setUpScreen();
  // Where the answer is expected: the first ended line that is no redo.
  std::size_t next = 0;
  std::optional<std::string> wantString;
  std::optional<std::int16_t> wantNumber;
  // Follows the console's repeated asking: a refused line, an overflowing number included, moves
  // on to the next one. An unfinished line is never an answer, so both expectations then stay
  // empty.
  for (;;) {
    Typed t = typeKeys(keys, next);
    if (!t.ended) break;
    if (mode == 0) {
      wantString = t.line;
      break;
    }
    if (mode == 1) {
      if ((wantString = con::parseAskedString(t.line))) break;
    } else {
      std::int16_t v = 0;
      if (con::parseAskedNumber(t.line, v) == con::AskedNumber::Ok) {
        wantNumber = v;
        break;
      }
    }
  }
  try {
    if (mode == 0) {
      const std::string got = console.readLine("Line:");
      require(wantString && got == *wantString, "read a line: wrong line");
    } else if (mode == 1) {
      const std::string got = console.askString("Name");
      require(wantString && got == *wantString, "ask: wrong item");
    } else {
      const std::int16_t got = console.askNumber("Skip");
      require(wantNumber && got == *wantNumber, "ask number: wrong value");
    }
  } catch (const con::ScriptExhausted&) {
    // Running out of keys is right only when the model found no acceptable line either.
    require(!wantString && !wantNumber, "ask: gave up although a line was acceptable");
  }
  checkScreenInvariants(console.model());
}

inline void checkAsk(const std::uint8_t* data, std::size_t size) {
  if (size > 0 && data[0] == '!') {
    Bytes in(data + 1, size - 1);
    checkTypedAsk(in);
    return;
  }
  checkParsers(std::string_view(reinterpret_cast<const char*>(data), size));
}

}  // namespace fuzzcheck
