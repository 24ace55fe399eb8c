/*
 * Writes a cipher file whole, replacing its old contents, and turns single characters and keys
 * into text for the file steps.
 */
#include "files/cipher_file.h"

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

std::string keyText(con::Key key) { return std::string(1, static_cast<char>(key.code)); }

}  // namespace cadent
