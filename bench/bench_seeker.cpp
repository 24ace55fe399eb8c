// The index program's benchmark: a word list of 10,000 words against the longest text.
// Words of 4 letters or more against a 32767-letter plaintext, every skip
// from 2 to 10, both directions.  The words come from /usr/share/dict/words
// when it is there (Debian's wamerican), spread evenly over it; otherwise
// from a fixed generator.  The label says which.  Targets: the index under
// 13 ms; 1000 shuffled controls of the list under 0.3 s on all cores and
// under 2 s on one (of a list with words of 1 to 3 letters too, 0.2 s and 1.2 s);
// 1000 matched control lists near those; 10,000 controls of one word under 1 s
// on all cores; the command line's peak memory for a 1,000,000-word list under
// 150 MB; the longest stretch of work between two checkpoints while a
// 1,000,000-word list is read, sought and sorted under 20 ms (so that the
// screens, which look at the keyboard every 20 ms, take a stop or Escape within
// 0.1 s).  And the program over a plain text of 3,000,000 letters with the list:
// its index with --summary under 1 s, with 1000 controls under 20 s on all
// cores, each under 300 MB.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/alphabet.h"
#include "seeker/engine/controls.h"
#include "seeker/engine/index.h"
#include "seeker/engine/matched.h"
#include "seeker/engine/plain_text.h"
#include "seeker/engine/shuffles.h"
#include "seeker/engine/word_list.h"
#include "seeker/report/index_text.h"

namespace {

constexpr std::size_t kWords = 10000;
constexpr std::size_t kShortest = 4;

// A fixed stream of numbers, the same on every machine.
struct Draw {
  std::uint64_t state = 88172645463325252ull;
  std::uint32_t next() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return static_cast<std::uint32_t>(state >> 11);
  }
};

// Letters roughly as often as in English text written in the alphabet (J in
// I, U and W in V, no X or Z), per thousand.
char letter(Draw& draw) {
  static constexpr std::pair<char, int> weights[] = {
      {'A', 82}, {'B', 15}, {'C', 28}, {'D', 43}, {'E', 127}, {'F', 22}, {'G', 20},
      {'H', 61}, {'I', 72}, {'K', 8},  {'L', 40}, {'M', 24},  {'N', 67}, {'O', 75},
      {'P', 19}, {'Q', 1},  {'R', 60}, {'S', 63}, {'T', 91},  {'V', 52}, {'Y', 20}};
  int pick = static_cast<int>(draw.next() % 1000);
  for (const auto& [c, w] : weights) {
    if (pick < w) return c;
    pick -= w;
  }
  return 'E';
}

std::string plaintext() {
  Draw draw;
  std::string text;
  for (int i = 0; i < core::kMaxTextLength; ++i) text += letter(draw);
  return text;
}

struct Words {
  std::vector<std::string> words;
  std::string source;
};

// A word list's words as the programs read one.
seeker::WordList listOf(std::string_view lines) {
  seeker::WordListReader reader;
  reader.read(lines);
  return reader.finish();
}

// The list: words of kShortest letters or more, or with `shortToo` of any length (so that
// words of 1 to 3 letters are among them, as in a hunter's list).
Words wordsToSeek(bool shortToo = false) {
  std::ifstream dictionary("/usr/share/dict/words", std::ios::binary);
  if (dictionary) {
    std::stringstream bytes;
    bytes << dictionary.rdbuf();
    std::vector<std::string> long_enough;
    for (auto& w : listOf(bytes.str()).words)
      if (shortToo || w.size() >= kShortest) long_enough.push_back(std::move(w));
    if (long_enough.size() >= kWords) {
      Words chosen{{}, "/usr/share/dict/words"};
      for (std::size_t i = 0; i < kWords; ++i)
        chosen.words.push_back(long_enough[i * long_enough.size() / kWords]);
      return chosen;
    }
  }
  Words made{{}, "generated list (no /usr/share/dict/words)"};
  Draw draw;
  std::string lines;
  while (listOf(lines).words.size() < kWords) {
    for (int i = 0; i < 1000; ++i) {
      const std::size_t length = kShortest + draw.next() % 7;
      for (std::size_t j = 0; j < length; ++j) lines += letter(draw);
      lines += '\n';
    }
  }
  made.words = listOf(lines).words;
  made.words.resize(kWords);
  return made;
}

void report(benchmark::State& state, const Words& words, std::size_t places) {
  state.SetLabel(std::to_string(words.words.size()) + " words from " + words.source + ", " +
                 std::to_string(places) + " places");
  state.counters["words/s"] = benchmark::Counter(static_cast<double>(words.words.size()),
                                                 benchmark::Counter::kIsIterationInvariantRate);
}

