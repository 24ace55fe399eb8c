// The index program's command line, which prints the index for scripts.
#include "seeker/command_line.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <numeric>
#include <ostream>

#include "console/program_args.h"
#include "devices/device_error.h"
#include "devices/disk.h"
#include "seeker/chance.h"
#include "seeker/controls.h"
#include "seeker/controls_text.h"
#include "seeker/diskfile.h"
#include "seeker/help_text.h"
#include "seeker/index_text.h"
#include "seeker/series_matcher.h"
#include "seeker/shuffle.h"
#include "seeker/statistics.h"
#include "seeker/word_index.h"
#include "seeker/word_list.h"

namespace seeker {

namespace {

// The bound on --shuffles fits a long even where that type has 32 bits, so the cast in parse()
// loses nothing.
constexpr long kMostControls = 100000000;

// The optionals tell an option that was not given from every value it can hold: --seed 0 is a
// seed, while no seed at all makes index() draw one. With a word list the operands are one FILE;
// without, FILE and then at least one word.
struct Request {
  bool reversed = false;
  bool byRatio = false;
  bool byP = false;
  bool tsv = false;
  bool keepXOrZ = false;
  std::optional<std::string> wordList;
  std::optional<long> shuffles;
  std::optional<std::uint64_t> seed;
  std::optional<unsigned> threads;
  std::vector<std::string> controls;
  std::vector<std::string> operands;
};

// Thrown by number() and parse() and caught in runCommandLine(), which prints the complaint with
// the usage and returns 2.
struct UsageError {
  std::string complaint;
};

// A whole number from `lowest` to `highest`, as an option's value.
unsigned long long number(const std::string& option, const std::string& value,
                          unsigned long long lowest, unsigned long long highest) {
  // The characters are checked first because std::stoull would also take leading blanks and a
  // sign. Twenty is the length of the largest 64-bit number, 18446744073709551615.
  const bool digits =
      !value.empty() && value.size() <= 20 &&
      std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
  unsigned long long n = 0;
  try {
    if (digits) n = std::stoull(value);
  } catch (const std::out_of_range&) {
    n = highest + 1;
  }
  // The digits test is needed beside the range: a value such as 'abc' leaves n at 0, which the
  // range of --seed, from 0 up, would accept.
  if (!digits || n < lowest || n > highest)
    throw UsageError{option + " takes a whole number from " + std::to_string(lowest) + " to " +
                     std::to_string(highest) + ", not '" + value + "'"};
  return n;
}

// Goes through the arguments once and checks the combination only afterwards, since options and
// operands may come in any order. A repeated --shuffles, --seed or --threads keeps the last value,
// a second --words is refused, and each --control adds one more text.
Request parse(const std::vector<std::string>& args) {
  Request r;
  bool options = true;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // Stays bound to the option itself even after valued() has moved i on to its value, so the
    // tests on `a` further down still see the option.
    const std::string& a = args[i];
    // An option with a value: --name VALUE or --name=VALUE.
    auto valued = [&](const char* name, std::string& value) {
      const std::string option = name;
      if (a == option) {
        // The next argument is the value whatever it looks like: `--words --tsv` names a list
        // called --tsv. Moving i here also keeps the loop from reading the value again as an
        // operand.
        if (++i == args.size())
          throw UsageError{option == "--words" ? "--words needs the name of a word list"
                                               : option + " needs a value"};
        value = args[i];
        return true;
      }
      // Searching back from position 0 can match only at the start: --seed=5 yields 5, while
      // --seeds=5 matches no option and ends as unknown.
      if (a.rfind(option + "=", 0) != 0) return false;
      value = a.substr(option.size() + 1);
      return true;
    };
    std::string value;
    // A lone "-" and an empty argument are operands too, and after "--" everything is, so that a
    // name beginning with a dash can be given.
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
    } else if (a == "--keep-xz") {
      r.keepXOrZ = true;
    } else if (valued("--words", value)) {
      if (a == "--words" && value.empty())
        throw UsageError{"--words needs the name of a word list"};
      if (r.wordList) throw UsageError{"--words is given twice"};
      r.wordList = value;
    } else if (valued("--shuffles", value)) {
      r.shuffles = static_cast<long>(number("--shuffles", value, 1, kMostControls));
    } else if (valued("--seed", value)) {
      r.seed = number("--seed", value, 0, ~0ull);
    } else if (valued("--threads", value)) {
      r.threads = static_cast<unsigned>(number("--threads", value, 1, 1024));
    } else if (valued("--control", value)) {
      r.controls.push_back(value);
    } else {
      // Reached by --help and --version only when other arguments stand beside them;
      // runCommandLine() answers them when alone.
      throw UsageError{a == "--help" || a == "--version" ? a + " goes alone"
                                                         : "unknown option '" + a + "'"};
    }
  }
  if (r.wordList) {
    if (r.operands.size() != 1) throw UsageError{"with --words, give one FILE and no WORD"};
  } else if (r.operands.empty()) {
    throw UsageError{"no FILE given"};
  } else if (r.operands.size() == 1) {
    throw UsageError{"no WORD given"};
  }
  if (r.byRatio && r.byP) throw UsageError{"--by-ratio and --by-p are two orders: give one"};
  // If both are given without --shuffles, the complaint names --seed.
  if (!r.shuffles && (r.seed || r.threads))
    throw UsageError{std::string(r.seed ? "--seed" : "--threads") + " goes with --shuffles"};
  return r;
}

