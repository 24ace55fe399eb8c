#pragma once
// The item reader, the one way text is read from a file.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace dev {

// Raw bytes of a file, one at a time.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual int get() = 0;  // 0 to 255, or -1 at the end
};

// Bytes held in memory (for tests and for text already read).
class StringSource final : public ByteSource {
 public:
  explicit StringSource(std::string bytes) : bytes_(std::move(bytes)) {}
  int get() override;

 private:
  std::string bytes_;
  std::size_t next_ = 0;
};

// Bytes of an open file descriptor, read in blocks; a read failure is
// DeviceError 57.  Does not own the descriptor.
class FdSource final : public ByteSource {
 public:
  explicit FdSource(int fd) : fd_(fd) {}
  int get() override;

 private:
  int fd_;
  std::string block_;
  std::size_t next_ = 0;
  bool ended_ = false;
};

inline constexpr std::size_t kLongestItem = 32767;  // the space for strings

// The item rules.  NUL bytes are invisible; a Ctrl-Z ends the file.
//  - Blanks before an item are skipped; nothing else left: error 62.
//  - A quoted item runs to the next double quote or the end; after the
//    closing quote blanks are skipped and a comma or a CR (with its LF) is
//    taken.
//  - Otherwise the item runs to a comma or a CR (with its LF) or the end; a
//    lone LF is dropped, and so is a CR just after such an LF; trailing
//    blanks are removed.  A comma straight away gives an empty item.
//  - An item longer than 32767 characters is error 14.
class ItemReader {
 public:
  explicit ItemReader(std::unique_ptr<ByteSource> source) : source_(std::move(source)) {}
  std::string readItem();
  // True when the next read meets the end (or a Ctrl-Z) before any other
  // character.
  bool atEnd() { return peek() < 0; }

 private:
  int peek();
  void take() { ahead_ = kNothing; }
  std::string readQuoted();
  std::string readPlain();

  static constexpr int kNothing = -2;
  std::unique_ptr<ByteSource> source_;
  int ahead_ = kNothing;
  bool ended_ = false;
};

}  // namespace dev
