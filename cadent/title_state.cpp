// The screen program's start-up and title states: the shared title screen with its own profile.
#include "cadent/profiles.h"
#include "cadent/program.h"
#include "screens/title_screen.h"

namespace cadent {

State startUp(Program& p) {
  setUpBlueScreen(p.console);
  return State::TitleScreen;
}

State titleScreen(Program& p) {
  drawTitleScreen(p.console, cadentTitle());
  p.console.setColours(14, 1);
  con::Key key = p.console.waitKey();
  p.values.menuAnswer = keyText(key);
  p.console.clearScreen();
  return key.is('M') ? State::InformationScreen : State::ModeChoice;
}

}  // namespace cadent
