#pragma once
// Files and processes an end-to-end test watches from outside the pane.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/text.h"

namespace e2e {

using testing_support::slurp;

// The pid written in a file (0 when there is none).
inline pid_t pidIn(const std::filesystem::path& p) {
  return static_cast<pid_t>(std::atol(slurp(p).c_str()));
}

// A file of /proc/<pid>/, nothing when it cannot be read.  The process may
// go while it is read, and the read then fails (ESRCH): an ifstream would
// throw there, so plain reads.
inline std::optional<std::string> procFile(pid_t pid, const std::string& name) {
  const std::string path = "/proc/" + std::to_string(pid) + "/" + name;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string text;
  char buf[4096];
  ssize_t n;
  while ((n = ::read(fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(n));
  ::close(fd);
  if (n < 0) return std::nullopt;
  return text;
}

// Running: a process that has ended but not been reaped (a zombie, where
// nothing reaps orphans) counts as ended, as does one gone while its state
// is read.
inline bool alive(pid_t pid) {
  if (pid <= 1 || kill(pid, 0) != 0) return false;
  const auto stat = procFile(pid, "stat");
  if (!stat) return false;
  const auto close = stat->rfind(')');
  return close == std::string::npos || stat->compare(close + 2, 1, "Z") != 0;
}

// Fields of /proc/<pid>/stat after the command's name, counted from 3 (the state).
inline std::vector<std::string> statFields(pid_t pid) {
  const std::string stat = procFile(pid, "stat").value_or("");
  const auto close = stat.rfind(')');
  std::vector<std::string> fields;
  if (close == std::string::npos) return fields;
  std::istringstream rest(stat.substr(close + 2));
  for (std::string f; rest >> f;) fields.push_back(f);
  return fields;
}
// 'R' running, 'S' asleep, 'T' stopped...; '?' when there is no such process.
inline char stateOf(pid_t pid) {
  const auto f = statFields(pid);
  return f.empty() ? '?' : f[0][0];
}

// The processor time the process has taken so far, its own and the system's for it.
inline std::chrono::milliseconds cpuTimeOf(pid_t pid) {
  const auto f = statFields(pid);
  if (f.size() < 13) return {};
  const long ticks = std::stol(f[11]) + std::stol(f[12]);  // utime and stime
  return std::chrono::milliseconds(ticks * 1000 / sysconf(_SC_CLK_TCK));
}

// Whether the process has the file open.
inline bool holdsOpen(pid_t pid, const std::filesystem::path& file) {
  std::error_code ec;
  const auto fds = std::filesystem::path("/proc") / std::to_string(pid) / "fd";
  for (const auto& fd : std::filesystem::directory_iterator(fds, ec))
    if (std::filesystem::read_symlink(fd.path(), ec) == file) return true;
  return false;
}

// How long a process may take to end or stop once it has been told to (a
// signal, the end of its parent) on a machine busy with other work, where a
// few seconds have been seen: the faults these waits catch leave it running
// for good, or for the half minute of a printer command's sleep.
inline constexpr std::chrono::milliseconds kLoadedMachineDeadline{10000};

inline bool endsWithin(pid_t pid, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (alive(pid)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// Polls `pred` every 20 ms until it holds (true) or `limit` has passed.
template <class Pred>
bool within(std::chrono::milliseconds limit, Pred pred) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!pred()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// Every process below `pid`, each child before its own.
inline std::vector<pid_t> descendants(pid_t pid) {
  std::vector<pid_t> all;
  std::istringstream children(
      procFile(pid, "task/" + std::to_string(pid) + "/children").value_or(""));
  for (pid_t child; children >> child;) {
    all.push_back(child);
    for (pid_t below : descendants(child)) all.push_back(below);
  }
  return all;
}

}  // namespace e2e
