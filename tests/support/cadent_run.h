#pragma once
// Runs the whole screen program in-process on a scripted keyboard and a
// scratch folder, until it ends or the script runs out of keys.
#include "console/program_end.h"
#include "devices/disk.h"
#include "screen/program.h"
#include "support/rig.h"

namespace testing_support {

struct CadentRun : ConsoleRig {
  ScratchFolder folder;
  dev::Disk disk{folder.path()};
  int status = -1;         // the exit status, once the program has ended
  bool outOfKeys = false;  // the script ran out while the program waited

  CadentRun& run() {
    record([&] { cadent::runCadent(console, disk); });
    return *this;
  }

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
