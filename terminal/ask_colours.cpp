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

}  // namespace con
