#pragma once
// A program under test in a detached tmux session on a tmux server of its own.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

// The whole number written right after `label` (its last occurrence with
// `last`), or -1 when there is none.
inline long numberAfter(const std::string& text, const std::string& label, bool last = false) {
  long found = -1;
  for (auto at = text.find(label); at != std::string::npos; at = text.find(label, at + 1)) {
    std::size_t i = at + label.size();
    if (i >= text.size() || text[i] < '0' || text[i] > '9') continue;
    long n = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) n = n * 10 + (text[i] - '0');
    found = last ? std::max(found, n) : n;
    if (!last) break;
  }
  return found;
}

// The pane's last line, without trailing blanks.
inline std::string lastLine(const std::string& pane) {
  const auto end = pane.find_last_not_of("\n ");
  if (end == std::string::npos) return {};
  const auto from = pane.rfind('\n', end);
  const auto start = from == std::string::npos ? 0 : from + 1;
  return pane.substr(start, end - start + 1);
}

inline std::string shellQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs a shell command; its standard output and error, and its status.
inline std::string runShell(const std::string& command, int* status = nullptr) {
  std::string output;
  std::FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (p == nullptr) throw std::runtime_error("popen failed: " + command);
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) output.append(buf, n);
  const int rc = pclose(p);
  if (status != nullptr) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  return output;
}

// The servers of test processes that ended without ending them (killed, their destructors never
// run) are ended, with their sockets and configurations: what runs in them would load the machine
// for every test after them.
inline void endServersOfEndedTests() {
  const char* tmp = std::getenv("TMUX_TMPDIR");
  const std::filesystem::path folder =
      std::filesystem::path(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") /
      ("tmux-" + std::to_string(getuid()));
  const std::string prefix = "cadent-e2e-";
  std::vector<std::string> stale;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
    if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) stale.push_back(name);
  }
  for (const std::string& name : stale) {
    runShell("tmux -L " + name + " kill-server");
    std::filesystem::remove(folder / name, error);
    std::filesystem::remove("/tmp/" + name + ".conf", error);
  }
}

struct SessionOptions {
  int width = 80;
  int height = 25;
  std::string locale = "C.UTF-8";
  std::string term = "screen";
};

// The pane runs the command through sh, then prints "EXIT:<status>" and the
// terminal's main modes ("MODES: icanon echo ..."), and stays open
// (remain-on-exit) so that the test can read them.  The server, its socket
// and its configuration go with the session.
class TmuxSession {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kTimeout{10000};

  TmuxSession() {
    endServersOfEndedTests();
    static int counter = 0;
    socket_ = "cadent-e2e-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
    config_ = "/tmp/" + socket_ + ".conf";
    std::ofstream(config_) << "set -g remain-on-exit on\nset -g history-limit 200\n"
                           << "set -g status off\n";
  }
  ~TmuxSession() {
    runShell("tmux -L " + socket_ + " kill-server");
    // The server leaves its socket file behind when it is killed.
    if (!socketPath_.empty()) std::remove(socketPath_.c_str());
    std::remove(config_.c_str());
  }
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  void start(const std::string& command, const SessionOptions& o = {}) {
    const std::string script =
        "export LC_ALL=" + o.locale + " TERM=" + o.term + "; " + command +
        "; echo \"EXIT:$?\"; printf 'MODES: '; stty -a | tr ' ;' '\\n\\n' | "
        "grep -xE -- '-?(icanon|echo|isig|icrnl|ixon|opost)' | tr '\\n' ' '; echo ':END'";
    int status = 0;
    const std::string out =
        tmux("-f " + config_ + " new-session -d -s t -x " + std::to_string(o.width) + " -y " +
                 std::to_string(o.height) + " " + shellQuote("sh -c " + shellQuote(script)),
             &status);
    if (status != 0) throw std::runtime_error("tmux new-session failed: " + out);
    const std::string path = tmux("display -p '#{socket_path}'");
    socketPath_ = path.substr(0, path.find('\n'));
  }

  // Keys by tmux's names (F1, Up, C-c, Escape, Enter) or, literally, text.
  void sendKeys(const std::string& keys) { tmux("send-keys -t t " + keys); }
  void sendText(const std::string& text) { tmux("send-keys -t t -l " + shellQuote(text)); }
  void resize(int width, int height) {
    tmux("resize-window -t t -x " + std::to_string(width) + " -y " + std::to_string(height));
  }

  // The pane with its history, one line per row; with `colours`, with the SGR
  // sequences.
  std::string capture(bool colours = false) {
    return tmux(std::string("capture-pane -p -S - -t t") + (colours ? " -e" : ""));
  }

  // The visible rows only, each with its trailing blanks; with `colours`, with
  // the SGR sequences.
  std::string screen(bool colours = false) {
    return tmux(std::string("capture-pane -p -N -t t") + (colours ? " -e" : ""));
  }
  // The pane's terminal device (/dev/pts/N).
  std::string paneTty() {
    const std::string tty = tmux("display -p -t t '#{pane_tty}'");
    return tty.substr(0, tty.find('\n'));
  }
  // The pane's title, which a program in it can set (OSC 0 or 2).
  std::string paneTitle() {
    const std::string title = tmux("display -p -t t '#{pane_title}'");
    return title.substr(0, title.find('\n'));
  }
  // The cursor as "column,row", both counted from 0.
  std::string cursor() {
    const std::string at = tmux("display -p -t t '#{cursor_x},#{cursor_y}'");
    return at.substr(0, at.find('\n'));
  }

  // Polls the pane until it shows the text (true) or the time runs out.
  bool waitFor(const std::string& text, bool colours = false,
               std::chrono::milliseconds timeout = kTimeout) {
    return waitUntil(
        [&](const std::string& screen) { return screen.find(text) != std::string::npos; }, colours,
        timeout);
  }
  template <class Pred>
  bool waitUntil(Pred pred, bool colours = false, std::chrono::milliseconds timeout = kTimeout) {
    return poll([&] { return capture(colours); }, pred, timeout);
  }
  // The same over screen(true).
  template <class Pred>
  bool waitForScreen(Pred pred, std::chrono::milliseconds timeout = kTimeout) {
    return poll([&] { return screen(true); }, pred, timeout);
  }
  // The server's name (tmux -L).
  const std::string& serverName() const { return socket_; }
  // What the last wait saw, for failure messages.
  const std::string& lastScreen() const { return last_; }

  // The command's exit status once it has ended, nothing on time-out.
  std::optional<int> exitStatus() {
    if (!waitFor("MODES:")) return std::nullopt;
    const long status = numberAfter(last_, "EXIT:");
    if (status < 0) return std::nullopt;
    return static_cast<int>(status);
  }
  // The mode line printed after the command ended.
  std::string modes() {
    if (!waitFor(":END")) return {};
    const auto from = last_.find("MODES:") + 6;
    return last_.substr(from, last_.find(":END", from) - from);
  }

 private:
  template <class Capture, class Pred>
  bool poll(Capture take, Pred pred, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
      last_ = take();
      if (pred(last_)) return true;
      if (Clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

  std::string tmux(const std::string& args, int* status = nullptr) {
    return runShell("tmux -u -L " + socket_ + " " + args, status);
  }

  std::string socket_;
  std::string socketPath_;  // the server's socket file, once it runs
  std::string config_;
  std::string last_;
};

}  // namespace e2e
