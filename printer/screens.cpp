// The printer program's screens: title, information, printer warning, mode choice and more.
// Its title, information screen, printer warning, mode choice, converter and
// index program are the screen program's screens with the printer program's
// profiles.
#include "convert/converter.h"
#include "devices/child_program.h"
#include "printer/profiles.h"
#include "printer/program.h"
#include "screens/information_screen.h"
#include "screens/mode_choice.h"
#include "screens/title_screen.h"

namespace cadentlp {

// Also entered again after the index program, so it must stay repeatable; it touches only the
// screen and leaves the program's values as they are.
State startUp(Program& p) {
  cadent::setUpBlueScreen(p.console);
  return State::TitleScreen;
}

// Escape has no special meaning here: like any key other than M it leads to the printer warning,
// where Escape does end the program.
State titleScreen(Program& p) {
  cadent::drawTitleScreen(p.console, cadentLpTitle());
  p.console.setColours(14, 1);
  con::Key key = p.console.waitKey();
  p.values.menuAnswer = cadent::keyText(key);
  p.console.clearScreen();
  return key.is('M') ? State::InformationScreen : State::PrinterWarning;
}

State informationScreen(Program& p) {
  cadent::drawInformationScreen(p.console, cadentLpInformation());
  con::Key key = p.console.waitKey();
  p.values.menuAnswer = cadent::keyText(key);
  // Tested before the screen is cleared, so on Escape the information text is still up when the
  // menu state begins.
  if (key.code == con::kEscape) {
    p.console.endLine();
    return State::EndOfRunMenu;
  }
  p.console.clearScreen();
  if (key.is('A')) {
    p.console.clearScreen();
    return State::TextConverter;
  }
  if (key.is('B')) {
    p.console.clearScreen();
    return State::IndexProgram;
  }
  return State::PrinterWarning;
}

State printerWarning(Program& p) {
  p.console.clearScreen();
  p.console.endLine();
  p.console.beep();
  p.console.setColours(10, 4);
  p.console.printLine(
      "  This program prints out your entries or diskfile so be sure printer is on.");
  p.console.endLine();
  p.console.endLine();
  p.console.setColours(14, 1);
  p.console.printLine("            Hit a key to continue or Escape to exit.");
  con::Key key = p.console.waitKey();
  p.values.menuAnswer = cadent::keyText(key);
  if (key.code != con::kEscape) return State::ModeChoice;
  p.console.clearScreen();
  p.console.endLine();
  p.console.printLine("CADENTLP.EXE terminated.");
  // The page goes out before Exit is returned; runCadentLp then closes the printer, and a device
  // error from either call ends in the fatal report.
  p.printer.formFeed();
  return State::Exit;
}

State modeChoice(Program& p) {
  return cadent::askMode(p.console, p.disk, p.values.letters, p.values.modeAnswer)
             ? State::FileReading
             : State::EntryEditor;
}

State textConverter(Program& p) {
  convert::ConverterExit exit = convert::runConverter(p.console, p.disk, kCadentLpConverter);
  // The exit is held in a local, so it outlives this reset, which empties all values, typed
  // letters included, and closes the disk files.
  p.fullReset();
  return convert::stateAfterConverter(exit, State::TextConverter, State::StartUp,
                                      State::TitleScreen);
}

// Goes back through StartUp rather than straight to the title, so the blue screen is set up anew
// after the child program; unlike the converter's state, it resets no values.
State indexProgram(Program& p) {
  dev::runThroughInterpreter(p.console, "SEEKER");
  return State::StartUp;
}

}  // namespace cadentlp
