/*
 * Asks whether the letters come from a disk file or from the keyboard: askMode drops the letter
 * count, closes the files and reads the answer, and modeChoice turns it into the next state,
 * NameStep or EntryEditor.
 */
#include "screen/mode_choice.h"

namespace cadent {

bool askMode(con::Console& console, dev::Disk& disk, LetterSlots& letters,
             std::string& modeAnswer) {
  letters.setCount(0);
  disk.closeAll();
  console.endLine();
  console.setColours(27, 1);
  console.print(" .   .   .   .   .   .   .   .   .  ");
  console.setColours(10, 4);
  console.print("To read a disk file, enter");
  console.setColours(30, 0);
  console.printLine(" D:");
  console.setColours(14, 1);
  console.endLine();
  console.setColours(10, 4);
  console.print("Or, to enter letters WITH OPTION TO MAKE A DISK FILE, hit");
  console.setColours(30, 0);
  modeAnswer = console.readLine(" Return:");
  console.setColours(14, 1);
  // Nothing but the single letter selects the disk: "disk" or an empty line leads to typing.
  bool diskMode = modeAnswer == "D" || modeAnswer == "d";
  if (diskMode) console.endLine();
  return diskMode;
}

State modeChoice(Program& p) {
  return askMode(p.console, p.disk, p.values.letters, p.values.modeAnswer) ? State::NameStep
                                                                           : State::EntryEditor;
}

}  // namespace cadent