void WordListIndexOfTheLongestText(benchmark::State& state) {
  const std::string text = plaintext();
  const Words words = wordsToSeek();
  std::size_t places = 0;
  for (auto _ : state) {
    const seeker::Index run({"BENCH", text, false}, words.words);
    places = run.totalFound();
    benchmark::DoNotOptimize(run);
  }
  report(state, words, places);
}

// The same, written out as the command line's plain text.
void WordListIndexAsPlainText(benchmark::State& state) {
  const std::string text = plaintext();
  const Words words = wordsToSeek();
  std::size_t bytes = 0, places = 0;
  for (auto _ : state) {
    seeker::Index run({"BENCH", text, false}, words.words);
    run.orderBy(seeker::WordOrder::ByRatio);
    bytes = seeker::indexText(run).size();
    places = run.totalFound();
    benchmark::DoNotOptimize(bytes);
  }
  report(state, words, places);
  state.counters["bytes"] = static_cast<double>(bytes);
}

// N shuffled controls of the words over the longest text, on `threads` threads (0: all).
void controls(benchmark::State& state, const std::vector<std::string>& words, long n,
              unsigned threads) {
  const std::string text = plaintext();
  const seeker::SeriesMatcher matcher(words);
  const auto found = matcher.counts(text);
  seeker::ControlOrder order;
  order.controls = n;
  order.seed = 1;
  order.threads = threads;
  for (auto _ : state) benchmark::DoNotOptimize(seeker::runShuffles(matcher, text, found, order));
  state.counters["threads"] = threads ? threads : std::thread::hardware_concurrency();
  state.counters["load"] = [] {
    double load = 0;
    getloadavg(&load, 1);
    return load;
  }();
}

void ThousandControlsOfTheWordListAllCores(benchmark::State& state) {
  controls(state, wordsToSeek().words, 1000, 0);
}
void ThousandControlsOfTheWordListOneCore(benchmark::State& state) {
  controls(state, wordsToSeek().words, 1000, 1);
}
void TenThousandControlsOfOneWordAllCores(benchmark::State& state) {
  controls(state, {"VELSO"}, 10000, 0);
}
// The same 1000 shuffles of a list that holds words of 1 to 3 letters, counted from
// tallies of letters, pairs and triples (targets: 0.2 s on all cores, 1.2 s on one).
void ThousandControlsOfAListWithShortWordsAllCores(benchmark::State& state) {
  controls(state, wordsToSeek(true).words, 1000, 0);
}
void ThousandControlsOfAListWithShortWordsOneCore(benchmark::State& state) {
  controls(state, wordsToSeek(true).words, 1000, 1);
}

// 1000 matched control lists of the 10,000-word list over the longest text, with the
// dictionary the bands come from (skipped without one): the bands' words counted once,
// then the draws (targets: near the shuffles' 0.3 s and 2 s).
void matched(benchmark::State& state, unsigned threads) {
  if (!std::filesystem::exists(seeker::kDefaultDictionary)) {
    state.SkipWithError("no /usr/share/dict/words");
    return;
  }
  const std::string text = plaintext();
  const seeker::Dictionary dictionary = seeker::readDictionary(seeker::kDefaultDictionary);
  const seeker::Index index({"BENCH", text, false}, wordsToSeek().words);
  seeker::ControlOrder order;
  order.controls = 1000;
  order.seed = 1;
  order.threads = threads;
  for (auto _ : state)
    benchmark::DoNotOptimize(seeker::runMatched(
        dictionary, text, index.words(), index.foundCounts(), index.expectedCounts(), order));
  state.counters["threads"] = threads ? threads : std::thread::hardware_concurrency();
}
void ThousandMatchedControlListsAllCores(benchmark::State& state) { matched(state, 0); }
void ThousandMatchedControlListsOneCore(benchmark::State& state) { matched(state, 1); }

// One run of the seeker program with `args`, its output thrown away: its exit status, its
// time on the clock and on the processors, and its peak resident memory.
struct ProgramRun {
  int status = -1;
  double seconds = 0, cpuSeconds = 0;
  long peakKiB = 0;
};
ProgramRun runSeekerProgram(const std::vector<std::string>& args) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    freopen("/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
    const std::string seeker = std::string(CADENT_BIN_DIR) + "/seeker";
    std::vector<char*> argv{const_cast<char*>("seeker")};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(seeker.c_str(), argv.data());
    _exit(127);
  }
  rusage ru{};
  int raw = 0;
  wait4(child, &raw, 0, &ru);
  ProgramRun run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.cpuSeconds = static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
                   static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.peakKiB = ru.ru_maxrss;
  return run;
}

