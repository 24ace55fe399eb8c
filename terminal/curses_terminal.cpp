// The terminal layer on a Linux terminal: the screen model drawn and keys read through ncursesw.
#include "terminal/curses_terminal.h"

#include <poll.h>
#include <unistd.h>

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <langinfo.h>
#include <term.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "console/glyphs.h"
#include "console/program_end.h"
#include "os/stop_signal.h"
#include "terminal/colour_question.h"
#include "terminal/enlarge_notice.h"
#include "terminal/key_decoder.h"
#include "terminal/palette.h"

// term.h defines macros with common names; keep only what is used below.
#undef lines
#undef columns

namespace con {
namespace {

// A terminal whose colour numbers are 0xRRGGBB values ("RGB" in terminfo).
bool directColour() {
  if (tigetflag("RGB") > 0 || tigetnum("RGB") > 0) return true;
  const char* s = tigetstr("RGB");
  return s != nullptr && s != reinterpret_cast<char*>(-1);
}

// The terminal's colour number for PC colour `pc` on a terminal of 16
// colours or more (`bright`) or of 8.  With 256 colours, the palette colour
// nearest to the PC's own, whatever the theme makes of the first 16; with
// direct colour, the PC's own (black is 0, which such terminals leave to their
// own palette, as they do 1 to 7); otherwise the base colour in ANSI order
// (with 8 colours, 8 to 15 are drawn bold in the colour 8 lower).
int terminalColour(int pc, bool bright, bool colour3IsBrown) {
  if (COLORS >= 256) return directColour() ? pcRgb(pc) : nearestXterm256(pcRgb(pc));
  return ansiColour(pc, colour3IsBrown) & (bright ? 15 : 7);
}

constexpr std::size_t kTypeAheadLimit = 65536;  // keys typed ahead that we hold ourselves

void appendUtf8(std::string& s, char32_t cp) {
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

void appendCap(std::string& s, const char* name) {
  char* v = tigetstr(name);
  if (v != nullptr && v != reinterpret_cast<char*>(-1)) s += v;
}

constexpr wint_t kSuspendKey = 26;  // Ctrl+Z

SCREEN* screenOf(void* p) { return static_cast<SCREEN*>(p); }

// A terminal that curses does not know, or one that cannot place the cursor
// (TERM=dumb), is refused before anything is written to it.  Gives the
// number of colours its description names.
int refuseUnusableTerminal(std::FILE* out) {
  const char* term = std::getenv("TERM");
  const std::string name = term != nullptr && *term != '\0' ? term : "unset";
  int error = 0;
  if (setupterm(nullptr, fileno(out), &error) != OK)
    throw std::runtime_error("cannot use this terminal (TERM=" + name + ")");
  const char* place = tigetstr("cup");
  const bool places = place != nullptr && place != reinterpret_cast<char*>(-1);
  const int colours = directColour() ? 1 << 24 : tigetnum("colors");
  del_curterm(cur_term);
  if (!places)
    throw std::runtime_error("this terminal cannot place the cursor (TERM=" + name + ")");
  return colours;
}

// For a terminal that draws 256 colours under a description of fewer: the
// description of the same name, or of its family (the name up to its first
// '-'), with 256 colours ("xterm" gives "xterm-256color"), if this system
// has one.  Looked up before curses starts.
std::string with256Colours(const std::string& term, int fd) {
  std::vector<std::string> names = {term + "-256color"};
  if (const auto dash = term.find('-'); dash != std::string::npos)
    names.push_back(term.substr(0, dash) + "-256color");
  for (const std::string& name : names) {
    int error = 0;
    if (setupterm(name.c_str(), fd, &error) != OK) continue;
    const bool enough = tigetnum("colors") >= 256;
    del_curterm(cur_term);
    if (enough) return name;
  }
  return {};
}

// The Linux console, whose colour 3 is the PC's brown; it is never asked.
bool linuxConsole(const std::string& term) {
  return term == "linux" || term.rfind("linux-", 0) == 0;
}

// COLORTERM as terminals of 24-bit colour (which draw 256 too) set it.
bool colourTermSaysTrueColour() {
  const char* v = std::getenv("COLORTERM");
  return v != nullptr && (std::strcmp(v, "truecolor") == 0 || std::strcmp(v, "24bit") == 0);
}

// How long a terminal has to answer the colour question.  Every terminal
// answers its last part, the device attributes, at once; the bound is met
// only where nothing answers, such as a pseudo-terminal of a test.
constexpr std::chrono::milliseconds kAnswerBound{200};

constexpr short kHangup = POLLHUP | POLLERR | POLLNVAL;

}  // namespace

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