// The cipher file a command line names: a name by the disk's rules, in the
// folder of its path (the current one without).
std::string readDiskfile(const std::string& given) {
  // "texts/A.TXT" gives the folder "texts" and the name "A.TXT"; a bare "A.TXT" has no parent
  // path, so the folder is ".".
  const std::filesystem::path path(given);
  dev::Disk disk(path.has_parent_path() ? path.parent_path() : std::filesystem::path("."));
  return readCiphertext(disk, path.filename().string());
}

// The break during the controls ends them; the command line then says so.
std::atomic<bool> breakSeen{false};
// Sets the flag and nothing more, because a signal can interrupt the program at any point; the
// message and the exit status are left to index().
extern "C" void onBreak(int) { breakSeen = true; }

class BreakWatch {
 public:
  BreakWatch() {
    // Cleared before the handler goes in: the other way round, a break arriving between the two
    // steps would be lost.
    breakSeen = false;
    struct sigaction action = {};
    action.sa_handler = onBreak;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &old_);
    // A break that was ignored when the program started (a job run in the background by a
    // shell without job control) stays ignored.
    if (old_.sa_handler == SIG_IGN) sigaction(SIGINT, &old_, nullptr);
  }
  ~BreakWatch() { sigaction(SIGINT, &old_, nullptr); }
  // A copy would put the old handler back a second time when it is destroyed.
  BreakWatch(const BreakWatch&) = delete;
  BreakWatch& operator=(const BreakWatch&) = delete;

 private:
  struct sigaction old_ = {};
};

// "seeker: 350 of 1000 controls" on a terminal's standard error, once a run has taken
// half a second, and wiped at the end.
class Progress {
 public:
  // Both tests are needed: a caller may pass another stream while descriptor 2 is a terminal, and
  // std::cerr may itself be redirected to a file.
  explicit Progress(std::ostream& err) : err_(err), shown_(&err == &std::cerr && isatty(2)) {}
  void operator()(long done, long of) {
    if (!shown_ || std::chrono::steady_clock::now() - start_ < std::chrono::milliseconds(500))
      return;
    // The carriage return without a newline makes each report overwrite the one before; the flush
    // is what brings the unfinished line to the screen.
    err_ << "\rseeker: " << done << " of " << of << " controls" << std::flush;
    drawn_ = true;
  }
  ~Progress() {
    if (drawn_) err_ << "\r\033[K" << std::flush;
  }
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

