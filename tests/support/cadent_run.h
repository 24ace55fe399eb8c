#pragma once
// The whole screen program run in-process on a scripted keyboard over a scratch folder.
#include <string>
#include <vector>

#include "cadent/program.h"
#include "console/program_end.h"
#include "devices/disk.h"
#include "support/console_rig.h"
#include "support/scratch_folder.h"

namespace testing_support {

// Runs until the program ends or the script runs out of keys.
struct CadentRun : ConsoleRig {
  ScratchFolder folder;
  dev::Disk disk{folder.path()};
  int status = -1;         // the exit status, once the program has ended
  bool outOfKeys = false;  // the script ran out while the program waited

  CadentRun& run() {
    record([&] { cadent::runCadent(console, disk); });
    return *this;
  }
  // The names in the folder, sorted.
  std::vector<std::string> files() const { return folder.names(); }

 protected:
  // Runs `program` and records how it ended: status 0 when it returns, as
  // the program runner gives it.
  template <class Program>
  void record(Program program) {
    try {
      program();
      status = 0;
    } catch (const con::ScriptExhausted&) {
      outOfKeys = true;
    } catch (const con::ProgramEnd& end) {
      status = end.status;
    }
  }
};

}  // namespace testing_support
