// The index program's command line, which prints the index for scripts.
#include "seeker/cli/command_line.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <ostream>

#include "console/program_args.h"
#include "devices/device_error.h"
#include "devices/disk.h"
#include "seeker/cli/help_text.h"
#include "seeker/engine/diskfile.h"
#include "seeker/engine/index.h"
#include "seeker/engine/shuffle.h"
#include "seeker/engine/word_list.h"
#include "seeker/report/controls_text.h"
#include "seeker/report/index_text.h"

namespace seeker {

namespace {

constexpr long kMostControls = 100000000;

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

struct UsageError {
  std::string complaint;
};

// A whole number from `lowest` to `highest`, as an option's value.
unsigned long long number(const std::string& option, const std::string& value,
                          unsigned long long lowest, unsigned long long highest) {
  const bool digits =
      !value.empty() && value.size() <= 20 &&
      std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
  unsigned long long n = 0;
  try {
    if (digits) n = std::stoull(value);
  } catch (const std::out_of_range&) {
    n = highest + 1;
  }
  if (!digits || n < lowest || n > highest)
    throw UsageError{option + " takes a whole number from " + std::to_string(lowest) + " to " +
                     std::to_string(highest) + ", not '" + value + "'"};
  return n;
}

Request parse(const std::vector<std::string>& args) {
  Request r;
  bool options = true;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An option with a value: --name VALUE or --name=VALUE.
    auto valued = [&](const char* name, std::string& value) {
      const std::string option = name;
      if (a == option) {
        if (++i == args.size())
          throw UsageError{option == "--words" ? "--words needs the name of a word list"
                                               : option + " needs a value"};
        value = args[i];
        return true;
      }
      if (a.rfind(option + "=", 0) != 0) return false;
      value = a.substr(option.size() + 1);
      return true;
    };
    std::string value;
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
  if (!r.shuffles && (r.seed || r.threads))
    throw UsageError{std::string(r.seed ? "--seed" : "--threads") + " goes with --shuffles"};
  return r;
}

// The cipher file a command line names: a name by the disk's rules, in the
// folder of its path (the current one without).
std::string readDiskfile(const std::string& given) {
  const std::filesystem::path path(given);
  dev::Disk disk(path.has_parent_path() ? path.parent_path() : std::filesystem::path("."));
  return readCiphertext(disk, path.filename().string());
}

// The break during the controls ends them; the command line then says so.
std::atomic<bool> breakSeen{false};
extern "C" void onBreak(int) { breakSeen = true; }

class BreakWatch {
 public:
  BreakWatch() {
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
  BreakWatch(const BreakWatch&) = delete;
  BreakWatch& operator=(const BreakWatch&) = delete;

 private:
  struct sigaction old_ = {};
};

// "seeker: 350 of 1000 controls" on a terminal's standard error, once a run has taken
// half a second, and wiped at the end.
class Progress {
 public:
  explicit Progress(std::ostream& err) : err_(err), shown_(&err == &std::cerr && isatty(2)) {}
  void operator()(long done, long of) {
    if (!shown_ || std::chrono::steady_clock::now() - start_ < std::chrono::milliseconds(500))
      return;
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

// A run that cannot go on: the status it ends with and what standard error is told.
struct Refusal {
  int status;
  std::string message;
};

// The texts of a run: the one indexed and the control texts, each a plaintext.
struct Texts {
  IndexedText text;
  std::vector<IndexedText> others;
  std::size_t longest = 0;  // letters of the longest
};

Texts readTexts(const Request& request, std::ostream& err) {
  Texts texts;
  const std::string& file = request.operands.front();
  try {
    texts.text = {file, plaintextOf(readDiskfile(file), request.reversed), request.reversed};
  } catch (const dev::DeviceError& e) {
    throw Refusal{1, unreadableDiskfile(file, e)};
  }
  texts.longest = texts.text.plaintext.size();
  for (const auto& name : request.controls) {
    try {
      texts.others.push_back(
          {name, plaintextOf(readDiskfile(name), request.reversed), request.reversed});
      texts.longest = std::max(texts.longest, texts.others.back().plaintext.size());
    } catch (const dev::DeviceError& e) {
      err << "seeker: control " << unreadableDiskfile(name, e) << " It is left out.\n";
    }
  }
  if (!request.controls.empty() && texts.others.empty())
    throw Refusal{1, "seeker: no control text can be read."};
  return texts;
}

// The words sought: a word list's, or those given one by one.
WordList readWords(const Request& request, std::size_t longest, std::ostream& err) {
  if (!request.wordList) {
    const std::vector<std::string> typed(request.operands.begin() + 1, request.operands.end());
    for (const auto& word : typed) {
      if (normaliseWord(word).empty())
        throw Refusal{2, "seeker: " + word + " has no letter of the alphabet\n" + kUsage};
      if (losesXOrZ(word))
        err << "seeker: " << word << " is sought as " << normaliseWord(word)
            << ": X and Z are not in the alphabet.\n";
    }
    return wordListOf(typed);
  }
  WordListReader reader({longestSeries(longest), request.keepXOrZ});
  try {
    dev::readHostFileBlocks(*request.wordList, [&](std::string_view block) { reader.read(block); });
  } catch (const dev::DeviceError& e) {
    throw Refusal{1, unreadableWordList(*request.wordList, e)};
  }
  WordList list = reader.finish();
  for (const auto& remark : listRemarks(list, longestSeries(longest), " (--keep-xz keeps them)"))
    err << "seeker: " << remark << '\n';
  if (list.words.empty()) throw Refusal{1, "Word list " + *request.wordList + " holds no word."};
  return list;
}

// The shuffled controls, with their progress on a terminal; the break ends them.
ShuffleRun runControls(const Request& request, const Index& index, std::ostream& err) {
  ShuffleOrder order;
  order.controls = *request.shuffles;
  order.seed = request.seed ? *request.seed : drawSeed();
  if (!request.seed)
    err << "seeker: seed " << order.seed << " (--seed " << order.seed << " repeats this run)\n";
  order.threads = request.threads.value_or(0);
  const BreakWatch watch;
  order.stop = &breakSeen;
  Progress progress(err);
  order.progress = [&](long done, long of) { progress(done, of); };
  ShuffleRun run = runShuffles(index.matcher(), index.plaintext(), index.foundCounts(), order);
  if (run.stopped) throw Refusal{130, "seeker: the controls were stopped by the break."};
  return run;
}

WordOrder orderAsked(const Request& request, const Index& index) {
  if (request.byRatio) return WordOrder::ByRatio;
  if (!request.byP) return WordOrder::AsGiven;
  return index.controls() ? WordOrder::ByControlP : WordOrder::ByPoissonP;
}

void index(const Request& request, std::ostream& out, std::ostream& err) {
  Texts texts = readTexts(request, err);
  WordList list = readWords(request, texts.longest, err);
  Index index(std::move(texts.text), std::move(list.words), request.wordList.value_or(""));
  if (request.shuffles) index.attachControls(runControls(request, index, err));
  for (const auto& other : texts.others) index.addOtherText(other.name, other.plaintext);
  index.orderBy(orderAsked(request, index));

  if (request.tsv) {
    writeIndexTsv(out, index);
  } else {
    writeIndex(out, index);
    if (index.controls()) writeAgainstChance(out, index);
    if (!index.otherTexts().empty()) writeOtherTexts(out, index);
  }
  out << std::flush;
}

}  // namespace

std::optional<int> runCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                  std::ostream& err) {
  if (args.empty()) return std::nullopt;
  if (args.size() == 1 && args[0] == "--help") {
    out << helpText() << '\n' << con::samplesNote() << std::flush;
    return 0;
  }
  if (args.size() == 1 && args[0] == "--version") {
    out << "seeker " << CADENT_VERSION << '\n' << std::flush;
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
    index(request, out, err);
    return 0;
  } catch (const Refusal& r) {
    err << r.message << (r.message.ends_with('\n') ? "" : "\n") << std::flush;
    return r.status;
  } catch (const std::bad_alloc&) {
    err << "seeker: out of memory: the words and texts need more memory than there is.\n"
        << std::flush;
    return 1;
  }
}

}  // namespace seeker
