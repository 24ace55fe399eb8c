#pragma once
// What the fuzz targets and the tests that replay their inputs share: the Broken property.
// A broken property throws Broken, which ends a fuzz run as a crash and fails
// a test.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace fuzzcheck {

struct Broken : std::logic_error {
  using std::logic_error::logic_error;
};

inline void require(bool ok, const std::string& what) {
  if (!ok) throw Broken(what);
}

// Reads the fuzz input a byte at a time; zeros once it is used up.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return next_ >= size_; }
  std::uint8_t take() { return empty() ? 0 : data_[next_++]; }
  std::size_t left() const { return empty() ? 0 : size_ - next_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t next_ = 0;
};

}  // namespace fuzzcheck
