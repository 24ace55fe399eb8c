// The printer program's entry state: the shared entry editor, each accepted letter printed.
#include "printer/profiles.h"
#include "printer/program.h"
#include "screens/entry_editor.h"

namespace cadentlp {

State entryEditor(Program& p) {
  const cadent::EntryEnd end =
      cadent::runEntryEditor(p.console, p.values.letters, p.values.slotIndex, p.values.menuAnswer,
                             kPrinterEditor, &p.printer);
  return end == cadent::EntryEnd::Escape ? State::EndOfRunMenu : State::AfterEntry;
}

}  // namespace cadentlp
