#pragma once
// The running screen program: its values, its named states and the context every state works in.
#include <cstdint>
#include <string>

#include "console/console.h"
#include "devices/disk.h"
#include "screens/answers.h"
#include "screens/readout_values.h"
#include "screens/typed_letters.h"

namespace cadent {

// Every value of the program; a full reset sets them all to zero or empty.
struct ProgramValues {
  LetterSlots letters;
  std::int16_t slotIndex = 0;  // the slot the next typed letter fills
  std::string ciphertext;
  std::string modeAnswer;
  std::string menuAnswer;
  std::string fileName;
  std::string makeFileAnswer;
  std::string reverseOnReadAnswer;
  std::string reverseOnEntryKey;
  std::string eraseKey;  // the key pressed at the erase offer, read by the rename offer
  ReadoutValues readout;
  bool errorTrap = false;
  int errorNumber = 0;

  bool diskMode() const { return isD(modeAnswer); }
  // The reversed flag: either reversal answer is D or d.
  bool reversed() const;
};

enum class State {
  StartUp,
  TitleScreen,
  InformationScreen,
  ModeChoice,
  EntryEditor,
  AfterEntry,
  NameStep,
  FileReading,
  Readout,
  EndOfRunMenu,
  QuitSequence,
  RenameOffer,  // inside the quit sequence; the recovery block resumes here after 58
  Terminated,
  TextConverter,
  IndexProgram,
  ErrorRecovery,  // the recovery block, with values.errorNumber
  Exit,
};

// What a state works in: the console, the disk and the program's values.
struct Program {
  con::Console& console;
  dev::Disk& disk;
  ProgramValues values;

  // The full reset: every value to zero or empty, every file closed.  The
  // caller then hands over to the fixed state its flow names.
  void fullReset();
};

// Runs the screen program from start-up to its end.  Errors of the file
// services go to the recovery block while the error trap is armed and end
// the program with the fatal report (ProgramEnd, status 1) otherwise.
void runCadent(con::Console& console, dev::Disk& disk);

// The states, each in the file of its own part of the program.
State startUp(Program& p);
State titleScreen(Program& p);
State informationScreen(Program& p);
State modeChoice(Program& p);
State entryEditor(Program& p);
State afterEntry(Program& p);
State nameStep(Program& p);
State fileReading(Program& p);
State readout(Program& p);
State endOfRunMenu(Program& p);
State quitSequence(Program& p);
State renameOffer(Program& p);
State terminated(Program& p);
State textConverter(Program& p);
State indexProgram(Program& p);
State errorRecovery(Program& p);

}  // namespace cadent
