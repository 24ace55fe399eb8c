#pragma once
// A program of ours in an 80 x 25 pseudo-terminal whose bytes the test or benchmark controls.
#include <pty.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace pty {

struct Child {
  pid_t pid = -1;
  int fd = -1;  // the terminal's master side: what the program writes, and its keys
};

// `env` (NAME=value) is set in the program's environment after the defaults.
inline Child spawnInPty(const std::vector<std::string>& args, const std::string& folder = "",
                        const std::vector<std::string>& env = {}) {
  winsize ws{};
  ws.ws_row = 25;
  ws.ws_col = 80;
  Child c;
  c.pid = forkpty(&c.fd, nullptr, nullptr, &ws);
  if (c.pid == 0) {
    setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    for (const auto& e : env) putenv(const_cast<char*>(e.c_str()));
    if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(126);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return c;
}

// The CPU time a process has used so far, in clock ticks (user + system).
inline long cpuTicks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  std::istringstream rest(line.substr(line.rfind(')') + 2));
  std::string field;
  long ticks = 0;
  for (int i = 3; rest >> field; ++i) {
    if (i == 14) ticks += std::stol(field);
    if (i == 15) return ticks + std::stol(field);
  }
  return ticks;
}

}  // namespace pty
