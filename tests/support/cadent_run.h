#pragma once
// Runs the whole screen program in-process on a scripted keyboard and a
// scratch folder, until it ends or the script runs out of keys.
#include "console/disk.h"
#include "console/signals.h"
#include "screen/program.h"
#include "support/rig.h"

namespace testing_support {

struct CadentRun : ConsoleRig {
  ScratchFolder folder;
  con::Disk disk{folder.path()};
  int status = -1;         // the exit status, once the program has ended
  bool outOfKeys = false;  // the script ran out while the program waited

  CadentRun& run() {
    try {
      status = cadent::runCadent(console, disk);
    } catch (const con::ScriptExhausted&) {
      outOfKeys = true;
    } catch (const con::ProgramEnd& end) {
      status = end.status;
    }
    return *this;
  }
  // The first row that starts with `text`, or 0.
  int rowStarting(const std::string& text) const {
    for (int r = 1; r <= con::kRows; ++r)
      if (row(r).rfind(text, 0) == 0) return r;
    return 0;
  }
  int rowHolding(const std::string& text) const {
    for (int r = 1; r <= con::kRows; ++r)
      if (row(r).find(text) != std::string::npos) return r;
    return 0;
  }
};

}  // namespace testing_support
