// The screen program's mode-choice state: the shared mode choice, to the name step or the editor.
#include "cadent/program.h"
#include "screens/mode_choice.h"

namespace cadent {

State modeChoice(Program& p) {
  return askMode(p.console, p.disk, p.values.letters, p.values.modeAnswer) ? State::NameStep
                                                                           : State::EntryEditor;
}

}  // namespace cadent
