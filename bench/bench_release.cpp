// The release benchmarks: the readout's pace, the peak memory and the CPU used while waiting.
// The readout's pace at speed 20 against its 100 ms per letter, the peak
// memory of the screen program reading the longest cipher file, and the CPU
// time it uses while it waits for a key at its three kinds of wait (a key,
// the entry editor's poll, a typed line).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "console/clock.h"
#include "console/console.h"
#include "console/terminal.h"
#include "tests/support/pty_program.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A terminal that draws nothing and has no keys.
class NullTerminal final : public con::Terminal {
 public:
  void present(const con::ScreenModel&, bool) override {}
  con::Key readKey() override { return con::charKey(13); }
  std::optional<con::Key> pollKey() override { return std::nullopt; }
  void discardTypeAhead() override {}
  void beep() override {}
  void suspend() override {}
  void resume() override {}
};

// Speed 20 is 20 * 20 pause steps before each letter: 100 ms.
void BM_ReleasePaceAtSpeed20(benchmark::State& state) {
  const int letters = static_cast<int>(state.range(0));
  constexpr long kSteps = 20 * 20;
  double worstLetterMs = 0;
  double totalMs = 0;
  for (auto _ : state) {
    NullTerminal terminal;
    con::SteadyClock clock;
    con::Console console(terminal, clock);
    const auto start = Clock::now();
    auto previous = start;
    for (int i = 0; i < letters; ++i) {
      console.pause(kSteps);
      console.print("A ");
      const auto now = Clock::now();
      worstLetterMs = std::max(worstLetterMs,
                               std::chrono::duration<double, std::milli>(now - previous).count());
      previous = now;
    }
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    totalMs += elapsed * 1e3;
    state.SetIterationTime(elapsed);
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["ms_per_letter"] = totalMs / runs / letters;
  state.counters["target_ms_per_letter"] = 100;
  state.counters["drift_ms"] = totalMs / runs - 100.0 * letters;
  state.counters["worst_letter_ms"] = worstLetterMs;
}
BENCHMARK(BM_ReleasePaceAtSpeed20)
    ->Arg(200)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

// --- the real program in a pseudo-terminal ---------------------------------

using pty::Child;

Child spawnProgram(const std::string& program, const fs::path& folder) {
  return pty::spawnInPty({program}, folder.string());
}

// Drains the program's output until it has been quiet for `quiet`; false
// when the program has gone.
bool drainUntilQuiet(int fd, std::chrono::milliseconds quiet, std::chrono::seconds limit = 60s,
                     std::string* seen = nullptr) {
  const auto deadline = Clock::now() + limit;
  char buf[16384];
  while (Clock::now() < deadline) {
    pollfd p{fd, POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>(quiet.count()));
    if (ready == 0) return true;
    if (ready < 0) return false;
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return false;
    if (seen != nullptr) seen->append(buf, static_cast<std::size_t>(n));
  }
  return true;
}

void typeKeys(int fd, const std::string& keys, std::string* seen = nullptr) {
  for (char c : keys) {
    if (write(fd, &c, 1) != 1) return;
    drainUntilQuiet(fd, 150ms, 60s, seen);
  }
}

struct Ended {
  int status = -1;
  long maxRssKiB = 0;
  double cpuMs = 0;
};

Ended reap(Child& c, std::chrono::seconds limit = 30s) {
  Ended e;
  rusage ru{};
  int status = 0;
  const auto deadline = Clock::now() + limit;
  pid_t done = 0;
  while ((done = wait4(c.pid, &status, WNOHANG, &ru)) == 0 && Clock::now() < deadline)
    drainUntilQuiet(c.fd, 50ms, 1s);
  if (done == 0) {
    kill(c.pid, SIGKILL);
    wait4(c.pid, &status, 0, &ru);
  } else {
    e.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  close(c.fd);
  e.maxRssKiB = ru.ru_maxrss;
  e.cpuMs = static_cast<double>((ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1000000L +
                                ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) /
            1e3;
  return e;
}

std::string cadent() { return std::string(CADENT_BIN_DIR) + "/cadent"; }

struct Folder {
  fs::path path;
  Folder() {
    char name[] = "/tmp/cadent-bench-XXXXXX";
    path = mkdtemp(name);
  }
  ~Folder() { fs::remove_all(path); }
};

// Reads a 32767-letter cipher file through the screen program: the file
// listing, the name, the letters shown, the speed question, the plaintext
// display at full speed, then the way out.  Compared with a run that only
// shows the title screen.
void BM_ReleasePeakMemoryReadingTheLongestFile(benchmark::State& state) {
  if (access(cadent().c_str(), X_OK) != 0) {
    state.SkipWithError("cadent is not built");
    return;
  }
  Folder folder;
  {
    static const std::string alphabet = "ABCDEFGHIKLMNOPQRSTVY";
    std::ofstream out(folder.path / "LONGEST", std::ios::binary);
    for (int i = 0; i < 32767; ++i) out << alphabet[static_cast<std::size_t>(i * 11 % 21)];
    out << "\r\n";
  }
  for (auto _ : state) {
    Child idle = spawnProgram(cadent(), folder.path);
    drainUntilQuiet(idle.fd, 300ms);
    typeKeys(idle.fd, "\x03");
    const Ended title = reap(idle);

    Child c = spawnProgram(cadent(), folder.path);
    drainUntilQuiet(c.fd, 300ms);
    // Title, mode choice D, the name, no reversal, full speed.
    std::string seen;
    typeKeys(c.fd, " D\rLONGEST\r\r\r", &seen);
    drainUntilQuiet(c.fd, 500ms, 60s, &seen);
    if (seen.find("32767") == std::string::npos) {
      state.SkipWithError("the program did not show the file's 32767 letters");
      return;
    }
    // Out of the readout, quit, confirm, keep the file.
    typeKeys(c.fd, "xX\r\r\r\r");
    const Ended read = reap(c);
    if (read.status != 0) {
      state.SkipWithError("the program did not end normally after reading the file");
      return;
    }
    state.counters["peak_rss_KiB"] = static_cast<double>(read.maxRssKiB);
    state.counters["title_only_peak_rss_KiB"] = static_cast<double>(title.maxRssKiB);
    state.counters["cpu_ms"] = read.cpuMs;
  }
}
BENCHMARK(BM_ReleasePeakMemoryReadingTheLongestFile)->Unit(benchmark::kMillisecond)->Iterations(1);

// CPU time over 3 s of waiting: at the title (wait for one key), in the
// entry editor (its poll for keys) and at the mode choice (a typed line).
void BM_ReleaseCpuWhileWaitingForAKey(benchmark::State& state) {
  if (access(cadent().c_str(), X_OK) != 0) {
    state.SkipWithError("cadent is not built");
    return;
  }
  Folder folder;
  const double msPerTick = 1e3 / static_cast<double>(sysconf(_SC_CLK_TCK));
  for (auto _ : state) {
    Child c = spawnProgram(cadent(), folder.path);
    drainUntilQuiet(c.fd, 300ms);
    auto idle = [&] {
      const long before = pty::cpuTicks(c.pid);
      drainUntilQuiet(c.fd, 3000ms);
      return static_cast<double>(pty::cpuTicks(c.pid) - before) * msPerTick;
    };
    state.counters["title_cpu_ms_per_3s"] = idle();
    typeKeys(c.fd, " ");
    state.counters["mode_choice_cpu_ms_per_3s"] = idle();
    typeKeys(c.fd, "\r");
    state.counters["editor_cpu_ms_per_3s"] = idle();
    typeKeys(c.fd, "\x03");
    reap(c);
  }
}
BENCHMARK(BM_ReleaseCpuWhileWaitingForAKey)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
