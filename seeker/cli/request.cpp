// The index program's command line as asked: options, values and operands.
#include "seeker/cli/request.h"

#include <algorithm>
#include <limits>

#include "core/quoted.h"

namespace seeker {

namespace {

// Turns the argument strings into a Request, or throws a UsageError holding the complaint to show.
// One pass sorts the arguments into switches, options with values and operands, and checks numbers
// against their ranges as they come. Rules about which options go together are tested after the
// pass, when everything is known, so options may stand in any order and among the operands. No
// file is opened here.
constexpr long kMostControls = 100000000;

// A whole number from `lowest` to `highest`, as an option's value.
unsigned long long number(const std::string& option, const std::string& value,
                          unsigned long long lowest, unsigned long long highest) {
  // Signs, blanks and an empty value are refused. Twenty characters are enough for the largest
  // 64-bit number, 18446744073709551615.
  const bool digits =
      !value.empty() && value.size() <= 20 &&
      std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
  // Digit by digit, so that a number past the largest is refused rather than wrapped.
  unsigned long long n = 0;
  bool past = false;
  for (char c : value) {
    const auto digit = static_cast<unsigned long long>(c - '0');
    // Tests before multiplying. After 1844674407370955161 a digit 5 still fits, since (max - 5) /
    // 10 is that same number; a digit 6 gives one less, so the value is past the largest.
    if (n > (std::numeric_limits<unsigned long long>::max() - digit) / 10) past = true;
    if (past) break;
    n = n * 10 + digit;
  }
  // The loop above also runs over values that are not all digits; what it made of them is dropped
  // here.
  if (!digits || past || n < lowest || n > highest)
    throw UsageError{option + " takes a whole number from " + std::to_string(lowest) + " to " +
                     std::to_string(highest) + ", not '" + core::quotedForTerminal(value) + "'"};
  return n;
}

}  // namespace

Request parseRequest(const std::vector<std::string>& args) {
  Request r;
  bool options = true;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // Stays bound to the option itself even when `valued` moves i on to the value.
    const std::string& a = args[i];
    // An option with a value: --name VALUE or --name=VALUE.
    auto valued = [&](const char* name, std::string& value) {
      const std::string option = name;
      if (a == option) {
        // Moving the loop's own index keeps the value from being read again as an argument.
        // Whatever comes next is taken, even if it starts with a dash.
        if (++i == args.size())
          throw UsageError{option == "--words" ? "--words needs the name of a word list"
                                               : option + " needs a value"};
        value = args[i];
        return true;
      }
      // The equals sign is part of the match, so a longer name that merely starts the same is not
      // taken. --seed=5 gives "5".
      if (a.rfind(option + "=", 0) != 0) return false;
      value = a.substr(option.size() + 1);
      return true;
    };
    // An option that takes one value, given once.
    auto once = [&](const char* name, auto& field) {
      // Tests whether the optional is set, not its value, so a first --seed 0 counts as given.
      if (field) throw UsageError{std::string(name) + " is given twice"};
    };
    std::string value;
    // A lone "-" and an empty argument are operands, and so is everything after "--".
    if (!options || a.size() < 2 || a[0] != '-') {
      r.operands.push_back(a);
    } else if (a == "--") {
      options = false;
    } else if (a == "--reversed") {
      r.reversed = true;
    } else if (a == "--by-ratio") {
      r.byRatio = true;
    } else if (a == "--by-p") {
      r.byP = true;
    } else if (a == "--tsv") {
      r.tsv = true;
    } else if (a == "--json") {
      r.json = true;
    } else if (a == "--text") {
      r.text = true;
    } else if (a == "--summary") {
      r.summary = true;
    } else if (a == "--keep-xz") {
      r.keepXOrZ = true;
    } else if (valued("--words", value)) {
      if (a == "--words" && value.empty())
        throw UsageError{"--words needs the name of a word list"};
      if (r.wordList) throw UsageError{"--words is given twice"};
      r.wordList = value;
    } else if (valued("--shuffles", value)) {
      once("--shuffles", r.shuffles);
      // The upper limit of 100000000 fits a 32-bit long, so the cast loses nothing.
      r.shuffles = static_cast<long>(number("--shuffles", value, 1, kMostControls));
    } else if (valued("--matched", value)) {
      once("--matched", r.matched);
      r.matched = static_cast<long>(number("--matched", value, 1, kMostControls));
    } else if (valued("--test", value)) {
      once("--test", r.test);
      r.test = static_cast<long>(number("--test", value, 1, kMostControls));
    } else if (valued("--dictionary", value)) {
      once("--dictionary", r.dictionary);
      r.dictionary = value;
    } else if (valued("--seed", value)) {
      once("--seed", r.seed);
      r.seed = number("--seed", value, 0, ~0ull);
    } else if (valued("--threads", value)) {
      once("--threads", r.threads);
      // 0 is refused because runTests uses it for no number given.
      r.threads = static_cast<unsigned>(number("--threads", value, 1, 1024));
    } else if (valued("--control", value)) {
      // May be repeated; each one adds a text.
      r.controls.push_back(value);
    } else if (valued("--grid", value)) {
      r.grid = parseFindChoice(value);
      if (!r.grid || r.grid->word.empty())
        throw UsageError{"--grid takes WORD or WORD:N, N a find's number from 1, not '" +
                         core::quotedForTerminal(value) + "'"};
    } else {
      // --help and --version get here only beside other arguments, since runCommandLine answers
      // them when alone.
      throw UsageError{a == "--help" || a == "--version"
                           ? a + " goes alone"
                           : "unknown option '" + core::quotedForTerminal(a) + "'"};
    }
  }
  // With --words every operand is a FILE; without it the first is the FILE and the rest are WORDs.
  // A lone FILE will do with --grid, which brings its own word.
  if (r.wordList) {
    if (r.operands.empty()) throw UsageError{"with --words, give one FILE or more, and no WORD"};
  } else if (r.operands.empty()) {
    throw UsageError{"no FILE given"};
  } else if (r.operands.size() == 1 && !r.grid) {
    throw UsageError{"no WORD given"};
  }
  if (r.grid &&
      (r.tsv || r.json || r.summary || r.shuffles || r.matched || r.test || !r.controls.empty()))
    throw UsageError{
        "--grid draws a find: it goes without --tsv, --json, --summary, the tests and --control"};
  // Without --words the further operands are words, so only a word list can bring in a second
  // FILE.
  if (r.grid && r.wordList && r.operands.size() > 1)
    throw UsageError{"--grid draws a find in one text: give one FILE"};
  if (r.byRatio && r.byP) throw UsageError{"--by-ratio and --by-p are two orders: give one"};
  // testsAsked relies on this: with both given, it would not insist on the dictionary that
  // --matched needs.
  if (r.test && r.matched) throw UsageError{"--test runs the matched controls: give one of them"};
  // When both are given without a test, the complaint names --seed.
  if (!r.shuffles && !r.matched && !r.test && (r.seed || r.threads))
    throw UsageError{std::string(r.seed ? "--seed" : "--threads") +
                     " goes with --test, --matched or --shuffles"};
  // --shuffles alone does not count, as the shuffles draw on no dictionary.
  if (r.dictionary && !r.matched && !r.test)
    throw UsageError{"--dictionary goes with --test or --matched"};
  if (r.tsv && r.json) throw UsageError{"--tsv and --json are two forms: give one"};
  return r;
}

}  // namespace seeker
