// The disk's listing on the console: the directory line, the names and the free space.
#include "console/console.h"
#include "core/quoted.h"
#include "devices/device_error.h"
#include "devices/disk.h"

namespace dev {

// Entries 18 columns wide, a new row when the next would not fit in 80.  The folder's
// path is the host's, quoted so that none of its bytes acts as a console control; the
// names listed hold none (listableName), and each of their codes shows its glyph.
void Disk::list(con::Console& console) {
  const auto entries = listedEntries();
  console.printLine(core::quotedForTerminal(directoryLine()));
  if (entries.empty()) throw DeviceError(err::FileNotFound);
  for (const Entry& entry : entries) {
    std::string text = entry.name;
    text.resize(8, ' ');
    text += "    ";
    text += entry.directory ? "<DIR> " : "      ";
    console.print(text);
    if (console.cursorColumn() - 1 + 18 >= 80) console.endLine();
  }
  console.endLine();
  console.printNumber(static_cast<long>(freeBytes()));
  console.printLine("Bytes free");
}

}  // namespace dev
