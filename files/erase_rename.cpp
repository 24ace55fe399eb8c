// The quit sequence's file steps: the last-file report, the erase offer and
// the rename offer (where the error trap resumes after a taken new name).
#include <algorithm>

#include "files/cipher_file.h"

namespace cadent {

void lastFileReport(Program& p) {
  con::Console& c = p.console;
  const ProgramValues& v = p.values;
  if (!v.fileName.empty()) {
    c.setColours(colour::LightCyan, colour::Blue);
    c.endLine();
    c.print("Last file made or read was ");
    c.printLine(v.fileName);
  }
  // The count is rounded and held to 0 to kMaxLetters, so the loop below asks only for slots from
  // 1 to that limit.
  const int count = std::clamp(v.letters.roundedCount(), 0, kMaxLetters);
  if (count >= 2) {
    c.setColours(colour::Yellow, colour::Blue);
    c.endLine();
    for (int i = 1; i <= count; ++i) showLetter(c, v.letters.letter(i));
    c.setColours(colour::LightCyan, colour::Blue);
    c.print("(Last");
    c.printNumber(count);
    c.printLine("letters)");
    c.setColours(colour::Yellow, colour::Blue);
  }
}

// The answer stays in eraseKey after this step, because renameOffer reads it. It is cleared before
// the early return so that no X from an earlier round remains.
void eraseOffer(Program& p) {
  con::Console& c = p.console;
  ProgramValues& v = p.values;
  v.eraseKey.clear();
  if (v.fileName.empty()) return;
  p.disk.closeAll();
  c.setColours(colour::Yellow, colour::Red);
  c.endLine();
  c.print("To erase the file -");
  c.print(v.fileName);
  c.printLine("- hit X, otherwise hit RETURN");
  c.endLine();
  v.eraseKey = keyText(c.waitKey());
  if (v.eraseKey == "X" || v.eraseKey == "x") {
    c.endLine();
    c.print(" Diskfile ");
    c.print(v.fileName);
    c.printLine(" erased.");
    p.disk.remove(v.fileName);
  }
}

State renameOffer(Program& p) {
  con::Console& c = p.console;
  const ProgramValues& v = p.values;
  // Erasing leaves fileName set, so the X in eraseKey is what tells that no file is left to
  // rename.
  if (v.eraseKey == "X" || v.eraseKey == "x" || v.fileName.empty()) return State::Terminated;
  c.setColours(colour::Yellow, colour::Red);
  c.print("To rename the file -");
  c.print(v.fileName);
  c.printLine("- hit X, otherwise hit RETURN");
  // Only Enter declines here; unlike the erase offer, any other key goes on to the new name.
  if (c.waitKey().code == con::kEnter) return State::Terminated;
  c.setColours(colour::Yellow, colour::Blue);
  c.printLine("Enter new name.");
  const std::string newName = c.readLine("");
  // If the new name is taken while the error trap is armed, errorRecovery returns RenameOffer and
  // this function runs again from its top, with fileName and eraseKey unchanged.
  p.disk.rename(v.fileName, newName);
  c.endLine();
  c.print("File renamed ");
  c.printLine(newName);
  return State::Terminated;
}

}  // namespace cadent
