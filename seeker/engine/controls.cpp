// The index program's controls: shuffles spread over threads, other texts searched.
#include "seeker/engine/controls.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "seeker/engine/shuffle.h"
#include "seeker/engine/statistics.h"

namespace seeker {

namespace {

// The controls' counts are kept, a byte each, while they take no more than this; they
// give the words that chance alone brings to a small p.
constexpr std::size_t kKeptCounts = std::size_t{64} << 20;

// Of the words' counts in the controls (one row a control), the average number of words
// at p <= level when each control in turn stands for the text among the others: a control
// whose count is v has p = G(v) / N, G(v) being the controls with v or more.
double wordsByChance(const std::vector<std::uint8_t>& kept, std::size_t words, long controls,
                     double level) {
  double sum = 0;
  std::array<long, 257> atLeast{};
  for (std::size_t w = 0; w < words; ++w) {
    atLeast.fill(0);
    for (long c = 0; c < controls; ++c) ++atLeast[kept[static_cast<std::size_t>(c) * words + w]];
    for (int v = 254; v >= 0; --v)
      atLeast[static_cast<std::size_t>(v)] += atLeast[static_cast<std::size_t>(v) + 1];
    long below = 0;
    for (std::size_t v = 0; v < 256; ++v) {
      const long with = atLeast[v] - atLeast[v + 1];
      if (with > 0 && static_cast<double>(atLeast[v]) / static_cast<double>(controls) <= level)
        below += with;
    }
    sum += static_cast<double>(below) / static_cast<double>(controls);
  }
  return sum;
}

}  // namespace

ShuffleRun runShuffles(const SeriesMatcher& matcher, std::string_view plaintext,
                       const std::vector<std::uint32_t>& found, const ShuffleOrder& order) {
  ShuffleRun result;
  result.controls = order.controls;
  result.seed = order.seed;
  const std::size_t words = matcher.words();
  const auto controls = static_cast<std::size_t>(std::max(0L, order.controls));
  result.sums.assign(words, 0);
  result.atLeast.assign(words, 0);
  result.totals.assign(controls, 0);
  std::vector<std::uint8_t> kept;
  if (controls * words <= kKeptCounts) kept.assign(controls * words, 0);

  const LetterCodes letters = letterCodesOf(plaintext);
  unsigned threads = order.threads ? order.threads : std::thread::hardware_concurrency();
  threads = static_cast<unsigned>(
      std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(controls, 1)));
  const long total = static_cast<long>(controls * matcher.runs());
  std::atomic<long> done{0};
  std::atomic<bool> abandoned{false};
  auto stopped = [&] { return abandoned || (order.stop && order.stop->load()); };

  matcher.forEachRun([&](const SeriesAutomaton& run) {
    const std::size_t first = run.first(), size = run.end() - run.first();
    // Each thread's own sums, added up at the end: sums of whole numbers, so the order in
    // which the threads meet the controls changes nothing.
    struct Share {
      LetterCodes text;
      std::vector<std::uint32_t> counts;
      std::vector<std::uint64_t> sums;
      std::vector<std::uint32_t> atLeast;
    };
    std::vector<Share> shares(threads);
    for (auto& s : shares) {
      s.text.resize(letters.size());
      s.counts.resize(size);
      s.sums.assign(size, 0);
      s.atLeast.assign(size, 0);
    }
    std::atomic<std::size_t> next{0};
    std::mutex m;
    std::condition_variable ended;
    unsigned running = 0;
    auto work = [&](Share& s) {
      for (std::size_t c; !stopped() && (c = next++) < controls;) {
        std::copy(letters.begin(), letters.end(), s.text.begin());
        ControlDraw draw(order.seed, c);
        shuffleLetters(s.text, draw);
        std::fill(s.counts.begin(), s.counts.end(), 0);
        run.count(s.text, s.counts);
        std::int64_t listTotal = 0;
        for (std::size_t w = 0; w < size; ++w) {
          const std::uint32_t n = s.counts[w];
          s.sums[w] += n;
          if (n >= found[first + w]) ++s.atLeast[w];
          listTotal += n;
          if (!kept.empty())
            kept[c * words + first + w] =
                static_cast<std::uint8_t>(std::min<std::uint32_t>(n, 255));
        }
        result.totals[c] += listTotal;
        ++done;
      }
      std::lock_guard<std::mutex> lock(m);
      if (--running == 0) ended.notify_all();
    };
    std::vector<std::thread> pool;
    pool.reserve(threads);
    running = threads;
    for (unsigned t = 0; t < threads; ++t) {
      try {
        pool.emplace_back(work, std::ref(shares[t]));
      } catch (const std::system_error&) {
        std::lock_guard<std::mutex> lock(m);
        running -= threads - t;  // these never started
        break;
      }
    }
    if (pool.empty()) {
      running = 1;  // no thread could start: this one does the work
      work(shares[0]);
    }
    try {
      std::unique_lock<std::mutex> lock(m);
      while (running > 0) {
        ended.wait_for(lock, std::chrono::milliseconds(100));
        if (!order.progress) continue;
        lock.unlock();
        order.progress(done.load(), total);
        lock.lock();
      }
    } catch (...) {  // from the progress: the threads end before it goes on
      abandoned = true;
      for (auto& t : pool) t.join();
      throw;
    }
    for (auto& t : pool) t.join();
    for (const auto& s : shares)
      for (std::size_t w = 0; w < size; ++w) {
        result.sums[first + w] += s.sums[w];
        result.atLeast[first + w] += s.atLeast[w];
      }
  });
  result.stopped = stopped();
  for (std::size_t w = 0; w < words; ++w) {
    result.mean.push_back(static_cast<double>(result.sums[w]) / static_cast<double>(controls));
    result.p.push_back(empiricalP(result.atLeast[w], result.controls));
  }
  if (!kept.empty() && !result.stopped) {
    result.byChanceAt05 = wordsByChance(kept, words, order.controls, 0.05);
    result.byChanceAt01 = wordsByChance(kept, words, order.controls, 0.01);
  }
  return result;
}

std::vector<std::uint32_t> findsIn(const SeriesMatcher& matcher, std::string_view plaintext) {
  const LetterCodes letters = letterCodesOf(plaintext);
  std::vector<std::uint32_t> finds(matcher.words(), 0);
  matcher.forEachRun([&](const SeriesAutomaton& run) {
    run.count(letters,
              std::span<std::uint32_t>(finds).subspan(run.first(), run.end() - run.first()));
  });
  return finds;
}

}  // namespace seeker
