// Keys read through curses: the PC's keys decoded, Alt pairs, keys typed ahead, the hold key.
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>

#include "console/program_end.h"
#include "os/stop_signal.h"
#include "terminal/curses_parts.h"
#include "terminal/curses_terminal.h"
#include "terminal/key_decoder.h"

namespace con {

CursesTerminal::Read CursesTerminal::readInput(bool block, Key& key) {
  return readUntil(block ? std::nullopt : std::optional(std::chrono::steady_clock::now()), key);
}

// Every input passes the reader of the terminal's answers.  What it holds
// back as the possible start of an answer waits for the rest within its
// patience, also in a read that does not block (at most the escape delay);
// only an answer under way is left waiting for the next read.
CursesTerminal::Read CursesTerminal::readUntil(std::optional<Instant> until, Key& key) {
  for (;;) {
    if (!unread_.empty()) {
      const auto [read, k] = unread_.front();
      unread_.pop_front();
      key = k;
      return read;
    }
    std::optional<Instant> wait = until;
    std::optional<Instant> due;
    if (const auto patience = answers_.patience()) {
      due = lastInput_ + *patience;
      wait = answers_.answerUnderWay() && until ? std::min(*until, *due) : *due;
    }
    CursesInput input;
    switch (rawInput(wait, input)) {
      case Raw::Gone:
        return Read::Gone;
      case Raw::StopAsked:
        return Read::StopAsked;
      case Raw::Nothing:
        if (due && std::chrono::steady_clock::now() >= *due) {
          unread(answers_.timeUp());
          continue;
        }
        return Read::Nothing;
      case Raw::Input:
        // A resize is no input from the terminal: it passes an answer under way.
        if (input.isKeyCode && input.value == KEY_RESIZE) return Read::Resize;
        lastInput_ = std::chrono::steady_clock::now();
        unread(answers_.take(input));
        continue;
    }
  }
}

// What is there is taken at once; a read that waits waits for the terminal
// itself, so that end of file or an I/O error on it is seen for what it is
// instead of being taken for an interrupted wait.  Curses gives no key for
// those: the terminal reports a hangup, or shows input that no read gets.
CursesTerminal::Raw CursesTerminal::rawInput(std::optional<Instant> until, CursesInput& input) {
  int timeout = 0;
  for (int unreadable = 0;;) {
    wtimeout(stdscr, timeout);
    errno = 0;  // curses would take a stale EINTR for an interrupted read and read again
    wint_t ch = 0;
    const int r = wget_wch(stdscr, &ch);
    if (r != ERR) {
      input = {r == KEY_CODE_YES, static_cast<std::uint32_t>(ch)};
      return Raw::Input;
    }
    pollfd terminal{STDIN_FILENO, POLLIN, 0};
    int n = ::poll(&terminal, 1, 0);
    if (n > 0 && (terminal.revents & kHangup)) return Raw::Gone;
    if (n > 0) {
      if (++unreadable == 3) return Raw::Gone;
      continue;
    }
    int left = -1;
    if (until) {
      const auto ms =
          std::chrono::ceil<std::chrono::milliseconds>(*until - std::chrono::steady_clock::now());
      if (ms.count() <= 0) return Raw::Nothing;
      left = static_cast<int>(ms.count());
    }
    pollfd waits[] = {terminal, {os::stopWakeDescriptor(), POLLIN, 0}};
    n = ::poll(waits, 2, left);
    if (n == 0) return Raw::Nothing;
    if (n > 0 && (waits[0].revents & kHangup)) return Raw::Gone;
    if (n > 0 && waits[1].revents != 0) return Raw::StopAsked;
    // Input, or a signal (a resize is then curses' next key).  Once input
    // has come, curses may wait for the rest of the character.
    timeout = n > 0 ? -1 : 0;
  }
}

void CursesTerminal::unread(const std::vector<CursesInput>& inputs) {
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const CursesInput& in = inputs[i];
    if (!in.isKeyCode && in.value == kSuspendKey) {
      unread_.push_back({Read::StopKey, {}});
      continue;
    }
    const auto decoded = decodeInput(in);
    if (!decoded) continue;
    Key key = *decoded;
    if (!in.isKeyCode && key.code == kEscape && i + 1 < inputs.size() && !inputs[i + 1].isKeyCode) {
      if (const auto alt = altKey(inputs[i + 1].value)) {
        key = *alt;
        ++i;
      }
    }
    unread_.push_back({Read::Key, key});
  }
}

void CursesTerminal::dropUnread() {
  unread_.clear();
  flushinp();
}

std::optional<Key> CursesTerminal::nextKey(bool block, bool takeBuffered) {
  for (;;) {
    if (stopIfAsked()) resized();
    // Keys typed while the terminal was too small come before later ones.
    if (takeBuffered && !typeAhead_.empty()) {
      Key k = typeAhead_.front();
      typeAhead_.pop_front();
      return k;
    }
    Key key;
    const Read read = readInput(block, key);
    switch (read) {
      case Read::Nothing:
        return std::nullopt;
      case Read::Gone:
        throw TerminalGone();
      case Read::Resize:
        resized();
        break;
      case Read::StopKey:
      case Read::StopAsked:
        if (stopIfAsked(read)) resized();
        break;
      case Read::Key:
        return key;
    }
  }
}

void CursesTerminal::buffer(const Key& key) {
  if (typeAhead_.size() < kTypeAheadLimit) typeAhead_.push_back(key);
}

// While text is written: a break or the hold key among the keys typed ahead.
// The others are kept in order; once our own queue is full the rest stay in
// the terminal's queue rather than being dropped.
void CursesTerminal::checkHold() {
  while (typeAhead_.size() < kTypeAheadLimit) {
    auto key = nextKey(false);
    if (!key) return;
    if (isBreakKey(*key)) throw BreakRequested();
    if (isHoldKey(*key)) {
      // Held until the next key, which only lets the output go on.
      if (isBreakKey(*nextKey(true))) throw BreakRequested();
      continue;
    }
    buffer(*key);
  }
}

Key CursesTerminal::readKey() {
  Key k = *nextKey(true, true);
  if (isBreakKey(k)) throw BreakRequested();
  return k;
}

std::optional<Key> CursesTerminal::pollKey() {
  auto k = nextKey(false, true);
  if (k && isBreakKey(*k)) throw BreakRequested();
  return k;
}

void CursesTerminal::discardTypeAhead() {
  typeAhead_.clear();
  dropUnread();
}

}  // namespace con
