// The terminal's description: whether it can be used, its colours, the strings that undo curses.
#include "terminal/terminfo.h"

#include "terminal/curses_parts.h"
// term.h, after curses.h, defines macros with common names; keep only what is used below.
#include <term.h>
#undef lines
#undef columns

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "terminal/palette.h"

namespace con {
namespace {

// A string capability that the description has: tigetstr gives null for one it lacks and
// (char*) -1 for a name that is not a string capability.
bool present(const char* capability) {
  return capability != nullptr &&
         capability != reinterpret_cast<char*>(-1);  // NOLINT(performance-no-int-to-ptr)
}

// A terminal whose colour numbers are 0xRRGGBB values ("RGB" in terminfo).
bool directColour() {
  if (tigetflag("RGB") > 0 || tigetnum("RGB") > 0) return true;
  return present(tigetstr("RGB"));
}

void appendCap(std::string& s, const char* name) {
  if (char* v = tigetstr(name); present(v)) s += v;
}

}  // namespace

int refuseUnusableTerminal(std::FILE* out) {
  const char* term = std::getenv("TERM");
  const std::string name = term != nullptr && *term != '\0' ? term : "unset";
  int error = 0;
  if (setupterm(nullptr, fileno(out), &error) != OK)
    throw std::runtime_error("cannot use this terminal (TERM=" + name + ")");
  const char* place = tigetstr("cup");
  const bool places = present(place);
  const int colours = directColour() ? 1 << 24 : tigetnum("colors");
  del_curterm(cur_term);
  if (!places)
    throw std::runtime_error("this terminal cannot place the cursor (TERM=" + name + ")");
  return colours;
}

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

bool linuxConsole(const std::string& term) {
  return term == "linux" || term.rfind("linux-", 0) == 0;
}

bool colourTermSaysTrueColour() {
  const char* v = std::getenv("COLORTERM");
  return v != nullptr && (std::strcmp(v, "truecolor") == 0 || std::strcmp(v, "24bit") == 0);
}

// With 256 colours, the palette colour nearest to the PC's own, whatever the
// theme makes of the first 16; with direct colour, the PC's own (black is 0,
// which such terminals leave to their own palette, as they do 1 to 7);
// otherwise the base colour in ANSI order (with 8 colours, 8 to 15 are drawn
// bold in the colour 8 lower).
int terminalColour(int pc, bool bright, bool colour3IsBrown) {
  if (COLORS >= 256) return directColour() ? pcRgb(pc) : nearestXterm256(pcRgb(pc));
  return ansiColour(pc, colour3IsBrown) & (bright ? 15 : 7);
}

std::string resetSequence() {
  std::string reset;
  appendCap(reset, "sgr0");
  appendCap(reset, "cnorm");
  appendCap(reset, "rmkx");
  if (char* csr = tigetstr("csr"); present(csr)) {
    if (char* v = tiparm(csr, 0, LINES - 1)) reset += v;
  }
  appendCap(reset, "rmcup");
  reset += "\r\n";
  return reset;
}

std::string clearSequence() {
  std::string clear;
  appendCap(clear, "clear");
  return clear;
}

}  // namespace con
