// The text converter, shared by both programs: a prepared ASCII text made into a cipher file.
#include "convert/converter.h"

#include <string>

#include "console/console.h"
#include "convert/conversion.h"
#include "devices/disk.h"

namespace convert {

namespace {

// A diskfile named between two texts, each written as an item of its own.
void printNamed(con::Console& console, std::string_view before, std::string_view name,
                std::string_view after) {
  console.print(before);
  console.print(name);
  console.print(after);
}

}  // namespace

// Works through one pass in a fixed order: the source is read and converted in memory, and the new
// file is opened only once a name for it is given, so an empty answer at either prompt ends the
// pass with nothing written. Each return closes all files first; an exception from the disk leaves
// at once, past those closing calls.
ConverterExit runConverter(con::Console& console, dev::Disk& disk,
                           const ConverterProfile& profile) {
  // The introduction.
  console.setColours(14, 1);
  // The screen model blanks its cells in the current colours, so the colours are set before the
  // screen is cleared.
  console.clearScreen();
  console.endLine();
  console.printLine("This file will convert an ASCII file containing spaces, punctuation, etc.");
  console.printLine(profile.readableLine);
  console.printLine("be converted to V, and X and Z will be discarded.");
  console.setColours(10, 4);
  console.printLine("Remove all quotation marks AND commas with your word processor.");
  console.setColours(14, 1);
  console.printLine("                LIMIT, ABOUT 8000 CHARACTERS.");
  console.printLine("All letters will be capitalized and output to a new file.");
  console.printLine("Files available are (None with extensions listed):");
  console.endLine();
  disk.list(console);

  const std::string sourceName = console.askString("Enter name of file to read.");
  if (sourceName.empty()) {
    console.beep();
    console.endLine();
    console.printLine("You must enter a filename. Hit a key and start over.");
    console.waitKey();
    disk.closeAll();
    console.clearScreen();
    return ConverterExit::StartUp;
  }

  console.setColours(10, 4);
  printNamed(console, "Diskfile = ", sourceName, ":");
  console.setColours(11, 1);
  console.endLine();
  console.printLine("Ciphertext is:");
  console.setColours(14, 1);

  disk.openForInput(sourceName);
  // This one item is the whole input of the pass; whatever else the file may hold is not
  // converted.
  const std::string source = disk.readItem();
  console.print(source);
  console.endLine();
  // Counts everything read, spaces and punctuation included, so it can be larger than the count of
  // kept letters shown further down.
  console.printNumber(static_cast<long>(source.size()));
  console.printLine(" Characters.");
  disk.closeAll();

  // For example "Jazz, 1" gives "IA" with a count of 2: J turns into I, and both Z's, the comma,
  // the space and the digit are dropped.
  const Conversion conversion = convertText(source);
  console.printLine(conversion.result);
  console.print("=");
  console.printNumber(conversion.kept);
  console.printLine("Squeezed and capitalized ciphertext letters converted to");
  console.printLine("     Velso's 21 letter alphabet. (Hit a key)");
  // Holds the result on the screen until a key is hit, because the next step clears it.
  console.waitKey();

  // The new cipher file.
  console.clearScreen();
  console.endLine();
  console.printLine("Next make a diskfile for the new ASCII ciphetext.");
  console.endLine();
  console.printLine("Files on disk are:");
  disk.list(console);
  console.printBlanks(13);
  console.printLine("Enter a name for the new disk file");
  console.printBlanks(12);
  console.printLine("(maximum of 8 letters, no extension)");
  console.endLine();
  const std::string newName = console.askString(
      "CAUTION: If the name you enter exists, it will be ERASED and written over          ");
  console.endLine();
  // The conversion is dropped here, and the exit differs from that of an empty source name: the
  // title screen without the screen set-up.
  if (newName.empty()) {
    console.beep();
    console.endLine();
    console.printLine("You must enter a name. Hit a key and start over.");
    console.waitKey();
    disk.closeAll();
    console.clearScreen();
    return ConverterExit::TitleScreen;
  }

  // Reached even when no letter was kept; the line written is then empty.
  disk.openForOutput(newName);
  disk.writeLine(conversion.result);
  // Closed before the same name is opened for input, so that the text shown below comes from the
  // file and not from the string in memory.
  disk.close();

  disk.openForInput(newName);
  const std::string readBack = disk.readItem();
  console.setColours(10, 0);
  printNamed(console, "Contents of new diskfile ", newName, " is:");
  console.endLine();
  console.setColours(14, 1);
  console.endLine();
  console.printLine(readBack);
  disk.closeAll();

  console.printLine("To run again hit A; to exit hit Return.");
  const con::Key key = console.waitKey();
  disk.closeAll();
  // Leaves the last screen standing, since the next pass clears it at its start.
  if (key.is('A')) return ConverterExit::RunAgain;
  console.clearScreen();
  return ConverterExit::TitleScreen;
}

}  // namespace convert
