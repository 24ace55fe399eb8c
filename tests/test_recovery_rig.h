#pragma once
// The file steps' test rigs: one state run on its own, and the whole screen
// program on a scripted keyboard, both over a scratch folder.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "devices/disk.h"
#include "screen/program.h"
#include "support/cadent_run.h"
#include "support/rig.h"

namespace files_testing {

// The names in the folder, sorted.
inline std::vector<std::string> namesIn(const testing_support::ScratchFolder& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder.path()))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A state run on its own, with the program's values prepared by the test.
struct Steps : testing_support::ConsoleRig {
  testing_support::ScratchFolder folder;
  dev::Disk disk{folder.path()};
  cadent::Program p{console, disk, {}};

  void typed(const std::string& letters) {
    for (char c : letters) ASSERT_TRUE(p.values.letters.append(c));
  }
  std::vector<std::string> files() const { return namesIn(folder); }
};

// The whole program, until it ends or the script runs out of keys.
struct WholeRun : testing_support::CadentRun {
  std::vector<std::string> files() const { return namesIn(folder); }
};

}  // namespace files_testing
