// The mode choice of both programs: a cipher file to read, or letters to type.
#include "screens/mode_choice.h"

#include "screens/answers.h"

namespace cadent {

bool askMode(con::Console& console, dev::Disk& disk, LetterSlots& letters,
             std::string& modeAnswer) {
  letters.setCount(0);
  disk.closeAll();
  console.endLine();
  console.setColours(27, 1);
  console.print(" .   .   .   .   .   .   .   .   .  ");
  offerKey(console, "To read a disk file, enter");
  console.printLine(" D:");
  console.setColours(14, 1);
  console.endLine();
  offerKey(console, "Or, to enter letters WITH OPTION TO MAKE A DISK FILE, hit");
  modeAnswer = console.readLine(" Return:");
  console.setColours(14, 1);
  bool diskMode = isD(modeAnswer);
  if (diskMode) console.endLine();
  return diskMode;
}

}  // namespace cadent
