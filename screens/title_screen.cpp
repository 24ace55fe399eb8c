// The title screen of both programs, drawn from a profile of what differs, and text in blanks.
#include "screens/title_screen.h"

namespace cadent {

namespace {

// Draws the opening screen on a console and makes the blank-padded strings that such screens use.
// The drawing places the cursor, prints the profile's banner and status line, then walks the fixed
// texts with a row counter that picks out the alphabet rows, and ends with the profile's closing
// rows and last row. Colours stay set on the console from one print to the next, so 14 on 1 is set
// again after profile items. Drawing neither sets up nor clears the screen; a separate function
// does that.
constexpr std::string_view kRows4To20[] = {
    "     This program will print Velso's +4 Caesar plaintext for the ciphertext.",
    " Nomenclature: The Ciphertext is the problem to be attacked, usually the",
    " letters/words in a facsimile edition of Wendlesmere's poems or plays.  The",
    " Plaintext is the readout of the possible solution of the ciphertext.",
    "",
    "     A 21 letter Elizabethan alphabet is used (see below); therefore",
    " characters X, Z, space and all others will be rejected; the letter I will",
    " be substituted for J, and the letter V for U and W. Enter them in either",
    " upper or lower case.  Ciphertext letters may be selected to be skipped",
    " from 2 to 10. These may be repeated or reversed.",
    "",
    "     Velso's alphabet is   A B C D E F G H I K L M N O P Q R S T V Y",
    "     The +4 ciphertext is  E F G H I K L M N O P Q R S T V Y A B C D",
    "",
    "     The ciphertext may have no more than 1000 characters.  If you exceed",
    " that, the program will terminate and begin the readout. You may also make",
    " or read a disk file.  Backspace will erase; end entry by pressing Enter.",
};
// Screen rows, not indexes: the first text goes on row 4, so row 15 is entry 11 counted from 0.
// Adding or removing a text above the alphabet means changing these too.
constexpr int kAlphabetRows[] = {15, 16};  // in light cyan

void printIn(con::Console& console, const Coloured& item) {
  console.setColours(item.fg, item.bg);
  console.print(item.text);
}

}  // namespace

// n must not be negative: the cast would turn it into a huge length and the string would throw.
std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Built by appending: gcc 12 warns wrongly of array bounds when it inlines a
// chain of string additions.
std::string padded(int before, std::string_view text, int after) {
  std::string s = blanks(before);
  s.append(text);
  s.append(static_cast<std::size_t>(after), ' ');
  return s;
}

// 22 blanks, 33 characters of text and 25 blanks make 80, a full row.
Coloured beginBand() { return {padded(22, ">>>    To begin, hit a key    <<<", 25), 14, 0}; }

void setUpBlueScreen(con::Console& console) {
  console.setUpScreen();
  console.setColours(14, 1);
  console.clearScreen();
  console.setColours(14, 1);
}

void drawTitleScreen(con::Console& console, const TitleProfile& profile) {
  console.placeCursor(3, 1);
  printIn(console, profile.banner);
  console.placeCursor(25, 3);
  for (const auto& item : profile.statusLine) printIn(console, item);
  // The last status item may have left other colours set; the line end is made in 14 on 1.
  console.setColours(14, 1);
  console.endLine();
  // Two line ends from row 2 bring the cursor to row 4, where the counter below starts; the two
  // must agree.
  console.placeCursor(2, 1);
  console.endLine();
  console.endLine();
  int row = 4;
  for (std::string_view text : kRows4To20) {
    bool alphabet = row == kAlphabetRows[0] || row == kAlphabetRows[1];
    console.setColours(alphabet ? 11 : 14, 1);
    console.printLine(text);
    ++row;
  }
  for (const auto& item : profile.closingRows) {
    printIn(console, item);
    console.setColours(14, 1);
    console.endLine();
  }
  console.placeCursor(24, 1);
  printIn(console, profile.lastRow);
}

}  // namespace cadent