  appendCap(reset_, "sgr0");
  appendCap(reset_, "cnorm");
  appendCap(reset_, "rmkx");
  if (char* csr = tigetstr("csr"); csr != nullptr && csr != reinterpret_cast<char*>(-1)) {
    if (char* v = tiparm(csr, 0, LINES - 1)) reset_ += v;
  }
  appendCap(reset_, "rmcup");
  appendCap(clear_, "clear");
  reset_ += "\r\n";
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

// The answers come as input among the keys typed meanwhile, which are kept in
// their order as keys typed ahead.  The wait ends with the device attributes,
// or at the bound.
int CursesTerminal::askColours() {
  std::fwrite(kColourQuestion.data(), 1, kColourQuestion.size(), out_);
  std::fflush(out_);
  ColourAnswers answers;
  const auto keep = [this](const std::vector<CursesInput>& inputs) {
    for (const CursesInput& in : inputs) {
      if (!in.isKeyCode && in.value == kSuspendKey) continue;  // no job to stop yet
      if (auto key = decodeInput(in)) buffer(*key);
    }
  };
  const auto deadline = std::chrono::steady_clock::now() + kAnswerBound;
  while (!answers.complete()) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    wtimeout(stdscr, static_cast<int>(left.count()));
    wint_t ch = 0;
    errno = 0;
    const int r = wget_wch(stdscr, &ch);
    if (r == ERR) {
      // The time is up, or a signal came; a terminal that has gone is left
      // to the key reader.
      pollfd input{STDIN_FILENO, POLLIN, 0};
      if (::poll(&input, 1, 0) > 0 && (input.revents & kHangup)) break;
      continue;
    }
    keep(answers.take({r == KEY_CODE_YES, static_cast<std::uint32_t>(ch)}));
  }
  keep(answers.rest());
  return answers.colours();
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

bool CursesTerminal::largeEnough() const { return LINES >= kRows && COLS >= kColumns; }

short CursesTerminal::pairFor(int fg, int bg) {
  short& pair = pairs_[static_cast<std::size_t>((fg & 15) * 16 + (bg & 7))];
  if (pair >= 0) return pair;
  if (nextPair_ >= COLOR_PAIRS) return 0;  // too few pairs: the normal colours
  init_extended_pair(nextPair_, terminalColour(fg & 15, bright_, brownIsColour3_),
                     terminalColour(bg & 7, bright_, brownIsColour3_));
  pair = nextPair_++;
  return pair;
}

void CursesTerminal::drawCell(int row, int column, const Cell& cell) {
  wchar_t text[2] = {static_cast<wchar_t>(unicode_ ? glyphUnicode(cell.ch)
                                                   : static_cast<char32_t>(glyphAscii(cell.ch))),
                     L'\0'};
  attr_t attrs = A_NORMAL;
  short pair = 0;
  const int fg = cell.fg & 15;
  if (colour_) {
    pair = pairFor(fg, cell.bg);
    if (!bright_ && fg >= 8) attrs |= A_BOLD;
  } else {
    if (cell.bg != 0) attrs |= A_REVERSE;
    if (fg >= 8) attrs |= A_BOLD;
  }
  if (cell.fg >= 16) attrs |= A_BLINK;
  cchar_t cc;
  setcchar(&cc, text, attrs, pair, nullptr);
  // The bottom-right cell reports an error (the cursor cannot wrap) but is drawn.
  mvwadd_wch(stdscr, row, column, &cc);
}

void CursesTerminal::paintBlank(int row, int from, int to) {
  const Cell black{' ', 0, 0};
  for (int c = from; c < to; ++c) drawCell(row, c, black);
}

void CursesTerminal::drawModel(const ScreenModel& model) {
  if (!largeEnough()) waitUntilLargeEnough();
  const int cursorRow = std::clamp(model.cursorRow(), 1, kRows);
  const int cursorColumn = std::clamp(model.cursorColumn(), 1, kColumns);
  // A moved cursor is news even when no cell changed.
  if (synced_ && last_ == &model && model.generation() == lastGeneration_ &&
      cursorRow == lastRow_ && cursorColumn == lastColumn_)
    return;

  if (!synced_ || last_ != &model) {
    for (auto& row : shadow_)
      for (auto& s : row) s.valid = false;
    for (int r = 0; r < LINES; ++r) paintBlank(r, r < kRows ? kColumns : 0, COLS);
  } else if (std::uint64_t k = model.scrollCount() - lastScrolls_; k > 0 && k < kWindowRows) {
    // Scroll the text window on the terminal as the model did, so that the
    // update below is a hardware scroll and the few new cells, not a repaint.
    const int n = static_cast<int>(k);
    scrollok(stdscr, TRUE);
    wsetscrreg(stdscr, 0, kWindowRows - 1);
    wscrl(stdscr, n);
    wsetscrreg(stdscr, 0, LINES - 1);
    scrollok(stdscr, FALSE);
    for (int r = 0; r < kWindowRows; ++r) {
      if (r + n < kWindowRows) {
        shadow_[r] = shadow_[r + n];
      } else {
        for (auto& s : shadow_[r]) s.valid = false;
        paintBlank(r, kColumns, COLS);
      }
    }
  }

  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      const Cell& cell = model.at(r + 1, c + 1);
      Shadow& s = shadow_[r][c];
      if (s.valid && s.cell == cell) continue;
      drawCell(r, c, cell);
      s.cell = cell;
      s.valid = true;
    }
  }
  if (!notice_.empty()) {
    // Over the model's bottom row, which is drawn again once it has gone.
    const Cell grey{' ', 7, 0};
    for (int c = 0; c < kColumns; ++c) {
      Cell cell = grey;
      if (static_cast<std::size_t>(c) < notice_.size())
        cell.ch = static_cast<std::uint8_t>(notice_[c]);
      drawCell(kRows - 1, c, cell);
      shadow_[kRows - 1][c].valid = false;
    }
  }
  wmove(stdscr, cursorRow - 1, cursorColumn - 1);
  wrefresh(stdscr);
  synced_ = true;
  last_ = &model;
  lastGeneration_ = model.generation();
  lastScrolls_ = model.scrollCount();
  lastRow_ = cursorRow;
  lastColumn_ = cursorColumn;
}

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

