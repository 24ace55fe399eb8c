/*
 * Plays back a queue of prepared keys and breaks: the scripting calls append at the back, the
 * reads take from the front, and a blocking read on an empty queue throws.
 */
#include "console/scripted_terminal.h"

#include "console/program_end.h"

namespace con {

ScriptedTerminal& ScriptedTerminal::type(std::string_view text) {
  for (char c : text) keys_.push_back({charKey(c)});
  return *this;
}

ScriptedTerminal& ScriptedTerminal::press(Key key) {
  keys_.push_back({key});
  return *this;
}

ScriptedTerminal& ScriptedTerminal::pressBreak() {
  keys_.push_back({Key{}, true});
  return *this;
}

Key ScriptedTerminal::readKey() {
  if (keys_.empty()) throw ScriptExhausted();
  Entry entry = keys_.front();
  // Removed before the throw, so reading resumes after the break.
  keys_.pop_front();
  if (entry.isBreak) throw BreakRequested();
  return entry.key;
}

std::optional<Key> ScriptedTerminal::pollKey() {
  if (keys_.empty()) return std::nullopt;
  return readKey();
}

}  // namespace con
