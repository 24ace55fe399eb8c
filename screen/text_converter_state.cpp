#include "convert/converter.h"
#include "screen/program.h"

namespace cadent {

// The converter leaves through a full reset, to itself, to the beginning of
// the program or to the title screen.
State textConverter(Program& p) {
  convert::ConverterExit exit = convert::runConverter(p.console, p.disk, convert::kCadentConverter);
  p.fullReset();
  switch (exit) {
    case convert::ConverterExit::RunAgain: return State::TextConverter;
    case convert::ConverterExit::StartUp: return State::StartUp;
    case convert::ConverterExit::TitleScreen: break;
  }
  return State::TitleScreen;
}

}  // namespace cadent
