// The item reader, the one way text is read from a file.
#include "devices/item_reader.h"

#include <unistd.h>

#include <cerrno>

#include "devices/device_error.h"

namespace dev {

namespace {
constexpr int kCtrlZ = 26;
constexpr std::size_t kBlock = 65536;

// Only checks, and must run before the append: 32766 characters plus 1 pass, 32767 plus 1 throw.
void grow(std::string& item, std::size_t by) {
  if (item.size() + by > kLongestItem) throw DeviceError(err::OutOfStringSpace);
}
}  // namespace

int StringSource::get() {
  if (next_ >= bytes_.size()) return -1;
  // Unsigned, so that byte 255 is not mistaken for the -1 of the end.
  return static_cast<unsigned char>(bytes_[next_++]);
}

int FdSource::get() {
  if (next_ >= block_.size()) {
    if (ended_) return -1;
    block_.resize(kBlock);
    ssize_t n;
    do {
      n = ::read(fd_, block_.data(), block_.size());
    } while (n < 0 && errno == EINTR);
    if (n < 0) throw DeviceError(err::DeviceIO);
    block_.resize(static_cast<std::size_t>(n));
    next_ = 0;
    if (n == 0) {
      ended_ = true;
      return -1;
    }
  }
  return static_cast<unsigned char>(block_[next_++]);
}

int ItemReader::peek() {
  // The byte stays in ahead_ until take() clears it, so repeated peeks read nothing more. Once
  // ended_ is set the source is not asked again, and bytes after a Ctrl-Z are not delivered.
  if (ahead_ != kNothing) return ahead_;
  int c = -1;
  while (!ended_) {
    c = source_->get();
    if (c == 0) continue;  // NUL bytes are dropped
    if (c < 0 || c == kCtrlZ) {
      ended_ = true;
      c = -1;
    }
    break;
  }
  ahead_ = ended_ ? -1 : c;
  return ahead_;
}

std::string ItemReader::readItem() {
  while (peek() == ' ') take();
  if (peek() < 0) throw DeviceError(err::InputPastEnd);
  if (peek() == '"') {
    take();
    return readQuoted();
  }
  return readPlain();
}

std::string ItemReader::readQuoted() {
  std::string item;
  for (int c = peek(); c >= 0; c = peek()) {
    take();
    if (c == '"') {
      while (peek() == ' ') take();
      if (peek() == ',') {
        take();
      } else if (peek() == '\r') {
        take();
        if (peek() == '\n') take();
      }
      // Anything else after the closing quote is left for the next item: "A"B gives A, then B.
      break;
    }
    grow(item, 1);
    item.push_back(static_cast<char>(c));
  }
  return item;
}

std::string ItemReader::readPlain() {
  std::string item;
  std::size_t blanks = 0;  // held back until something else follows them
  bool afterLoneLf = false;
  for (int c = peek(); c >= 0; c = peek()) {
    take();
    if (c == ',') break;
    if (c == '\r') {
      // LF then CR counts as no line end here: A, LF, CR, B reads as AB.
      if (afterLoneLf) {
        afterLoneLf = false;
        continue;
      }
      if (peek() == '\n') take();
      break;
    }
    if (c == '\n') {
      afterLoneLf = true;
      continue;
    }
    afterLoneLf = false;
    if (c == ' ') {
      ++blanks;
      continue;
    }
    // Blanks enter the item only with the character after them, so trailing ones drop out; for A,
    // two blanks, B the check at B is for 3 more.
    grow(item, blanks + 1);
    item.append(blanks, ' ');
    blanks = 0;
    item.push_back(static_cast<char>(c));
  }
  return item;
}

}  // namespace dev
