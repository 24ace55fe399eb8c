// The start-up benchmarks: the time to a drawn title screen, and the bytes a readout sends.
// The screen program runs in a pseudo-terminal of 80 x 25; the bytes are those
// sent to the terminal per character of a continuous readout.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/pty_program.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string programUnderTest() { return std::string(CADENT_BIN_DIR) + "/cadent"; }

using pty::Child;

Child spawn(const std::vector<std::string>& args, const std::string& folder = "") {
  return pty::spawnInPty(args, folder);
}

// Reads what the child writes until `quiet` passes without output (or the
// marker appears, when one is given).  Returns the bytes; `lastByte` is when
// the last of them came.
std::string readUntilQuiet(int fd, std::chrono::milliseconds quiet, Clock::time_point& lastByte,
                           const std::string& marker = "",
                           std::chrono::seconds limit = std::chrono::seconds(20)) {
  std::string out;
  const auto deadline = Clock::now() + limit;
  lastByte = Clock::now();
  while (Clock::now() < deadline) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(quiet.count())) <= 0) {
      if (marker.empty()) break;
      continue;
    }
    char buf[8192];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) break;
    out.append(buf, static_cast<std::size_t>(n));
    lastByte = Clock::now();
    if (!marker.empty() && out.find(marker) != std::string::npos) break;
  }
  return out;
}

double finish(Child& c) {
  kill(c.pid, SIGTERM);
  int status = 0;
  rusage ru{};
  wait4(c.pid, &status, 0, &ru);
  close(c.fd);
  const long micros = (ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1000000L + ru.ru_utime.tv_usec +
                      ru.ru_stime.tv_usec;
  return static_cast<double>(micros) / 1e3;
}

// `env` as pty::spawnInPty takes it; until the output is quiet, or until
// `marker` has come.
void startup(benchmark::State& state, const std::vector<std::string>& env,
             const std::string& marker = "") {
  const std::string program = programUnderTest();
  double cpu = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    Child c = pty::spawnInPty({program}, "", env);
    Clock::time_point lastByte;
    readUntilQuiet(c.fd, std::chrono::milliseconds(200), lastByte, marker);
    state.SetIterationTime(std::chrono::duration<double>(lastByte - start).count());
    cpu += finish(c);
  }
  state.counters["cpu_ms"] = cpu / static_cast<double>(state.iterations());
  state.SetLabel(program);
}

void BM_StartupToDrawnScreen(benchmark::State& state) { startup(state, {}); }
BENCHMARK(BM_StartupToDrawnScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The screen program's start-up against a bare ncurses program's (initscr, a title line in
// colour, refresh), run in turn: the two times and their ratio (target: at most 1.10).
void BM_StartupAgainstABareNcursesProgram(benchmark::State& state) {
  const std::string bare = std::string(CADENT_BIN_DIR) + "/bare_title";
  auto drawn = [](const std::string& program) {
    const auto start = Clock::now();
    Child c = pty::spawnInPty({program}, "", {});
    Clock::time_point lastByte;
    readUntilQuiet(c.fd, std::chrono::milliseconds(200), lastByte, "hit a key");
    finish(c);
    return std::chrono::duration<double, std::milli>(lastByte - start).count();
  };
  std::vector<double> ours, theirs;
  for (auto _ : state) {
    ours.push_back(drawn(programUnderTest()));
    theirs.push_back(drawn(bare));
    state.SetIterationTime(ours.back() / 1e3);
  }
  // The medians: a start-up now and then slowed by the machine's other work moves them least.
  auto median = [](std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  state.counters["cadent_ms"] = median(ours);
  state.counters["bare_ms"] = median(theirs);
  state.counters["ratio"] = median(ours) / median(theirs);
}
BENCHMARK(BM_StartupAgainstABareNcursesProgram)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100);

// TERM=xterm names 8 colours, so the terminal is asked what it draws; this
// one never answers: the title screen comes the bound on that wait (0.2 s)
// later.  (A pause of that length in the output ends the wait above.)
const std::vector<std::string> kUnansweringXterm = {"TERM=xterm"};
void BM_StartupTerminalNotAnswering(benchmark::State& state) {
  startup(state, kUnansweringXterm, "hit a key");
}
BENCHMARK(BM_StartupTerminalNotAnswering)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The bytes a continuous readout of an 8000-letter cipher file at speed 0
// sends to the terminal, per character the program writes (the plaintext and
// skips 2 to 10 each write every letter with a blank after it).
void BM_CadentReadoutBytesPerCharacter(benchmark::State& state) {
  const std::string cadent = programUnderTest();
  if (access(cadent.c_str(), X_OK) != 0) {
    state.SkipWithError("build/cadent is missing");
    return;
  }
  constexpr long kLetters = 8000;
  char folderTemplate[] = "/tmp/cadent-bench-XXXXXX";
  const std::string folder = mkdtemp(folderTemplate);
  std::string letters;
  for (long i = 0; i < kLetters; ++i) letters += "ABCDEFGHIKLMNOPQRSTVY"[i % 21];
  std::ofstream(folder + "/LONG") << letters;
  for (auto _ : state) {
    Child c = spawn({cadent}, folder);
    Clock::time_point lastByte;
    auto send = [&](const std::string& keys) {
      if (write(c.fd, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) std::abort();
    };
    readUntilQuiet(c.fd, std::chrono::milliseconds(200), lastByte, "hit a key");
    send("q");
    readUntilQuiet(c.fd, std::chrono::milliseconds(200), lastByte, "Return:");
    send("D\r");
    readUntilQuiet(c.fd, std::chrono::milliseconds(200), lastByte, "file to read");
    send("LONG\r");
    readUntilQuiet(c.fd, std::chrono::milliseconds(200), lastByte, "hit Return");
    send("\r");
    readUntilQuiet(c.fd, std::chrono::milliseconds(200), lastByte, "otherwise hit return");
    send("\r");
    readUntilQuiet(c.fd, std::chrono::milliseconds(200), lastByte, "enter C, or hit a key");
    send("C" + std::string(54, 'k'));
    const std::string readout =
        readUntilQuiet(c.fd, std::chrono::milliseconds(200), lastByte, "To quit enter X");
    finish(c);
    state.counters["tty_bytes_per_char"] =
        static_cast<double>(readout.size()) / static_cast<double>(2 * kLetters * 9);
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CadentReadoutBytesPerCharacter)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
