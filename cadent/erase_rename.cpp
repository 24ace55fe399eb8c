// CADENT's cipher-file states: the quit sequence's last-file report, erase and rename offers.
// The error trap resumes at the rename offer after a taken new name.
#include "cadent/erase_rename.h"

#include <algorithm>

#include "cadent/program.h"
#include "screens/cipher_file.h"

namespace cadent {

// The file name and the letters are reported independently, so both, one or neither may appear.
// The letters come from the slots, in typed order even when the ciphertext was reversed.
void lastFileReport(Program& p) {
  con::Console& c = p.console;
  const ProgramValues& v = p.values;
  if (!v.fileName.empty()) {
    c.setColours(11, 1);
    c.endLine();
    c.print("Last file made or read was ");
    c.printLine(v.fileName);
  }
  const int count = std::clamp(v.letters.roundedCount(), 0, kMaxLetters);
  if (count >= 2) {
    c.setColours(14, 1);
    c.endLine();
    for (int i = 1; i <= count; ++i) showLetter(c, v.letters.letter(i));
    c.setColours(11, 1);
    // printNumber supplies the blanks on both sides: a count of 12 gives "(Last 12 letters)".
    c.print("(Last");
    c.printNumber(count);
    c.printLine("letters)");
    c.setColours(14, 1);
  }
}

void eraseOffer(Program& p) {
  con::Console& c = p.console;
  ProgramValues& v = p.values;
  // Cleared ahead of the early return, because renameOffer reads this key even when no erase was
  // offered.
  v.eraseKey.clear();
  if (v.fileName.empty()) return;
  p.disk.closeAll();
  c.setColours(14, 4);
  c.endLine();
  c.print("To erase the file -");
  c.print(v.fileName);
  c.printLine("- hit X, otherwise hit RETURN");
  c.endLine();
  v.eraseKey = keyText(c.waitKey());
  if (isAnswer(v.eraseKey, 'X')) {
    c.endLine();
    c.print(" Diskfile ");
    c.print(v.fileName);
    c.printLine(" erased.");
    p.disk.remove(v.fileName);
  }
}

// A taken new name leaves through an exception from the disk. With the error trap armed, runCadent
// and errorRecovery lead back here, and the unchanged eraseKey and fileName bring up the same
// offer again.
State renameOffer(Program& p) {
  con::Console& c = p.console;
  const ProgramValues& v = p.values;
  if (isAnswer(v.eraseKey, 'X') || v.fileName.empty()) return State::Terminated;
  c.setColours(14, 4);
  c.print("To rename the file -");
  c.print(v.fileName);
  c.printLine("- hit X, otherwise hit RETURN");
  if (c.waitKey().code == con::kEnter) return State::Terminated;
  c.setColours(14, 1);
  c.printLine("Enter new name.");
  const std::string newName = c.readLine("");
  // Nothing below runs if this throws. fileName keeps the old name, which no later state reads,
  // since Terminated leads to Exit.
  p.disk.rename(v.fileName, newName);
  c.endLine();
  c.print("File renamed ");
  c.printLine(newName);
  return State::Terminated;
}

}  // namespace cadent
