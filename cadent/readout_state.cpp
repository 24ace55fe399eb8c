// The screen program's readout state: the shared readout with the screen program's profile.
#include "cadent/profiles.h"
#include "cadent/program.h"
#include "screens/readout.h"

namespace cadent {

State readout(Program& p) {
  runReadout(p.console, std::span<std::string>(&p.values.ciphertext, 1), p.values.readout,
             p.values.reversed(), kScreenReadout);
  return State::EndOfRunMenu;
}

}  // namespace cadent
