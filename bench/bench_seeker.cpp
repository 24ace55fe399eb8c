// The index program's benchmark: a word list of 10,000 words against the longest text.
// Words of 4 letters or more against a 32767-letter plaintext, every skip
// from 2 to 10, both directions.  The words come from /usr/share/dict/words
// when it is there (Debian's wamerican), spread evenly over it; otherwise
// from a fixed generator.  The label says which.  Targets: the index under
// 13 ms; 1000 shuffled controls of the list under 0.3 s on all cores and
// under 2 s on one; 10,000 controls of one word under 1 s on all cores; the
// command line's peak memory for a 1,000,000-word list under 150 MB.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/alphabet.h"
#include "seeker/engine/controls.h"
#include "seeker/engine/index.h"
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

Words wordsToSeek() {
  std::ifstream dictionary("/usr/share/dict/words", std::ios::binary);
  if (dictionary) {
    std::stringstream bytes;
    bytes << dictionary.rdbuf();
    std::vector<std::string> long_enough;
    for (auto& w : listOf(bytes.str()).words)
      if (w.size() >= kShortest) long_enough.push_back(std::move(w));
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
  const auto found = seeker::findsIn(matcher, text);
  seeker::ShuffleOrder order;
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

// The seeker command line over the longest cipher file and a list of a million words of
// 3 to 12 letters drawn from the letter weights; its peak resident memory.
void MillionWordListPeakMemory(benchmark::State& state) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("cadent-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  {
    std::ofstream cipher(folder / "LONGEST", std::ios::binary);
    cipher << core::encodeText(plaintext());
    std::ofstream list(folder / "million.txt", std::ios::binary);
    Draw draw;
    for (int w = 0; w < 1000000; ++w) {
      const std::size_t length = 3 + draw.next() % 10;
      std::string word;
      for (std::size_t j = 0; j < length; ++j) word += letter(draw);
      list << word << '\n';
    }
  }
  long peakKiB = 0;
  int status = -1;
  for (auto _ : state) {
    const pid_t child = fork();
    if (child == 0) {
      if (freopen("/dev/null", "w", stdout) == nullptr ||
          freopen("/dev/null", "w", stderr) == nullptr)
        _exit(127);
      const std::string seeker = std::string(CADENT_BIN_DIR) + "/seeker";
      const std::string list = (folder / "million.txt").string();
      const std::string file = (folder / "LONGEST").string();
      execl(seeker.c_str(), "seeker", "--words", list.c_str(), file.c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    rusage ru{};
    int raw = 0;
    wait4(child, &raw, 0, &ru);
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    peakKiB = std::max(peakKiB, ru.ru_maxrss);
  }
  std::filesystem::remove_all(folder);
  state.counters["peak_MB"] = static_cast<double>(peakKiB) * 1024 / 1e6;
  state.SetLabel(status == 0 ? "1000000 words, the index printed" : "seeker failed");
}

BENCHMARK(WordListIndexOfTheLongestText)->Unit(benchmark::kMillisecond);
BENCHMARK(WordListIndexAsPlainText)->Unit(benchmark::kMillisecond);
BENCHMARK(ThousandControlsOfTheWordListAllCores)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ThousandControlsOfTheWordListOneCore)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(TenThousandControlsOfOneWordAllCores)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(MillionWordListPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
