#pragma once
// The index program's places of one word in the skip series, read both ways.
#include <string>
#include <string_view>
#include <vector>

namespace seeker {

enum class Direction { Forwards, Backwards };

// One place where the word stands in a series: the skip, the series, the
// plaintext position of the word's first letter as read, and which way the
// series is read there.
struct Occurrence {
  int skip = 0;
  int series = 0;
  int position = 0;
  Direction direction = Direction::Forwards;
  bool operator==(const Occurrence&) const = default;
};

// "forwards" or "backwards", as the index writes a direction.
const char* directionName(Direction direction);

// The number, from 1, of the occurrence's first letter as read within its
// series line.
int letterInSeries(const Occurrence& o);

// The word typed in the 21-letter alphabet by the converter's rule (J to I,
// U and W to V, everything else dropped), its characters read as a plain
// text's are (an accented letter folded: été gives ETE).
std::string normaliseWord(std::string_view typed);
// True when the typed word has an X or a Z (Ž, ź too), letters the alphabet lacks.
bool losesXOrZ(std::string_view typed);
// A word that reads the same both ways: its places are listed once, forwards.
bool readsSameBothWays(std::string_view word);

}  // namespace seeker