 private:
  std::ostream& err_;
  const bool shown_;
  bool drawn_ = false;
  const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// others[i] and otherPlaintexts[i] belong to the same control text. index() adds to both only
// after the text has been read, so one that fails leaves no gap and the indexes stay in step.
struct Texts {
  std::string plaintext;
  std::vector<OtherText> others;
  std::vector<std::string> otherPlaintexts;
};

// Reads the texts, then the words, searches, works out chance, sorts and prints. Returns 0 when
// the index is written, 1 when a needed text or list cannot be used, 2 for a typed word without
// letters, and 130 after a break. Nothing goes to `out` until all figures are ready, so a failed
// run reports on `err` alone.
int index(const Request& request, std::ostream& out, std::ostream& err) {
  const std::string& file = request.operands.front();
  Texts texts;
  try {
    texts.plaintext = plaintextOf(readDiskfile(file), request.reversed);
  } catch (const dev::DeviceError& e) {
    err << unreadableDiskfile(file, e) << '\n' << std::flush;
    return 1;
  }
  std::size_t longest = texts.plaintext.size();
  for (const auto& name : request.controls) {
    try {
      texts.otherPlaintexts.push_back(plaintextOf(readDiskfile(name), request.reversed));
      texts.others.push_back({name, texts.otherPlaintexts.back().size(), {}, {}});
      longest = std::max(longest, texts.otherPlaintexts.back().size());
    } catch (const dev::DeviceError& e) {
      err << "seeker: control " << unreadableDiskfile(name, e) << " It is left out.\n";
    }
  }
  // Some unreadable controls are merely left out, but a comparison that was asked for and has no
  // text left ends the run.
  if (!request.controls.empty() && texts.others.empty()) {
    err << "seeker: no control text can be read.\n" << std::flush;
    return 1;
  }

  WordList list;
  if (request.wordList) {
    // The limit comes from the longest of the text and its controls, because the same list is
    // sought in all of them.
    WordListReader reader({longestSeries(longest), request.keepXOrZ});
    try {
      dev::readHostFileBlocks(*request.wordList,
                              [&](std::string_view block) { reader.read(block); });
    } catch (const dev::DeviceError& e) {
      err << unreadableWordList(*request.wordList, e) << '\n' << std::flush;
      return 1;
    }
    list = reader.finish();
    for (const auto& remark : listRemarks(list, longestSeries(longest), " (--keep-xz keeps them)"))
      err << "seeker: " << remark << '\n';
    if (list.words.empty()) {
      err << "Word list " << *request.wordList << " holds no word.\n" << std::flush;
      return 1;
    }
  } else {
    const std::vector<std::string> typed(request.operands.begin() + 1, request.operands.end());
    for (const auto& word : typed) {
      if (normaliseWord(word).empty()) {
        err << "seeker: " << word << " has no letter of the alphabet\n" << kUsage << std::flush;
        return 2;
      }
      if (losesXOrZ(word))
        err << "seeker: " << word << " is sought as " << normaliseWord(word)
            << ": X and Z are not in the alphabet.\n";
    }
    list = wordListOf(typed);
  }

  // One matcher serves the text, its shuffles and the other texts, so word w has the same index in
  // all their counts.
  const SeriesMatcher matcher(list.words);
  const PlaceTable places = matcher.findAll(texts.plaintext);
  const std::size_t words = list.words.size();
  std::vector<std::uint32_t> found(words);
  for (std::size_t w = 0; w < words; ++w)
    found[w] = static_cast<std::uint32_t>(places.of(w).size());

  // Holds pointers to list.words and places, which are declared earlier and so outlive it; neither
  // may be changed or moved from here on.
  Listing listing;
  listing.plaintext = texts.plaintext;
  listing.words = &list.words;
  listing.places = &places;
  listing.expected.resize(words);
  {
    const ChanceModel chance(texts.plaintext);
    for (std::size_t w = 0; w < words; ++w) listing.expected[w] = chance.expected(list.words[w]);
  }

  std::optional<ShuffleRun> shuffles;
  if (request.shuffles) {
    ShuffleOrder order;
    order.controls = *request.shuffles;
    // A drawn seed is printed before the run starts, so that even a run that is broken off can be
    // repeated.
    order.seed = request.seed ? *request.seed : drawSeed();
    if (!request.seed)
      err << "seeker: seed " << order.seed << " (--seed " << order.seed << " repeats this run)\n";
    order.threads = request.threads.value_or(0);
    // Lives only as long as the shuffles are handled; afterwards the break has its former effect
    // again.
    const BreakWatch watch;
    order.stop = &breakSeen;
    {
      // The inner block ends the progress line before anything else is written, so the message
      // about the break starts on a wiped line.
      Progress progress(err);
      order.progress = [&](long done, long of) { progress(done, of); };
      shuffles = runShuffles(matcher, texts.plaintext, found, order);
    }
    // 130 is the shell's customary status for a program ended by SIGINT: 128 + 2.
    if (shuffles->stopped) {
      err << "seeker: the controls were stopped by the break.\n" << std::flush;
      return 130;
    }
    listing.controls = controlsOf(*shuffles);
  }
  // Each text's expected counts come from its own letters and length, not from those of the main
  // text.
  for (std::size_t t = 0; t < texts.others.size(); ++t) {
    OtherText& other = texts.others[t];
    other.found = findsIn(matcher, texts.otherPlaintexts[t]);
    const ChanceModel chance(texts.otherPlaintexts[t]);
    other.expected.resize(words);
    for (std::size_t w = 0; w < words; ++w) other.expected[w] = chance.expected(list.words[w]);
  }

  // The order of the words.
  WordOrder by = WordOrder::AsGiven;
  listing.order.resize(words);
  // Starts as 0, 1, 2 and so on, the order given. The stable sort keeps that order among words
  // with equal keys.
  std::iota(listing.order.begin(), listing.order.end(), 0u);
  auto sortBy = [&](auto key) {
    std::stable_sort(listing.order.begin(), listing.order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return key(a) < key(b); });
  };
  if (request.byRatio) {
    by = WordOrder::ByRatio;
    // Highest ratio first, words without a ratio last, as false sorts before true. Found 6 of 2
    // expected gives (false, -3), ahead of 1 of 2 with (false, -0.5) and of nothing expected with
    // (true, 0).
    sortBy([&](std::uint32_t w) {
      const auto r = chanceRatio(static_cast<int>(found[w]), listing.expected[w]);
      return std::make_pair(!r.has_value(), r ? -*r : 0.0);
    });
  } else if (request.byP && listing.controls) {
    by = WordOrder::ByControlP;
    sortBy([&](std::uint32_t w) { return listing.controls->p[w]; });
  } else if (request.byP) {
    by = WordOrder::ByPoissonP;
    // Filled only when the order is by p and no shuffles have supplied one.
    listing.poissonP.resize(words);
    for (std::size_t w = 0; w < words; ++w)
      listing.poissonP[w] = poissonTail(found[w], listing.expected[w]);
    sortBy([&](std::uint32_t w) { return listing.poissonP[w]; });
  }

