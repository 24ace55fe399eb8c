// The curses terminal's waits: for a device, for a larger terminal, and a stop for the shell.
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <vector>

#include "console/program_end.h"
#include "os/stop_signal.h"
#include "terminal/curses_parts.h"
#include "terminal/curses_terminal.h"
#include "terminal/enlarge_notice.h"
#include "terminal/key_decoder.h"

namespace con {

// Keys typed while the notice stands were typed blind: each is dropped with a
// bell, and so are those still unread when the terminal is large enough again,
// before the screen is back.  Only the break acts.
void CursesTerminal::waitUntilLargeEnough() {
  for (bool blind = false;;) {
    while (!largeEnough()) {
      synced_ = false;
      for (int r = 0; r < LINES; ++r) paintBlank(r, 0, COLS);
      const auto lines = enlargeNoticeLines(COLS, LINES);
      for (std::size_t r = 0; r < lines.size(); ++r) {
        for (std::size_t c = 0; c < lines[r].size(); ++c)
          drawCell(static_cast<int>(r), static_cast<int>(c),
                   Cell{static_cast<std::uint8_t>(lines[r][c]), 7, 0});
      }
      wmove(stdscr, 0, 0);
      wrefresh(stdscr);
      Key key;
      const Read read = readInput(true, key);
      if (read == Read::Gone) throw TerminalGone();
      if (read == Read::Key && isBreakKey(key)) throw BreakRequested();
      if (read == Read::Key) ::beep();
      stopIfAsked(read);  // the notice is drawn again on the way round
    }
    Key key;
    for (Read read; (read = readInput(false, key)) != Read::Nothing;) {
      if (read == Read::Gone) throw TerminalGone();
      if (read == Read::Key && isBreakKey(key)) throw BreakRequested();
      blind = blind || read == Read::Key;
      stopIfAsked(read);
    }
    if (largeEnough()) {
      if (blind) ::beep();
      break;
    }
  }
  clearok(curscr, TRUE);
}

// Ctrl+Z: the terminal is in raw mode, so the job gets the stop signal here
// as the terminal driver would send it.  Under a parent without job control,
// where the signal is ignored, the key does nothing.  The stop itself, asked
// for either way, is carried out here, between two updates of the screen:
// curses ignores the signal while it updates the screen, so it is never left
// to curses.
bool CursesTerminal::stopIfAsked(Read read) {
  if (read == Read::StopKey) os::askToStopTheJob();
  if (!os::takeStopRequest()) return false;
  stopForTheShell();
  return true;
}

// The terminal is given back as the shell expects it, the job stops, and on
// fg the terminal is taken again, as curses' own stop handler does it: the
// modes the shell has then are those to give back at the end, and the keys
// read before the stop are dropped.  What waits unread on the terminal is
// kept: while the job was stopped the shell read the terminal, so that is
// typed after fg (curses' handler flushes it, and with it an Escape typed at
// once).  A job sent on with bg stays stopped: taking
// the terminal's modes again stops it until fg.  One that no longer holds the
// terminal leaves it as its holder has it.
void CursesTerminal::stopForTheShell() {
  if (screen_ == nullptr || suspended_) return os::stopUntilContinued();
  const bool holder = tcgetpgrp(STDIN_FILENO) == getpgrp();
  if (holder) {
    def_prog_mode();
    endwin();
    std::fflush(out_);
  }
  os::stopUntilContinued();
  if (holder) {
    def_shell_mode();
    unread_.clear();
  } else {
    reset_prog_mode();
  }
  synced_ = false;
  clearok(curscr, TRUE);
}

bool CursesTerminal::waitReady(std::span<pollfd> fds, Clock& clock,
                               std::optional<Clock::time_point> deadline, std::string_view notice) {
  if (screen_ == nullptr || suspended_) return Terminal::waitReady(fds, clock, deadline, notice);
  struct Notice {
    CursesTerminal& terminal;
    bool shown;
    ~Notice() {
      if (!shown) return;
      terminal.notice_.clear();
      terminal.synced_ = false;  // the model's bottom row comes back with the next update
    }
  } shown{*this, !notice.empty()};
  if (shown.shown) {
    notice_ = notice;
    synced_ = false;
    if (last_ != nullptr) drawModel(*last_);
  }
  std::vector<pollfd> all(fds.begin(), fds.end());
  all.push_back({STDIN_FILENO, POLLIN, 0});
  all.push_back({os::stopWakeDescriptor(), POLLIN, 0});
  for (;;) {
    if (stopIfAsked()) resized();
    pollfd& keys = all[fds.size()];
    // With our own queue full, only a terminal that goes away.
    keys.events = typeAhead_.size() < kTypeAheadLimit ? POLLIN : 0;
    timespec limit{};
    if (deadline) {
      const auto left = *deadline - clock.now();
      if (left <= Clock::time_point::duration::zero()) return false;
      const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
      limit.tv_sec = static_cast<time_t>(ns / 1000000000);
      limit.tv_nsec = static_cast<long>(ns % 1000000000);
    }
    const int n = ::ppoll(all.data(), all.size(), deadline ? &limit : nullptr, nullptr);
    if (n == 0) return false;
    if (n < 0 && errno != EINTR) return false;
    if (n > 0 && (keys.revents & kHangup)) throw TerminalGone();
    // Keys, or a signal such as a resize: taken as while text is written.
    if (n < 0 || (keys.revents & POLLIN)) checkHold();
    if (n < 0) continue;
    bool ready = false;
    for (std::size_t i = 0; i < fds.size(); ++i) {
      fds[i].revents = all[i].revents;
      ready = ready || all[i].revents != 0;
    }
    if (ready) return true;
  }
}

}  // namespace con
