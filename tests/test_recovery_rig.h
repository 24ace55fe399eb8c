#pragma once
// The file steps' test rigs: one state run on its own, and the whole screen
// program on a scripted keyboard, both over a scratch folder.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "console/device_error.h"
#include "console/disk.h"
#include "console/signals.h"
#include "screen/program.h"
#include "support/rig.h"

namespace files_testing {

struct Screen : testing_support::ConsoleRig {
  int rowStarting(const std::string& text) const {
    for (int r = 1; r <= con::kRows; ++r)
      if (row(r).rfind(text, 0) == 0) return r;
    return 0;
  }
  const con::Cell& cell(int r, int c) const { return console.model().at(r, c); }
};

// The names in the folder, sorted.
inline std::vector<std::string> namesIn(const testing_support::ScratchFolder& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder.path()))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A state run on its own, with the program's values prepared by the test.
struct Steps : Screen {
  testing_support::ScratchFolder folder;
  con::Disk disk{folder.path()};
  cadent::Program p{console, disk, {}};

  void typed(const std::string& letters) {
    for (char c : letters) ASSERT_TRUE(p.values.letters.append(c));
  }
  std::vector<std::string> files() const { return namesIn(folder); }
};

// The number of the DeviceError that `step` raises, or 0.
template <class Step>
int errorOf(Step step) {
  try {
    step();
  } catch (const con::DeviceError& e) {
    return e.number();
  }
  return 0;
}

// The whole program, until it ends or the script runs out of keys.
struct WholeRun : Screen {
  testing_support::ScratchFolder folder;
  con::Disk disk{folder.path()};
  int status = -1;
  bool outOfKeys = false;
  std::vector<std::string> files() const { return namesIn(folder); }

  WholeRun& run() {
    try {
      status = cadent::runCadent(console, disk);
    } catch (const con::ScriptExhausted&) {
      outOfKeys = true;
    } catch (const con::ProgramEnd& end) {
      status = end.status;
    }
    return *this;
  }
};

}  // namespace files_testing