void CursesTerminal::resized() {
  synced_ = false;
  clearok(curscr, TRUE);
  if (last_ != nullptr) drawModel(*last_);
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
// modes the shell has then are those to give back at the end, and keys typed
// before the stop are dropped.  A job sent on with bg stays stopped: taking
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
    flushinp();
  } else {
    reset_prog_mode();
  }
  synced_ = false;
  clearok(curscr, TRUE);
}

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

void CursesTerminal::present(const ScreenModel& model, bool writing) {
  if (screen_ == nullptr || suspended_) return;
  drawModel(model);
  if (stopIfAsked()) resized();
  if (writing) checkHold();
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

void CursesTerminal::beep() { ::beep(); }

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

std::string CursesTerminal::plainText(const ScreenModel& model) const {
  std::string text;
  std::size_t keep = 0;  // length up to the last row with text
  for (int r = 1; r <= kRows; ++r) {
    std::string line;
    std::size_t used = 0;
    for (int c = 1; c <= kColumns; ++c) {
      const std::uint8_t ch = model.at(r, c).ch;
      if (unicode_) {
        appendUtf8(line, glyphUnicode(ch));
      } else {
        line += glyphAscii(ch);
      }
      if (ch != ' ' && ch != 0 && ch != 255) used = line.size();
    }
    line.resize(used);
    text += line;
    if (used > 0) keep = text.size();
    text += '\n';
  }
  text.resize(keep);
  if (keep > 0) text += '\n';
  return text;
}

}  // namespace con
