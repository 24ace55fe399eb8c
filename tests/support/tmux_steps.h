#pragma once
// Keys played into a tmux pane step by step, and the check that a shell's terminal modes are back.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/tmux_session.h"

namespace e2e {

// The prompt of the interactive shell that startShell starts.
inline constexpr const char* kShellPrompt = "shell>";

// An interactive bash in `folder`, with job control, no history and the prompt
// "shell> ", once it shows its prompt.
inline testing::AssertionResult startShell(TmuxSession& tmux, const std::filesystem::path& folder) {
  tmux.start("cd " + shellQuote(folder.string()) +
             " && HISTFILE=/dev/null PS1='shell> ' bash --norc --noprofile -i");
  if (tmux.waitFor(kShellPrompt)) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "no shell prompt in\n" << tmux.lastScreen();
}

// A line typed at the pane, then Enter.
inline void typeLine(TmuxSession& tmux, const std::string& line) {
  tmux.sendText(line);
  tmux.sendKeys("Enter");
}

// One step of a run: text typed literally, then keys by tmux's names (F1, Up,
// C-c, Escape, Enter), then the text the pane must show before the next step.
struct Step {
  std::string type, press, until;
};

// Plays the steps in turn; with `orUntil`, only until the pane shows that
// text, which it must show at the end.
inline testing::AssertionResult play(TmuxSession& tmux, const std::vector<Step>& steps,
                                     const std::string& orUntil = "") {
  const auto shown = [&](const std::string& pane, const std::string& text) {
    return !text.empty() && pane.find(text) != std::string::npos;
  };
  for (const Step& s : steps) {
    if (!s.type.empty()) tmux.sendText(s.type);
    if (!s.press.empty()) tmux.sendKeys(s.press);
    if (!tmux.waitUntil([&](const std::string& pane) {
          return pane.find(s.until) != std::string::npos || shown(pane, orUntil);
        }))
      return testing::AssertionFailure() << "after '" << s.type << "' " << s.press << " no\n"
                                         << s.until << "\nin\n"
                                         << tmux.lastScreen();
    if (shown(tmux.lastScreen(), orUntil)) return testing::AssertionSuccess();
  }
  if (!orUntil.empty() && !tmux.waitFor(orUntil))
    return testing::AssertionFailure() << "no\n" << orUntil << "\nin\n" << tmux.lastScreen();
  return testing::AssertionSuccess();
}

// The line a pane shows before the command that must leave it there.
inline constexpr const char* kEarlierText = "EARLIER TEXT";

// Runs `command` in a pane after the line kEarlierText and gives its exit status once it
// has ended, nothing on time-out.  The pane stays alive after it (a pane that has ended
// shifts its screen up a line for tmux's notice), so that its screen shows what the
// command's output did to the terminal.
inline std::optional<int> runAfterEarlierText(TmuxSession& tmux, const std::string& command,
                                              const SessionOptions& options = {}) {
  tmux.start("printf '%s\\n' " + shellQuote(kEarlierText) + "; " + command +
                 "; echo \"STATUS:$?\"; cat >/dev/null",
             options);
  const auto said = [](const std::string& pane) { return numberAfter(pane, "STATUS:"); };
  if (!tmux.waitUntil([&](const std::string& pane) { return said(pane) >= 0; }))
    return std::nullopt;
  return static_cast<int>(said(tmux.lastScreen()));
}

// What no outside text may do: the terminal still shows kEarlierText (never cleared) and
// its title is not `title`.
inline testing::AssertionResult leftAsItWas(TmuxSession& tmux, const std::string& title) {
  const std::string screen = tmux.screen();
  const std::string now = tmux.paneTitle();
  const bool cleared = screen.find(kEarlierText) == std::string::npos;
  const bool retitled = now.find(title) != std::string::npos;
  if (!cleared && !retitled) return testing::AssertionSuccess();
  auto failure = testing::AssertionFailure();
  if (retitled) failure << "the terminal was retitled: " << now << "\n";
  if (cleared) failure << "the terminal was cleared:\n" << screen;
  return failure;
}

// The modes a shell uses that curses turns off: each must be on in `modes`,
// a line of stty's words ("icanon -echo isig ...").
inline testing::AssertionResult modesRestored(const std::string& modes) {
  std::string missing;
  for (const char* mode : {"icanon", "echo", "isig", "icrnl", "ixon", "opost"})
    if ((" " + modes + " ").find(std::string(" ") + mode + " ") == std::string::npos)
      missing += std::string(mode) + " ";
  if (missing.empty()) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "not restored: " << missing << "in: " << modes;
}

}  // namespace e2e
