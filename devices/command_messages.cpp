// A printer command's messages, read as they come and kept within a bound.
#include "devices/command_messages.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "core/quoted.h"

namespace dev {

// Collects a command's standard error on a background thread. listen() starts a reader that hands
// each block to keep(), and finish() wakes it through a second pipe and joins it. The mutex guards
// only the kept text and the cut count, so text() may run meanwhile, but listen() and finish()
// must not overlap.
int CommandMessages::listen() {
  finish();
  int messages[2], stop[2];
  if (pipe2(messages, O_CLOEXEC) != 0) return -1;
  if (pipe2(stop, O_CLOEXEC) != 0) {
    ::close(messages[0]);
    ::close(messages[1]);
    return -1;
  }
  stop_[0] = stop[0];
  stop_[1] = stop[1];
  // The reader takes no signal: they are the main thread's business.
  sigset_t all, old;
  // A thread inherits its creator's mask, so signals are blocked before it starts and restored
  // afterwards.
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &old);
  reader_ = std::thread([this, pipe = messages[0], ended = stop[0]] { read(pipe, ended); });
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  return messages[1];
}

void CommandMessages::finish() {
  if (!reader_.joinable()) return;
  const char byte = 0;
  while (::write(stop_[1], &byte, 1) < 0 && errno == EINTR) {
  }
  // The stop pipe is closed only after the join, since the reader may still be polling it.
  reader_.join();
  for (int& end : stop_) {
    ::close(end);
    end = -1;
  }
}

std::string CommandMessages::text() const {
  std::lock_guard lock(mutex_);
  std::string all = core::quotedForTerminal(kept_, core::LineEnds::Kept);
  if (cut_ == 0) return all;
  if (!all.empty() && all.back() != '\n') all += '\n';
  return all + "[" + std::to_string(cut_) + " more bytes of its messages cut]\n";
}

void CommandMessages::keep(const char* bytes, std::size_t n) {
  std::lock_guard lock(mutex_);
  // With a limit of 65536 and 65000 bytes kept, a block of 1000 adds 536 and counts 464 as cut.
  const std::size_t room = limit_ - std::min(limit_, kept_.size());
  kept_.append(bytes, std::min(room, n));
  cut_ += n - std::min(room, n);
}

// Until end of file, or until told to stop: then only what the pipe holds
// at that moment is taken.
void CommandMessages::read(int pipe, int stop) {
  char buf[16384];
  pollfd fds[2] = {{pipe, POLLIN, 0}, {stop, POLLIN, 0}};
  for (;;) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    // Checked before the messages, so a leftover process that keeps writing cannot hold up
    // finish(); FIONREAD fixes how much is still read.
    if (fds[1].revents != 0) {
      int left = 0;
      if (ioctl(pipe, FIONREAD, &left) != 0) left = 0;
      while (left > 0) {
        const ssize_t n = ::read(pipe, buf, std::min(sizeof buf, static_cast<std::size_t>(left)));
        if (n <= 0) break;
        keep(buf, static_cast<std::size_t>(n));
        left -= static_cast<int>(n);
      }
      break;
    }
    // A hangup without data also passes this test, and the read then returns 0 and ends the loop.
    if (fds[0].revents == 0) continue;
    const ssize_t n = ::read(pipe, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    keep(buf, static_cast<std::size_t>(n));
  }
  ::close(pipe);
}

}  // namespace dev
