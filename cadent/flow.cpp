// The screen program's flow: its states in turn, and the one place that catches errors.
#include "cadent/program.h"
#include "devices/device_error.h"
#include "devices/fatal_report.h"

namespace cadent {

bool ProgramValues::reversed() const { return isD(reverseOnEntryKey) || isD(reverseOnReadAnswer); }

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
    case State::ModeChoice:
      return modeChoice(p);
    case State::EntryEditor:
      return entryEditor(p);
    case State::AfterEntry:
      return afterEntry(p);
    case State::NameStep:
      return nameStep(p);
    case State::FileReading:
      return fileReading(p);
    case State::Readout:
      return readout(p);
    case State::EndOfRunMenu:
      return endOfRunMenu(p);
    case State::QuitSequence:
      return quitSequence(p);
    case State::RenameOffer:
      return renameOffer(p);
    case State::Terminated:
      return terminated(p);
    case State::TextConverter:
      return textConverter(p);
    case State::IndexProgram:
      return indexProgram(p);
    case State::ErrorRecovery:
      return errorRecovery(p);
    case State::Exit:
      break;
  }
  return State::Exit;
}

}  // namespace

void runCadent(con::Console& console, dev::Disk& disk) {
  Program p{console, disk, {}};
  State state = State::StartUp;
  while (state != State::Exit) {
    try {
      state = dispatch(p, state);
    } catch (const dev::DeviceError& error) {
      // The one place that decides: the recovery block while the error trap
      // is armed, the fatal report otherwise.
      if (!p.values.errorTrap) dev::fatalReport(console, error.number());
      p.values.errorNumber = error.number();
      state = State::ErrorRecovery;
    }
  }
}

}  // namespace cadent
