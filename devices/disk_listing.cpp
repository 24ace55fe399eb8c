// The disk's listing on the console: the directory line, the names and the free space.
#include "console/console.h"
#include "devices/device_error.h"
#include "devices/disk.h"

namespace dev {

// Entries 18 columns wide, a new row when the next would not fit in 80.
void Disk::list(con::Console& console) {
  const auto entries = listedEntries();
  console.printLine(directoryLine());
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
