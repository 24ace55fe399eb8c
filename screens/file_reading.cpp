// The file-reading questions both programs share: the files to read, the name and the reversal.
#include "screens/file_reading.h"

namespace cadent {

namespace {

constexpr const char* kReversalQuestion = "To reverse ciphertext enter D, otherwise hit Return  ";

}  // namespace

std::string askReversal(con::Console& c) {
  c.setColours(10, 4);
  std::string answer = c.askString(kReversalQuestion);
  c.setColours(14, 1);
  return answer;
}

std::string askFileToRead(con::Console& c, dev::Disk& disk) {
  c.printLine("Files available are (None with extensions listed):");
  c.endLine();
  disk.list(c);
  c.printLine("            (Limit is about 8000 characters.)");
  return c.askString("Enter name of file to read ");
}

}  // namespace cadent
