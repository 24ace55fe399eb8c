// The printer program's flow: its states in turn, and the fatal report for every error.
#include "devices/device_error.h"
#include "devices/fatal_report.h"
#include "printer/program.h"

namespace cadentlp {

void Program::fullReset() {
  values = ProgramValues{};
  disk.closeAll();
}

namespace {

State dispatch(Program& p, State state) {
  switch (state) {
    case State::StartUp:
      return startUp(p);
    case State::TitleScreen:
      return titleScreen(p);
    case State::InformationScreen:
      return informationScreen(p);
    case State::PrinterWarning:
      return printerWarning(p);
    case State::ModeChoice:
      return modeChoice(p);
    case State::EntryEditor:
      return entryEditor(p);
    case State::AfterEntry:
      return afterEntry(p);
    case State::FileReading:
      return fileReading(p);
    case State::Readout:
      return readout(p);
    case State::EndOfRunMenu:
      return endOfRunMenu(p);
    case State::TextConverter:
      return textConverter(p);
    case State::IndexProgram:
      return indexProgram(p);
    case State::Exit:
      break;
  }
  return State::Exit;
}

}  // namespace

void runCadentLp(con::Console& console, dev::Disk& disk, dev::PrinterPort& printer) {
  Program p{console, disk, printer, {}};
  State state = State::StartUp;
  try {
    while (state != State::Exit) state = dispatch(p, state);
    // Everything delivered before the program ends: a printer or a command
    // that fails now is reported like any other printer fault.
    printer.close();
  } catch (const dev::DeviceError& error) {
    dev::fatalReport(console, error.number());
  }
}

}  // namespace cadentlp
