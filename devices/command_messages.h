#pragma once
// What a printer command writes to its standard error, kept within a fixed
// bound for after the program.
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

namespace dev {

// The first `limit` bytes a command writes to its standard error are kept in
// memory; the rest is read, counted and dropped, so that the command never
// blocks on its messages and nothing of them piles up.  Several commands in
// turn add to the same messages.
class CommandMessages {
 public:
  explicit CommandMessages(std::size_t limit = std::size_t{64} * 1024) : limit_(limit) {}
  ~CommandMessages() { finish(); }
  CommandMessages(const CommandMessages&) = delete;
  CommandMessages& operator=(const CommandMessages&) = delete;

  // The write end of a pipe for the next command's standard error, read from
  // now on; the caller closes it once the command has it.  -1 when no pipe
  // can be made (the command's messages then go nowhere).
  int listen();
  // The command has ended: what it left in the pipe is taken and reading
  // stops; whatever it started and still writes there is not waited for.
  void finish();
  // What was kept, its lines quoted for a terminal, and a line saying how much more was
  // cut.
  std::string text() const;

 private:
  void read(int pipe, int stop);
  void keep(const char* bytes, std::size_t n);

  const std::size_t limit_;
  mutable std::mutex mutex_;
  std::string kept_;
  std::size_t cut_ = 0;
  std::thread reader_;
  int stop_[2] = {-1, -1};  // a byte written here ends the reading
};

}  // namespace dev
