// Writing a cipher file and showing its letters, the same in both programs.
#include "screens/cipher_file.h"

namespace cadent {

void writeCipherFile(dev::Disk& disk, std::string_view name, std::string_view text) {
  disk.closeAll();
  disk.openForOutput(name);
  disk.write(text);
  disk.close();
}

void showLetter(con::Console& console, char c) {
  console.print(std::string_view(&c, 1));
  console.print(" ");
}

}  // namespace cadent
