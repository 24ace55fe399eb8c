// The index program's cipher file: its ciphertext, its plaintext and what keeps it unread.
#include "seeker/engine/diskfile.h"

#include <algorithm>
#include <array>

#include "core/alphabet.h"
#include "core/quoted.h"
#include "devices/device_error.h"
#include "devices/disk.h"

namespace seeker {

namespace {

// Checks a file's bytes for characters outside the alphabet, decodes ciphertext to plaintext and
// words the refusals. A check is fed blocks in file order through read, and its state carries
// over, so a block may end anywhere, even between CR and LF. Line ends are held back until a later
// byte shows whether they close the file; finding settles those still held.
constexpr unsigned char kCtrlZ = 26;

bool inAlphabet(unsigned char c) {
  return core::kAlphabet.find(core::caseFold(static_cast<char>(c))) != std::string_view::npos;
}

// A character as a C programmer writes it between single quotes, escaped as outside text
// is for a terminal: 'J', ' ', '"', '\r', '\033', '\xe9'.
std::string escaped(unsigned char c) {
  // A bare quote would end the literal early, so it gets its backslash here.
  if (c == '\'') return "'\\''";
  return "'" + core::quotedForTerminal(std::string(1, static_cast<char>(c))) + "'";
}

}  // namespace

// Only the first call sets the position and character, so calls must come in file order.
void CipherFileCheck::outside(std::uint64_t at, unsigned char c, std::uint64_t count) {
  if (found_.outside == 0) {
    found_.first = at;
    found_.character = c;
  }
  found_.outside += count;
}

void CipherFileCheck::read(std::string_view bytes) {
  for (char b : bytes) {
    if (ended_) return;
    const auto c = static_cast<unsigned char>(b);
    // Counted before the byte is judged, so positions start at 1.
    ++at_;
    if (c == kCtrlZ) {
      ended_ = true;
    } else if (c == '\r' || c == '\n') {
      if (lineEnd_ == 0) {
        lineEndAt_ = at_;
        lineEndFirst_ = c;
      }
      // The last two line-end bytes are kept so that finding can tell a closing CR LF from two
      // separate line ends.
      lineEndBeforeLast_ = lineEndLast_;
      lineEndLast_ = c;
      ++lineEnd_;
    } else {
      // Line ends with something after them are no closing line end.
      if (lineEnd_ > 0) outside(lineEndAt_, lineEndFirst_, lineEnd_);
      lineEnd_ = 0;
      if (!inAlphabet(c)) outside(at_, c);
    }
  }
}

// Works on a copy, so it may be asked between blocks without disturbing the check. For a letter
// followed by CR LF CR LF, four bytes are held, two close the file, and two are reported as
// outside, the first at byte 2.
NotACipherFile CipherFileCheck::finding() const {
  // Of the line ends after the last letter, the last (CR LF, LF or CR) closes the file.
  const std::uint64_t closing =
      lineEnd_ >= 2 && lineEndBeforeLast_ == '\r' && lineEndLast_ == '\n' ? 2 : 1;
  if (lineEnd_ <= closing) return found_;
  CipherFileCheck last = *this;
  last.outside(lineEndAt_, lineEndFirst_, lineEnd_ - closing);
  return last.found_;
}

// An empty file passes, since nothing in it is outside.
bool CipherFileCheck::passes() const { return finding().outside == 0; }

void turnToPlaintext(std::string& ciphertext, bool reversed) {
  // Built on the first call and shared by later ones, so a long text costs one lookup a character.
  static const auto decoded = [] {
    std::array<char, 256> table{};
    for (std::size_t c = 0; c < table.size(); ++c)
      table[c] = core::decodeCharacter(static_cast<char>(c));
    return table;
  }();
  if (reversed) std::reverse(ciphertext.begin(), ciphertext.end());
  // The cast keeps bytes above 127 from becoming a negative index where char is signed.
  for (char& c : ciphertext) c = decoded[static_cast<unsigned char>(c)];
}

std::string plaintextOf(std::string_view ciphertext, bool reversed) {
  std::string text(ciphertext);
  turnToPlaintext(text, reversed);
  return text;
}

std::string unreadableDiskfile(std::string_view name, const dev::DeviceError& e) {
  const std::string reason =
      e.number() == dev::err::OutOfStringSpace
          ? "it holds more than " + std::to_string(core::kMaxTextLength) + " letters"
          : dev::errorText(e.number());
  return "Diskfile " + std::string(name) + " cannot be read: " + reason + ".";
}

std::string unreadableText(std::string_view name, const dev::DeviceError& e) {
  return "Text " + std::string(name) + " cannot be read: " + dev::errorText(e.number()) + ".";
}

// Meant for a finding with at least one character outside; with exactly one, the wording turns
// singular and "the first" is dropped.
std::string notACipherFile(std::string_view name, const NotACipherFile& finding) {
  const bool one = finding.outside == 1;
  return "Diskfile " + std::string(name) +
         " is not a cipher file: " + std::to_string(finding.outside) +
         (one ? " character in it is" : " characters in it are") + " outside the alphabet, " +
         (one ? "" : "the first ") + "at byte " + std::to_string(finding.first) + " (" +
         escaped(finding.character) +
         "). Make a cipher file of it with CADENT's text converter, or index it as a plain "
         "text with seeker --text.";
}

std::string unreadableWordList(std::string_view name, const dev::DeviceError& e) {
  return "Word list " + std::string(name) + " cannot be read: " + dev::errorText(e.number()) + ".";
}

}  // namespace seeker
