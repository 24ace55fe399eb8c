#pragma once
// The item reader's checks: arbitrary bytes read item by item against the item rules.
// The bytes come from memory and from a file descriptor; the rules are stated
// once more, apart from the reader.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devices/device_error.h"
#include "devices/item_reader.h"
#include "fuzz/check.h"

namespace fuzzcheck {

// One read: an item, or the number of the error that ended the reading.
struct Read {
  std::string item;
  int error = 0;
  bool operator==(const Read&) const = default;
};

// The item rules over the whole text at once: NULs are invisible, a Ctrl-Z
// ends the file.
class ExpectedItems {
 public:
  explicit ExpectedItems(const std::string& bytes) {
    for (char c : bytes) {
      if (c == 26) break;
      if (c != 0) text_ += c;
    }
  }
  bool atEnd() const { return at_ >= text_.size(); }
  Read next() {
    const std::size_t n = text_.size();
    while (at_ < n && text_[at_] == ' ') ++at_;
    if (at_ >= n) return {"", dev::err::InputPastEnd};
    std::string item;
    if (text_[at_] == '"') {
      const std::size_t close = text_.find('"', at_ + 1);
      if (close == std::string::npos) {
        item = text_.substr(at_ + 1);
        at_ = n;
      } else {
        item = text_.substr(at_ + 1, close - at_ - 1);
        at_ = close + 1;
        while (at_ < n && text_[at_] == ' ') ++at_;
        if (at_ < n && text_[at_] == ',') {
          ++at_;
        } else if (at_ < n && text_[at_] == '\r') {
          ++at_;
          if (at_ < n && text_[at_] == '\n') ++at_;
        }
      }
    } else {
      bool afterLoneLf = false;
      while (at_ < n) {
        const char c = text_[at_++];
        if (c == ',') break;
        if (c == '\r' && afterLoneLf) {
          afterLoneLf = false;
          continue;
        }
        if (c == '\r') {
          if (at_ < n && text_[at_] == '\n') ++at_;
          break;
        }
        afterLoneLf = c == '\n';
        if (!afterLoneLf) item += c;
      }
      while (!item.empty() && item.back() == ' ') item.pop_back();
    }
    if (item.size() > dev::kLongestItem) return {"", dev::err::OutOfStringSpace};
    return {item, 0};
  }

 private:
  std::string text_;
  std::size_t at_ = 0;
};

inline std::vector<Read> readAll(dev::ItemReader& reader, std::size_t most) {
  std::vector<Read> reads;
  for (std::size_t i = 0; i <= most + 1; ++i) {
    try {
      reads.push_back({reader.readItem(), 0});
    } catch (const dev::DeviceError& e) {
      reads.push_back({"", e.number()});
      return reads;
    }
  }
  throw Broken("item reader: more items than bytes; a read took nothing");
}

// Bytes as the reader sees them: as given, or, after a leading 0xFE, pairs
// of (count, byte) each standing for count * 257 copies of the byte, so that
// short inputs reach long items and block boundaries.
inline std::string itemBytes(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || data[0] != 0xFE) return std::string(reinterpret_cast<const char*>(data), size);
  std::string bytes;
  for (std::size_t i = 1; i + 1 < size && bytes.size() < 70000; i += 2)
    bytes.append(static_cast<std::size_t>(data[i]) * 257, static_cast<char>(data[i + 1]));
  return bytes;
}

inline void checkItems(const std::uint8_t* data, std::size_t size) {
  const std::string bytes = itemBytes(data, size);

  std::vector<Read> expected;
  std::vector<bool> expectedEnd;
  {
    ExpectedItems items(bytes);
    for (;;) {
      expectedEnd.push_back(items.atEnd());
      expected.push_back(items.next());
      if (expected.back().error != 0) break;
    }
  }

  dev::ItemReader fromMemory(std::make_unique<dev::StringSource>(bytes));
  std::vector<Read> got;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    require(fromMemory.atEnd() == expectedEnd[i], "item reader: end-of-file test differs");
    try {
      got.push_back({fromMemory.readItem(), 0});
    } catch (const dev::DeviceError& e) {
      got.push_back({"", e.number()});
    }
    require(got.back() == expected[i],
            "item reader: read " + std::to_string(i + 1) + " differs from the item rules");
  }

  // The same bytes through a file: the blocks must not show.
  const int fd = memfd_create("items", 0);
  require(fd >= 0, "memfd_create failed");
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    require(n > 0, "write to memfd failed");
    written += static_cast<std::size_t>(n);
  }
  ::lseek(fd, 0, SEEK_SET);
  std::vector<Read> fromFile;
  {
    dev::ItemReader reader(std::make_unique<dev::FdSource>(fd));
    fromFile = readAll(reader, bytes.size());
  }
  ::close(fd);
  require(fromFile == expected,
          "item reader: a file gives other items than the same bytes in memory");
}

}  // namespace fuzzcheck
