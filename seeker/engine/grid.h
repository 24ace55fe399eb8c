#pragma once
// The index program's picture of a find: the plaintext in rows as wide as the skip, its cells
// marked.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "seeker/engine/index.h"

namespace seeker {

// A find chosen by its word and its number among the word's places, from 1, as typed:
// "VELSO" (its first), "velso:2".  No word: the index's first find.
struct FindChoice {
  std::string word;  // in the alphabet, by the word rules
  long number = 1;
  bool operator==(const FindChoice&) const = default;
};
// The choice typed, or nothing when it is none: a word without a letter of the alphabet,
// or a number that is not a whole number from 1.  Empty: the index's first find.
std::optional<FindChoice> parseFindChoice(std::string_view typed);

// A find of an index: its word and the number of its place among the word's (from 0).
struct FindAt {
  std::size_t word = 0, place = 0;
  bool operator==(const FindAt&) const = default;
};
// The find a choice means, or nothing when the word is not sought or has fewer finds.
std::optional<FindAt> findOf(const Index& index, const FindChoice& choice);

// What a cell of a picture holds besides its letter.
enum class Mark : std::uint8_t { None, OtherFind, Find };

// A window of rows of the plaintext laid out `width` letters a row (the find's skip), so
// that each series of that skip is a column and the find stands as one: row 0 of the text
// holds positions 1 to width.  Rows of the window past the text's end are blank.
struct FindGrid {
  int width = 0;
  long first = 0;  // the window's first row of the text
  int rows = 0;
  std::string letters;      // rows x width, row by row; a blank past the text's end
  std::vector<Mark> marks;  // the same
  // The other finds of the index with a letter in the window, in the index's order.
  std::vector<FindAt> others;

  // The plaintext position (from 1) of row r of the window (from 0), column c (from 0).
  long position(int r, int c) const { return (first + r) * width + c + 1; }
  char letter(int r, int c) const { return letters[cell(r, c)]; }
  Mark mark(int r, int c) const { return marks[cell(r, c)]; }

 private:
  std::size_t cell(int r, int c) const {
    return static_cast<std::size_t>(r) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(c);
  }
};

// The picture of a find: `rows` rows (the find's own rows at least, and whole strips)
// around it, within the text where they can be.  The window is set so that the find stands
// whole in one of its strips of `stripRows` rows, the middle one where it can (0: the
// window is one strip), for a screen that sets strips side by side; a find longer than a
// strip stands whole in the window.
FindGrid gridOf(const Index& index, FindAt find, int rows, int stripRows = 0);

// The plaintext positions of a find's letters, in the order the word reads.
std::vector<long> letterPositions(const Occurrence& o, std::size_t length);

}  // namespace seeker
