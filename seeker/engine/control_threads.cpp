// The index program's controls spread over threads: a shared next control, progress, stop.
#include "seeker/engine/control_threads.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace seeker {

unsigned threadsFor(const ControlOrder& order, long controls) {
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const unsigned asked = order.threads ? std::min(order.threads, cores) : cores;
  return static_cast<unsigned>(std::clamp<long>(asked, 1, std::max(controls, 1L)));
}

bool runOnThreads(const ControlOrder& order, long controls,
                  const std::function<void(std::size_t control, unsigned thread)>& work,
                  long before, long of) {
  const unsigned threads = threadsFor(order, controls);
  const auto n = static_cast<std::size_t>(std::max(0L, controls));
  std::atomic<std::size_t> next{0};
  std::atomic<long> done{0};
  std::atomic<bool> abandoned{false};
  auto stopped = [&] { return abandoned || (order.stop && order.stop->load()); };
  std::mutex m;
  std::condition_variable ended;
  unsigned running = threads;
  std::exception_ptr failure;  // what a thread's work threw: the run ends, and it goes on
  auto share = [&](unsigned t) {
    try {
      for (std::size_t c; !stopped() && (c = next++) < n;) {
        work(c, t);
        ++done;
      }
    } catch (...) {
      const std::lock_guard<std::mutex> lock(m);
      if (!failure) failure = std::current_exception();
      abandoned = true;
    }
    const std::lock_guard<std::mutex> lock(m);
    if (--running == 0) ended.notify_all();
  };
  std::vector<std::thread> pool;
  pool.reserve(threads);
  for (unsigned t = 0; t < threads; ++t) {
    try {
      pool.emplace_back(share, t);
    } catch (const std::system_error&) {
      const std::lock_guard<std::mutex> lock(m);
      running -= threads - t;  // these never started
      break;
    }
  }
  if (pool.empty()) {
    running = 1;  // no thread could start: this one does the work
    share(0);
  }
  try {
    std::unique_lock<std::mutex> lock(m);
    while (running > 0) {
      // Often enough that a stop, the break or Escape at the screens is taken within 0.1 s.
      ended.wait_for(lock, std::chrono::milliseconds(25));
      if (!order.progress) continue;
      lock.unlock();
      order.progress(before + done.load(), of);
      lock.lock();
    }
  } catch (...) {  // from the progress: the threads end before it goes on
    abandoned = true;
    for (auto& t : pool) t.join();
    throw;
  }
  for (auto& t : pool) t.join();
  if (failure) std::rethrow_exception(failure);
  // Whole when every control was done, even where a stop came after the last of them.
  return done.load() == controls;
}

}  // namespace seeker