  TitleParts title{
      file, texts.plaintext.size(), request.reversed, words, {}, request.wordList.value_or(""), by};
  if (!request.wordList && words == 1) title.onlyWord = list.words.front();
  listing.title = indexTitle(title);
  if (request.wordList)
    listing.notes.push_back(
        listSummary(std::accumulate(found.begin(), found.end(), std::uint64_t{0}),
                    std::accumulate(listing.expected.begin(), listing.expected.end(), 0.0)));

  if (request.tsv) {
    writeIndexTsv(out, listing);
  } else {
    writeIndex(out, listing);
    if (shuffles) writeAgainstChance(out, listing, *shuffles, found);
    if (!texts.others.empty()) writeOtherTexts(out, listing, found, texts.others);
  }
  out << std::flush;
  return 0;
}

}  // namespace

// Gives no value for an empty command line, leaving the caller to decide what to do then;
// otherwise the exit status.
std::optional<int> runCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                  std::ostream& err) {
  if (args.empty()) return std::nullopt;
  if (args.size() == 1 && args[0] == "--help") {
    out << helpText() << '\n' << con::samplesNote() << std::flush;
    return 0;
  }
  if (args.size() == 1 && args[0] == "--version") {
    out << con::versionText("seeker") << std::flush;
    return 0;
  }
  Request request;
  try {
    request = parse(args);
  } catch (const UsageError& e) {
    err << "seeker: " << e.complaint << '\n' << kUsage << std::flush;
    return 2;
  }
  try {
    return index(request, out, err);
  } catch (const std::bad_alloc&) {
    err << "seeker: out of memory: the words and texts need more memory than there is.\n"
        << std::flush;
    return 1;
  }
}

}  // namespace seeker
