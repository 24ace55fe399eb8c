// The colour question put through curses at start-up, its answers awaited within a bound.
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <vector>

#include "terminal/colour_question.h"
#include "terminal/curses_parts.h"
#include "terminal/curses_terminal.h"
#include "terminal/key_decoder.h"

namespace con {
namespace {

// How long a terminal has to answer the colour question.  Every terminal
// answers its last part, the device attributes, at once; the bound is met
// only where nothing answers, such as a pseudo-terminal of a test.
constexpr std::chrono::milliseconds kAnswerBound{200};

}  // namespace

// The answers come as input among the keys typed meanwhile, which are kept in
// their order as keys typed ahead.  The wait ends with the device attributes,
// or at the bound; an answer that comes later is taken out of the keys as it
// comes.
int CursesTerminal::askColours() {
  std::fwrite(kColourQuestion.data(), 1, kColourQuestion.size(), out_);
  std::fflush(out_);
  const auto bound = std::chrono::steady_clock::now() + kAnswerBound;
  while (!answers_.complete()) {
    Key key;
    const Read read = readUntil(bound, key);
    // The time is up; a stop, or a terminal that has gone, is left to the
    // key reader.
    if (read == Read::Nothing || read == Read::StopAsked || read == Read::Gone) break;
    if (read == Read::Key) buffer(key);  // a Ctrl+Z has no job to stop yet
  }
  return answers_.colours();
}

}  // namespace con
