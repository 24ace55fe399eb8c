#pragma once
// A scripted keyboard that keeps the screen of every key wait, for a test to look at afterwards.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/terminal.h"
#include "devices/disk.h"
#include "doubles/fake_clock.h"
#include "doubles/scripted_terminal.h"
#include "support/scratch_folder.h"
#include "support/text.h"

namespace testing_support {

class WatchedKeyboard final : public con::Terminal {
 public:
  con::ScriptedTerminal script;
  std::vector<con::ScreenModel> screensAtKeys;
  // When set, the keys a poll finds (typed while a computation runs), apart from the
  // script's, which then only the key waits take.
  std::optional<std::deque<con::Key>> polled;

  void present(const con::ScreenModel& model, bool writing) override {
    last_ = model;
    script.present(model, writing);
  }
  con::Key readKey() override {
    screensAtKeys.push_back(last_);
    return script.readKey();
  }
  std::optional<con::Key> pollKey() override {
    if (!polled) return script.pollKey();
    if (polled->empty()) return std::nullopt;
    const con::Key key = polled->front();
    polled->pop_front();
    return key;
  }
  void discardTypeAhead() override {}
  void beep() override { script.beep(); }
  void suspend() override {}
  void resume() override {}

 private:
  con::ScreenModel last_;
};

// A console on a watched keyboard, over a scratch folder; keys are counted
// as they are queued so a test can ask for the screen at any one of them.
struct WatchedRig {
  WatchedKeyboard keys;
  con::FakeClock clock;
  con::Console console{keys, clock};
  ScratchFolder folder;
  dev::Disk disk{folder.path()};
  int typed = 0;

  // Queue keys; gives the number of the first of them, for screenAtKey.
  int type(const std::string& text) {
    keys.script.type(text);
    const int first = typed;
    typed += static_cast<int>(text.size());
    return first;
  }
  const con::ScreenModel& screenAtKey(int n) const {
    return keys.screensAtKeys.at(static_cast<std::size_t>(n));
  }
};

}  // namespace testing_support
