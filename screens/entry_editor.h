#pragma once
// The ciphertext entry editor, shared by both programs, with a profile of what differs.
// Up to 1000 letters are typed one key at a time, with a running number,
// Backspace and Escape.
#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"
#include "devices/printer_port.h"
#include "screens/typed_letters.h"

namespace cadent {

// What differs between the two programs' editors.
struct EditorProfile {
  // The text after "Enter ciphertext:" and 32 blanks on row 2.
  std::string_view abortHint;
  // A double quote or a comma only refreshes the running number.
  bool ignoreQuoteAndComma;
  // The message once slot 1000 is filled.  Asked into the menu answer
  // (two more line ends when the answer is empty), or printed as a line
  // followed by two more line ends.
  std::string_view limitMessage;
  bool limitAsks;
};

enum class EntryEnd {
  Enter,   // colours 14 on 1, the cursor on the cell after the last letter
  Limit,   // slot 1000 filled, below the limit message
  Escape,  // the screen cleared and the line ended
};

// Runs the editor from its screen set-up to Enter, Escape or the 1000th
// letter; the letter count is 0 when it starts (the mode choice sees to it).
// The letters stay in `letters` in the typed order with their count in every
// case; `slotIndex` is the slot the next letter fills; `menuAnswer` takes the
// answer to the limit question.  `printer`, when given, receives every
// accepted letter (the letters alone, no line ends).
EntryEnd runEntryEditor(con::Console& console, LetterSlots& letters, std::int16_t& slotIndex,
                        std::string& menuAnswer, const EditorProfile& profile,
                        dev::PrinterPort* printer = nullptr);

// Where the letter of slot k stands: row 3 + k div 80, column k mod 80 + 1.
inline int slotRow(int k) { return 3 + k / 80; }
inline int slotColumn(int k) { return k % 80 + 1; }

}  // namespace cadent
