#pragma once
// The scripted keyboard: a terminal that plays a script of keys and only counts what it draws.
#include <deque>
#include <stdexcept>
#include <string_view>

#include "console/terminal.h"

namespace con {

// The keyboard ran out of keys: a test's script is over.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the scripted keyboard has no more keys") {}
};

class ScriptedTerminal final : public Terminal {
 public:
  ScriptedTerminal& type(std::string_view text);  // each character one key
  ScriptedTerminal& press(Key key);
  ScriptedTerminal& pressBreak();  // the break (Ctrl+C)
  std::size_t keysLeft() const { return keys_.size(); }

  int beeps = 0;
  int presents = 0;
  int suspends = 0;
  int resumes = 0;

  void present(const ScreenModel&, bool) override { ++presents; }
  Key readKey() override;
  std::optional<Key> pollKey() override;
  void discardTypeAhead() override {}
  void beep() override { ++beeps; }
  void suspend() override { ++suspends; }
  void resume() override { ++resumes; }

 private:
  struct Entry {
    Key key;
    bool isBreak = false;
  };
  std::deque<Entry> keys_;
};

}  // namespace con
