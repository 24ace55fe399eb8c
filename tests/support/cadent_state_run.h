#pragma once
// One state of the screen program run on its own over a scratch folder, the values set by the test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cadent/program.h"
#include "devices/disk.h"
#include "support/console_rig.h"
#include "support/scratch_folder.h"

namespace testing_support {

struct CadentStateRun : ConsoleRig {
  ScratchFolder folder;
  dev::Disk disk{folder.path()};
  cadent::Program p{console, disk, {}};

  // The letters in the slots, as the entry editor leaves them.
  void typed(const std::string& letters) {
    for (char c : letters) ASSERT_TRUE(p.values.letters.append(c));
  }
  // The names in the folder, sorted.
  std::vector<std::string> files() const { return folder.names(); }
};

}  // namespace testing_support
