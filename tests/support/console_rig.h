#pragma once
// A console on a scripted keyboard and a fake clock, with its screen read back row by row.
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "devices/device_error.h"
#include "doubles/fake_clock.h"
#include "doubles/scripted_terminal.h"
#include "support/golden.h"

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

// Compares a screen dump with tests/golden/<name>.txt (rewritten with CADENT_UPDATE_GOLDEN=1).
inline void expectGolden(const con::ScreenModel& model, const std::string& name) {
  expectGoldenText(model.dump(), name, "screen");
}

}  // namespace testing_support
