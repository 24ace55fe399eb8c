// Keys read through curses: the PC's keys decoded, Alt pairs, keys typed ahead, the hold key.
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "console/program_end.h"
#include "os/stop_signal.h"
#include "terminal/curses_parts.h"
#include "terminal/curses_terminal.h"
#include "terminal/key_decoder.h"

namespace con {

// What is there is taken at once; a blocking read waits for the terminal
// itself, so that end of file or an I/O error on it is seen for what it is
// instead of being taken for an interrupted wait.  Curses gives no key for
// those: the terminal reports a hangup, or shows input that no read gets.
CursesTerminal::Read CursesTerminal::readInput(bool block, Key& key) {
  wint_t ch = 0;
  int r = ERR;
  int timeout = 0;
  for (int unreadable = 0;;) {
    wtimeout(stdscr, timeout);
    errno = 0;  // curses would take a stale EINTR for an interrupted read and read again
    r = wget_wch(stdscr, &ch);
    if (r != ERR) break;
    pollfd input{STDIN_FILENO, POLLIN, 0};
    int n = ::poll(&input, 1, 0);
    if (n > 0 && (input.revents & kHangup)) return Read::Gone;
    if (n > 0) {
      if (++unreadable == 3) return Read::Gone;
      continue;
    }
    if (!block) return Read::Nothing;
    pollfd waits[] = {input, {os::stopWakeDescriptor(), POLLIN, 0}};
    n = ::poll(waits, 2, -1);
    if (n > 0 && (waits[0].revents & kHangup)) return Read::Gone;
    if (n > 0 && waits[1].revents != 0) return Read::StopAsked;
    // Input, or a signal (a resize is then curses' next key).  Once input
    // has come, curses may wait for the rest of the character.
    timeout = n > 0 ? -1 : 0;
  }
  if (r == KEY_CODE_YES && ch == KEY_RESIZE) return Read::Resize;
  if (r == OK && ch == kSuspendKey) return Read::StopKey;
  auto decoded = decodeInput({r == KEY_CODE_YES, static_cast<std::uint32_t>(ch)});
  if (!decoded) return Read::Ignored;
  key = *decoded;
  if (r == OK && key.code == kEscape) {
    // Alt with a key arrives as Escape and the key at once.
    wtimeout(stdscr, 0);
    wint_t next = 0;
    const int r2 = wget_wch(stdscr, &next);
    if (r2 == OK) {
      if (auto alt = altKey(static_cast<std::uint32_t>(next))) {
        key = *alt;
      } else {
        unget_wch(static_cast<wchar_t>(next));
      }
    } else if (r2 == KEY_CODE_YES) {
      ungetch(static_cast<int>(next));
    }
  }
  return Read::Key;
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
      case Read::Ignored:
        break;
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
  flushinp();
}

}  // namespace con
