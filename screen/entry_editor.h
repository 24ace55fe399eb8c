#pragma once
// The ciphertext entry editor, shared by both programs: up to 1000 letters
// typed one key at a time, with a running number, Backspace and Escape.
#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"
#include "devices/printer_port.h"
#include "screen/program.h"

namespace cadent {

// What the printer program does differently in the editor.  The defaults are
// the screen program's.
struct EditorOptions {
  // The text after "Enter ciphertext:" and 32 blanks on row 2.
  std::string_view abortHint = "(Hit Escape to abort)";
  // A double quote or a comma only refreshes the running number.
  bool ignoreQuoteAndComma = false;
  // Where every accepted letter is also sent (the letters alone, no line
  // ends); none for the screen program.
  dev::PrinterPort* printer = nullptr;
  // The message once slot 1000 is filled.  Asked into the menu answer
  // (two more line ends when the answer is empty), or printed as a line
  // followed by two more line ends.
  std::string_view limitMessage = "Limit of 1000 characters has been reached -- hit RETURN.";
  bool limitAsks = true;
};

inline EditorOptions printerProgramEditorOptions(dev::PrinterPort* printer) {
  EditorOptions o;
  o.abortHint = "(ESCAPE AT ANY TIME to abort)";
  o.ignoreQuoteAndComma = true;
  o.printer = printer;
  o.limitMessage = "Limit of 1000 characters has been reached.";
  o.limitAsks = false;
  return o;
}

enum class EntryEnd {
  Enter,   // colours 14 on 1, the cursor on the cell after the last letter
  Limit,   // slot 1000 filled, below the limit message
  Escape,  // the screen cleared and the line ended
};

// Runs the editor from its screen set-up to Enter, Escape or the 1000th
// letter; the letter count is 0 when it starts (the mode choice sees to it).
// The letters stay in `letters` in the typed order with their count in every
// case; `slotIndex` is the slot the next letter fills; `menuAnswer` takes the
// answer to the limit question.
EntryEnd runEntryEditor(con::Console& console, LetterSlots& letters, std::int16_t& slotIndex,
                        std::string& menuAnswer, const EditorOptions& options = {});

// Where the letter of slot k stands: row 3 + k div 80, column k mod 80 + 1.
inline int slotRow(int k) { return 3 + k / 80; }
inline int slotColumn(int k) { return k % 80 + 1; }

}  // namespace cadent
