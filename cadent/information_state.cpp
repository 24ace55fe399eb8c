// The screen program's information state: the shared information screen and its choices.
#include "cadent/profiles.h"
#include "cadent/program.h"
#include "screens/information_screen.h"

namespace cadent {

State informationScreen(Program& p) {
  drawInformationScreen(p.console, cadentInformation());
  con::Key key = p.console.waitKey();
  p.values.menuAnswer = keyText(key);
  if (key.is('X')) {
    p.console.endLine();
    return State::EndOfRunMenu;
  }
  p.console.clearScreen();
  if (key.is('A')) {
    p.fullReset();
    return State::TextConverter;
  }
  if (key.is('B')) {
    p.console.clearScreen();
    return State::IndexProgram;
  }
  return State::ModeChoice;
}

}  // namespace cadent
