#pragma once
// Small helpers for in-process tests: a console on a scripted keyboard, a
// scratch folder, and golden screen dumps.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "console/console.h"
#include "console/scripted_terminal.h"
#include "devices/device_error.h"

namespace testing_support {

struct ConsoleRig {
  con::ScriptedTerminal keys;
  con::FakeClock clock;
  con::Console console{keys, clock};
  std::string row(int r) const { return console.model().rowText(r); }
  const con::Cell& cell(int r, int c) const { return console.model().at(r, c); }
  // The first row that starts with `text`, or 0.
  int rowStarting(const std::string& text) const {
    for (int r = 1; r <= con::kRows; ++r)
      if (row(r).rfind(text, 0) == 0) return r;
    return 0;
  }
  // The first row that holds `text` anywhere, or 0.
  int rowHolding(const std::string& text) const {
    for (int r = 1; r <= con::kRows; ++r)
      if (row(r).find(text) != std::string::npos) return r;
    return 0;
  }
};

// The number of the DeviceError that `step` raises, or 0.
template <class Step>
int errorOf(Step&& step) {
  try {
    step();
  } catch (const dev::DeviceError& e) {
    return e.number();
  }
  return 0;
}

// A fresh, empty folder under the system's temporary folder, removed at the end.
class ScratchFolder {
 public:
  ScratchFolder() {
    auto base = std::filesystem::temp_directory_path();
    for (int i = 0;; ++i) {
      path_ = base / ("cadent-test-" + std::to_string(::getpid()) + "-" + std::to_string(i));
      if (std::filesystem::create_directory(path_)) break;
    }
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path_ / name, std::ios::binary) << bytes;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  std::filesystem::path path_;
};

// Compares a screen dump with tests/golden/<name>.txt.  With
// CADENT_UPDATE_GOLDEN=1 in the environment the file is written instead.
inline void expectGolden(const con::ScreenModel& model, const std::string& name) {
  auto path = std::filesystem::path(CADENT_SOURCE_DIR) / "tests" / "golden" / (name + ".txt");
  std::string actual = model.dump();
  if (const char* update = std::getenv("CADENT_UPDATE_GOLDEN"); update && *update == '1') {
    std::ofstream(path, std::ios::binary) << actual;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "missing golden file " << path << " (run with CADENT_UPDATE_GOLDEN=1)";
  std::stringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(expected.str(), actual) << "screen differs from " << path;
}

}  // namespace testing_support
