// The screen program's entry state: the shared entry editor with the screen program's profile.
#include "cadent/profiles.h"
#include "cadent/program.h"
#include "screens/entry_editor.h"

namespace cadent {

State entryEditor(Program& p) {
  switch (runEntryEditor(p.console, p.values.letters, p.values.slotIndex, p.values.menuAnswer,
                         kScreenEditor)) {
    case EntryEnd::Escape:
      return State::EndOfRunMenu;
    case EntryEnd::Enter:
    case EntryEnd::Limit:
      break;
  }
  return State::AfterEntry;
}

}  // namespace cadent
