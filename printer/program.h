#pragma once
// The running printer program: its values, its named states and the context every state works in.
#include <cstdint>
#include <string>

#include "console/console.h"
#include "core/series.h"
#include "devices/disk.h"
#include "devices/printer_port.h"
#include "screens/answers.h"
#include "screens/readout_values.h"
#include "screens/typed_letters.h"

namespace cadentlp {

using cadent::LetterSlots;
using cadent::ReadoutValues;

// Every value of the printer program; a full reset sets them all to zero or
// empty.  The ciphertext is held in four pieces.
struct ProgramValues {
  LetterSlots letters;
  std::int16_t slotIndex = 0;
  core::Pieces pieces;
  std::string makeFileAnswer;
  std::string fileName;
  std::string reverseOnEntryKey;
  std::string reverseOnReadAnswer;
  std::string modeAnswer;
  std::string menuAnswer;
  ReadoutValues readout;

  bool reversed() const {
    return cadent::isD(reverseOnEntryKey) || cadent::isD(reverseOnReadAnswer);
  }
};

enum class State {
  StartUp,
  TitleScreen,
  InformationScreen,
  PrinterWarning,
  ModeChoice,
  EntryEditor,
  AfterEntry,
  FileReading,
  Readout,
  EndOfRunMenu,
  TextConverter,
  IndexProgram,
  Exit,
};

struct Program {
  con::Console& console;
  dev::Disk& disk;
  dev::PrinterPort& printer;
  ProgramValues values;

  void fullReset();
};

// One letter of a ciphertext or plaintext line: the letter and one blank, on
// the screen and on paper.
inline void showAndPrint(Program& p, char letter) {
  const char item[2] = {letter, ' '};
  p.console.print(std::string_view(item, 2));
  p.printer.print(std::string_view(item, 1));
  p.printer.print(std::string_view(item + 1, 1));
}

// Runs the printer program to its end.  It has no error trap: every error of
// the services ends it with the fatal report (ProgramEnd, status 1).
void runCadentLp(con::Console& console, dev::Disk& disk, dev::PrinterPort& printer);

State startUp(Program& p);
State titleScreen(Program& p);
State informationScreen(Program& p);
State printerWarning(Program& p);
State modeChoice(Program& p);
State entryEditor(Program& p);
State afterEntry(Program& p);
State fileReading(Program& p);
State readout(Program& p);
State endOfRunMenu(Program& p);
State textConverter(Program& p);
State indexProgram(Program& p);

}  // namespace cadentlp
