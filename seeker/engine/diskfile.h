#pragma once
// The index program's cipher file: its ciphertext, its plaintext and what keeps it unread.
#include <cstdint>
#include <string>
#include <string_view>

namespace dev {
class DeviceError;
}  // namespace dev

namespace seeker {

// What makes a file no cipher file: the characters in it outside the alphabet.
struct NotACipherFile {
  std::uint64_t outside = 0;    // how many
  std::uint64_t first = 0;      // the first one's byte, from 1
  unsigned char character = 0;  // the first one
};

// Looks through a file's bytes, a block at a time, for what a cipher file never holds.  A
// cipher file holds letters of the alphabet, in capitals or in lower case (which the reader
// folds), and may end in one line end (CR LF as the converter writes it, or LF or CR); a
// Ctrl-Z ends the file, as it ends it for the item reader.  Every other byte, a blank, a
// comma, a double quote, a J, U, W, X or Z, a line end before the last letter, is outside.
class CipherFileCheck {
 public:
  void read(std::string_view bytes);
  // Nothing outside: a cipher file.
  bool passes() const;
  NotACipherFile finding() const;

 private:
  void outside(std::uint64_t at, unsigned char c, std::uint64_t count = 1);

  NotACipherFile found_;
  std::uint64_t at_ = 0;  // bytes read
  bool ended_ = false;
  // The line-end bytes read since the last letter: the closing line end, unless more
  // follows.
  std::uint64_t lineEnd_ = 0, lineEndAt_ = 0;
  unsigned char lineEndFirst_ = 0, lineEndBeforeLast_ = 0, lineEndLast_ = 0;
};

// The plaintext the readout gives for a ciphertext; with `reversed`, of the
// ciphertext read from its end, as CADENT's D reverses it.
std::string plaintextOf(std::string_view ciphertext, bool reversed);
// The same, made in place of the ciphertext, for a text too long to hold twice.
void turnToPlaintext(std::string& ciphertext, bool reversed);

// The refusals below name a file as they are given it: the command line gives its names
// quoted for a terminal (core/quoted.h), the screens theirs as typed on the console.

// "Diskfile NAME cannot be read: File not found."; a text too long for the
// programs says the limit.
std::string unreadableDiskfile(std::string_view name, const dev::DeviceError& e);

// "Text NAME cannot be read: File not found.", for a plain text.
std::string unreadableText(std::string_view name, const dev::DeviceError& e);

// "Diskfile NAME is not a cipher file: ...": how many characters are outside the alphabet,
// where the first stands, and the two ways on (the converter, or a plain text).
std::string notACipherFile(std::string_view name, const NotACipherFile& finding);

// "Word list NAME cannot be read: File not found."
std::string unreadableWordList(std::string_view name, const dev::DeviceError& e);

}  // namespace seeker
