// The curses terminal taken and given back: start-up, the colours, a child's turn, the end.
#include "terminal/curses_terminal.h"

#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "os/stop_signal.h"
#include "terminal/curses_parts.h"
#include "terminal/terminfo.h"

namespace con {

CursesTerminal::CursesTerminal(std::FILE* out) : out_(out) {
  std::setlocale(LC_ALL, "");
  unicode_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  const int described = refuseUnusableTerminal(out);
  // A description may name fewer colours than the terminal draws (Debian's
  // xterm runs as TERM=xterm, 8 colours, and draws 256): unless COLORTERM
  // says so, the terminal is asked, and the description with the colours it
  // draws is taken.
  const char* term = std::getenv("TERM");
  const std::string name = term != nullptr ? term : "";
  brownIsColour3_ = linuxConsole(name);
  const bool ask = described >= 8 && described < 256 && !brownIsColour3_;
  const std::string with256 = ask ? with256Colours(name, fileno(out)) : "";
  if (ask && colourTermSaysTrueColour() && !with256.empty()) {
    takeTerminal(with256.c_str());
  } else {
    takeTerminal(nullptr);
    const int drawn = ask ? askColours() : 0;
    if (drawn >= 256 && !with256.empty()) {
      // The keys typed meanwhile are held; the terminal is taken again from
      // the modes it was given in.
      reset_shell_mode();
      delscreen(screenOf(screen_));
      screen_ = nullptr;
      takeTerminal(with256.c_str());
    }
  }
  pairs_.fill(-1);
  if (has_colors()) {
    start_color();
    colour_ = true;
    bright_ = COLORS >= 16;
    // Curses puts the terminal back to pair 0 after every update.  Making
    // pair 0 the programs' normal colours (14 on 1) spares that reset and
    // the colour change after it on every update of a readout.  Blank areas
    // curses makes itself are then in these colours too, so what lies beyond
    // the 80 x 25 screen is painted black explicitly (paintBlank).
    if (assume_default_colors(terminalColour(14, bright_, brownIsColour3_),
                              terminalColour(1, bright_, brownIsColour3_)) == OK)
      pairs_[14 * 16 + 1] = 0;
  }
  curs_set(1);
  reset_ = resetSequence();
  clear_ = clearSequence();
}

void CursesTerminal::takeTerminal(const char* name) {
  SCREEN* s = newterm(name, out_, stdin);
  if (s == nullptr) throw std::runtime_error("cannot use this terminal (check TERM)");
  set_term(s);
  screen_ = s;
  set_escdelay(25);
  raw();  // Ctrl+C, Ctrl+S and Ctrl+Q arrive as keys
  noecho();
  nonl();  // Enter arrives as 13
  keypad(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  meta(stdscr, TRUE);
  idlok(stdscr, TRUE);
  scrollok(stdscr, FALSE);
}

CursesTerminal::StopSignalTaken::StopSignalTaken() { os::takeStopSignal(); }
CursesTerminal::StopSignalTaken::~StopSignalTaken() { os::releaseStopSignal(); }

CursesTerminal::~CursesTerminal() { shutdown(); }

void CursesTerminal::shutdown() {
  if (screen_ == nullptr) return;
  if (!suspended_) endwin();
  delscreen(screenOf(screen_));
  screen_ = nullptr;
  std::fflush(out_);
  // With the terminal given back, a stop takes its default action again.
  os::releaseStopSignal();
}

short CursesTerminal::pairFor(int fg, int bg) {
  short& pair = pairs_[static_cast<std::size_t>(fg & 15) * 16 + static_cast<std::size_t>(bg & 7)];
  if (pair >= 0) return pair;
  if (nextPair_ >= COLOR_PAIRS) return 0;  // too few pairs: the normal colours
  init_extended_pair(nextPair_, terminalColour(fg & 15, bright_, brownIsColour3_),
                     terminalColour(bg & 7, bright_, brownIsColour3_));
  pair = nextPair_++;
  return pair;
}

void CursesTerminal::suspend() {
  if (screen_ == nullptr || suspended_) return;
  def_prog_mode();
  endwin();
  // The child starts on a cleared screen, not below what the shell showed.
  std::fputs(clear_.c_str(), out_);
  std::fflush(out_);
  suspended_ = true;
  // The child has the terminal as a job has it: a stop signal to us takes
  // its default action meanwhile, and one asked for already is carried out.
  os::stopAtOnce(true);
  if (os::takeStopRequest()) os::stopUntilContinued();
}

void CursesTerminal::resume() {
  if (screen_ == nullptr || !suspended_) return;
  os::stopAtOnce(false);
  suspended_ = false;
  reset_prog_mode();
  synced_ = false;
  clearok(curscr, TRUE);
}

void CursesTerminal::beep() { ::beep(); }

}  // namespace con