// A folder of the benchmark's own, removed at the end.
struct BenchFolder {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("cadent-bench-" + std::to_string(getpid()));
  BenchFolder() { std::filesystem::create_directories(path); }
  ~BenchFolder() { std::filesystem::remove_all(path); }
  std::string operator/(const std::string& name) const { return (path / name).string(); }
};

// A list of a million words of 3 to 12 letters drawn from the letter weights, a line each.
std::string millionWordLines() {
  Draw draw;
  std::string lines;
  for (int w = 0; w < 1000000; ++w) {
    const std::size_t length = 3 + draw.next() % 10;
    for (std::size_t j = 0; j < length; ++j) lines += letter(draw);
    lines += '\n';
  }
  return lines;
}

// The seeker command line over the longest cipher file and a list of a million words;
// its peak resident memory.
void MillionWordListPeakMemory(benchmark::State& state) {
  const BenchFolder folder;
  {
    std::ofstream cipher(folder / "LONGEST", std::ios::binary);
    cipher << core::encodeText(plaintext());
    std::ofstream(folder / "million.txt", std::ios::binary) << millionWordLines();
  }
  ProgramRun run;
  long peakKiB = 0;
  for (auto _ : state) {
    run = runSeekerProgram({"--words", folder / "million.txt", folder / "LONGEST"});
    peakKiB = std::max(peakKiB, run.peakKiB);
  }
  state.counters["peak_MB"] = static_cast<double>(peakKiB) * 1024 / 1e6;
  state.SetLabel(run.status == 0 ? "1000000 words, the index printed" : "seeker failed");
}

// A plain text of at least `letters` letters: the GPL's text (in Debian's base-files) over
// and over, or where it is missing words drawn from the letter weights; and what it is.
std::pair<std::string, std::string> longPlainText(std::size_t letters) {
  std::ifstream gpl("/usr/share/common-licenses/GPL-3", std::ios::binary);
  std::stringstream bytes;
  bytes << gpl.rdbuf();
  const std::string unit = bytes.str();
  std::string text;
  if (!unit.empty()) {
    // Over 78 of the GPL's 100 characters are letters the alphabet keeps.
    while (text.size() * 78 / 100 < letters + unit.size()) text += unit;
    return {text, "the GPL-3 text repeated"};
  }
  Draw draw;
  for (std::size_t made = 0; made < letters + 100;) {
    const std::size_t length = 2 + draw.next() % 8;
    for (std::size_t j = 0; j < length; ++j) text += letter(draw);
    text += draw.next() % 12 == 0 ? ".\n" : " ";
    made += length;
  }
  return {text, "generated words"};
}

// seeker --text over a 3,000,000-letter text with the 10,000-word list, as a user runs it:
// the index with --summary (target: under 1 s; the index is worked out on one core), and
// with 1000 shuffled controls on all cores (target: under 20 s); peak memory under 300 MB.
// And the index of a text of 100,000,000 letters, to show that its letters are held once.
void plainTextRun(benchmark::State& state, std::size_t letters,
                  const std::vector<std::string>& options) {
  const BenchFolder folder;
  const auto [text, source] = longPlainText(letters);
  std::ofstream(folder / "text.txt", std::ios::binary) << text;
  {
    std::ofstream list(folder / "words.txt", std::ios::binary);
    for (const auto& w : wordsToSeek().words) list << w << '\n';
  }
  auto args = options;
  args.insert(args.end(),
              {"--text", "--summary", "--words", folder / "words.txt", folder / "text.txt"});
  ProgramRun run;
  for (auto _ : state) {
    run = runSeekerProgram(args);
    state.SetIterationTime(run.seconds);
  }
  state.counters["peak_MB"] = static_cast<double>(run.peakKiB) * 1024 / 1e6;
  state.counters["cpu_s"] = run.cpuSeconds;
  state.counters["load"] = [] {
    double load = 0;
    getloadavg(&load, 1);
    return load;
  }();
  seeker::PlainTextReader reader;
  reader.read(text);
  state.SetLabel(run.status == 0
                     ? std::to_string(reader.finish().ciphertext.size()) + " letters of " + source
                     : "seeker failed");
}

