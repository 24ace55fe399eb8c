#pragma once
// The text converter, shared by both programs: a prepared ASCII text made into a cipher file.
#include <string_view>

#include "console/console.h"
#include "devices/disk.h"

namespace convert {

// What differs between the two programs' copies of the converter.
struct ConverterProfile {
  std::string_view readableLine;  // the second line of the introduction
};

// Where the program goes when the converter ends.  Every exit is through a
// full reset: the converter has closed every file (and cleared the screen
// where its exit asks for it); the caller clears its own values.
enum class ConverterExit {
  RunAgain,     // A at the end: the converter again
  StartUp,      // empty source name: screen set-up, then the title screen
  TitleScreen,  // empty new name, or any other key at the end
};

// One pass of the converter: read a prepared ASCII text, show it and its
// letters in the 21-letter alphabet, write them as a new cipher file and show
// that file read back.  File errors are dev::DeviceError and propagate.
ConverterExit runConverter(con::Console& console, dev::Disk& disk, const ConverterProfile& profile);

// The program's own state for each way out of the converter.
template <class State>
State stateAfterConverter(ConverterExit exit, State runAgain, State startUp, State titleScreen) {
  switch (exit) {
    case ConverterExit::RunAgain:
      return runAgain;
    case ConverterExit::StartUp:
      return startUp;
    case ConverterExit::TitleScreen:
      break;
  }
  return titleScreen;
}

}  // namespace convert
