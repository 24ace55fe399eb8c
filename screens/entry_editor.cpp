// The ciphertext entry editor, shared by both programs, with a profile of what differs.
#include "screens/entry_editor.h"

#include "core/alphabet.h"

namespace cadent {

namespace {

constexpr std::uint8_t kDoubleQuote = 34;
constexpr std::uint8_t kComma = 44;

void setUpEditorScreen(con::Console& c, const EditorProfile& profile) {
  c.clearScreen();
  c.setColours(11, 1);
  c.printLine("Number of letters entered are:");
  c.setColours(14, 1);
  c.placeCursor(2, 1);
  c.setColours(11, 1);
  c.print("Enter ciphertext:");
  c.printBlanks(32);
  c.printLine(profile.abortHint);
  c.setColours(14, 1);
  c.placeCursor(3, 1);
  c.print("\x1a");  // the arrow before slot 1
  c.endLine();
  c.placeCursor(3, 2);
}

void placeOnSlot(con::Console& c, int k) { c.placeCursor(slotRow(k), slotColumn(k)); }

// The slot this key would fill, in 15 on 4 after the row-1 label.
void refreshRunningNumber(con::Console& c, int slotIndex) {
  c.setColours(15, 4);
  c.placeCursor(1, 31);
  c.printNumber(slotIndex);
  c.endLine();
  placeOnSlot(c, slotIndex);
  c.setColours(14, 1);
}

// Blanks the cell of the letter just taken back and leaves the cursor on it.
void blankSlot(con::Console& c, int k) {
  placeOnSlot(c, k);
  c.print(" ");
  placeOnSlot(c, k);
}

void limitReached(con::Console& c, std::string& menuAnswer, const EditorProfile& profile) {
  c.beep();
  c.endLine();
  bool twoMoreLineEnds = true;
  if (profile.limitAsks) {
    menuAnswer = c.askString(profile.limitMessage);
    twoMoreLineEnds = menuAnswer.empty();
  } else {
    c.printLine(profile.limitMessage);
  }
  if (twoMoreLineEnds) {
    c.endLine();
    c.endLine();
  }
}

}  // namespace

EntryEnd runEntryEditor(con::Console& c, LetterSlots& letters, std::int16_t& slotIndex,
                        std::string& menuAnswer, const EditorProfile& profile,
                        dev::PrinterPort* printer) {
  setUpEditorScreen(c, profile);
  slotIndex = 1;
  for (;;) {
    const con::Key key = c.pollUntilKey();
    if (key.code == con::kBackspace && letters.removeLast()) {
      blankSlot(c, --slotIndex);
      continue;
    }
    refreshRunningNumber(c, slotIndex);
    if (profile.ignoreQuoteAndComma && (key.code == kDoubleQuote || key.code == kComma)) continue;
    if (key.code == con::kEscape) {
      c.clearScreen();
      c.endLine();
      return EntryEnd::Escape;
    }
    if (key.code == con::kEnter) {
      c.setColours(14, 1);
      return EntryEnd::Enter;
    }
    const auto letter = core::classifyTypedKey(key.code);
    if (!letter) {
      c.beep();
      continue;
    }
    c.print(std::string(1, *letter));
    letters.append(*letter);  // into the slot of the slot index
    if (printer) printer->print(std::string(1, *letter));
    if (slotIndex == kMaxLetters) {
      limitReached(c, menuAnswer, profile);
      return EntryEnd::Limit;
    }
    ++slotIndex;
  }
}

}  // namespace cadent