void PlainTextSummaryIndex(benchmark::State& state) { plainTextRun(state, 3000000, {}); }
void PlainTextThousandControlsAllCores(benchmark::State& state) {
  plainTextRun(state, 3000000, {"--shuffles", "1000", "--seed", "1"});
}
void HundredMillionLetterTextSummaryIndex(benchmark::State& state) {
  plainTextRun(state, 100000000, {});
}

// The controls' peak memory grows with the work, not with the threads or with N: 1000
// shuffles of the 10,000-word list over the longest text on one thread and on 1024 asked
// for; one word against 10,000 and against 1,000,000 shuffles.
void controlsPeak(benchmark::State& state, std::vector<std::string> args, bool list) {
  const BenchFolder folder;
  std::ofstream(folder / "LONGEST", std::ios::binary) << core::encodeText(plaintext());
  if (list) {
    std::ofstream words(folder / "words.txt", std::ios::binary);
    for (const auto& w : wordsToSeek().words) words << w << '\n';
    args.insert(args.end(), {"--words", folder / "words.txt", folder / "LONGEST"});
  } else {
    args.insert(args.end(), {folder / "LONGEST", "VELSO"});
  }
  ProgramRun run;
  for (auto _ : state) {
    run = runSeekerProgram(args);
    state.SetIterationTime(run.seconds);
  }
  state.counters["peak_MB"] = static_cast<double>(run.peakKiB) * 1024 / 1e6;
  state.SetLabel(run.status == 0 ? "" : "seeker failed");
}
void ThousandShufflesOfTheListOnOneThreadPeakMemory(benchmark::State& state) {
  controlsPeak(state, {"--shuffles", "1000", "--seed", "1", "--threads", "1"}, true);
}
void ThousandShufflesOfTheListOn1024ThreadsPeakMemory(benchmark::State& state) {
  controlsPeak(state, {"--shuffles", "1000", "--seed", "1", "--threads", "1024"}, true);
}
void TenThousandShufflesOfOneWordPeakMemory(benchmark::State& state) {
  controlsPeak(state, {"--shuffles", "10000", "--seed", "1"}, false);
}
void MillionShufflesOfOneWordPeakMemory(benchmark::State& state) {
  controlsPeak(state, {"--shuffles", "1000000", "--seed", "1"}, false);
}

// A million words read a block at a time (the reader's check between blocks), sought in
// the longest text and sorted by found over expected, as the screens do it: the longest
// stretch of work between two checkpoints, the start and the end included, in the
// processor time of the thread (what other work on the machine takes is not the stretch's).
void MillionWordIndexLongestStretchBetweenCheckpoints(benchmark::State& state) {
  const std::string text = plaintext();
  const std::string lines = millionWordLines();
  auto cpuMs = [] {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
  };
  double longest = 0, last = 0;
  const seeker::Checkpoint checkpoint = [&] {
    const double now = cpuMs();
    longest = std::max(longest, now - last);
    last = now;
  };
  std::size_t words = 0;
  for (auto _ : state) {
    last = cpuMs();
    seeker::WordListReader reader({}, checkpoint);
    for (std::size_t at = 0; at < lines.size(); at += 65536) {
      reader.read(std::string_view(lines).substr(at, 65536));
      checkpoint();
    }
    seeker::Index run({"BENCH", text, false}, reader.finish().words, "million",
                      seeker::Places::Kept, checkpoint);
    run.orderBy(seeker::WordOrder::ByRatio);
    checkpoint();
    words = run.size();
  }
  state.counters["longest_ms"] = longest;
  state.SetLabel(std::to_string(words) + " words read, sought and sorted");
}

BENCHMARK(WordListIndexOfTheLongestText)->Unit(benchmark::kMillisecond);
BENCHMARK(WordListIndexAsPlainText)->Unit(benchmark::kMillisecond);
BENCHMARK(ThousandControlsOfTheWordListAllCores)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ThousandControlsOfTheWordListOneCore)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(TenThousandControlsOfOneWordAllCores)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ThousandControlsOfAListWithShortWordsAllCores)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(ThousandControlsOfAListWithShortWordsOneCore)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(ThousandMatchedControlListsAllCores)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ThousandMatchedControlListsOneCore)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(MillionWordListPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PlainTextSummaryIndex)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(PlainTextThousandControlsAllCores)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK(HundredMillionLetterTextSummaryIndex)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK(ThousandShufflesOfTheListOnOneThreadPeakMemory)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK(ThousandShufflesOfTheListOn1024ThreadsPeakMemory)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK(TenThousandShufflesOfOneWordPeakMemory)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK(MillionShufflesOfOneWordPeakMemory)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK(MillionWordIndexLongestStretchBetweenCheckpoints)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace
