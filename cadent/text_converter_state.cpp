// The screen program's converter state: the shared converter with the screen program's profile.
#include "cadent/profiles.h"
#include "cadent/program.h"
#include "convert/converter.h"

namespace cadent {

// The converter leaves through a full reset, to itself, to the beginning of
// the program or to the title screen.
State textConverter(Program& p) {
  convert::ConverterExit exit = convert::runConverter(p.console, p.disk, kCadentConverter);
  p.fullReset();
  return convert::stateAfterConverter(exit, State::TextConverter, State::StartUp,
                                      State::TitleScreen);
}

}  // namespace cadent
