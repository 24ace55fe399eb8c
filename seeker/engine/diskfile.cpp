// The index program's cipher file: its ciphertext, its plaintext and what keeps it unread.
#include "seeker/engine/diskfile.h"

#include "core/alphabet.h"
#include "core/series.h"
#include "devices/device_error.h"
#include "devices/disk.h"

namespace seeker {

std::string readCiphertext(dev::Disk& disk, std::string_view name) {
  try {
    disk.openForInput(name);
    std::string text = disk.readItem();
    disk.closeAll();
    return core::caseFold(text);
  } catch (const dev::DeviceError&) {
    disk.closeAll();
    throw;
  }
}

std::string plaintextOf(std::string_view ciphertext, bool reversed) {
  std::string text = reversed ? core::reverseText(ciphertext) : std::string(ciphertext);
  core::decodeText(text);
  return text;
}

std::string unreadableDiskfile(std::string_view name, const dev::DeviceError& e) {
  const std::string reason =
      e.number() == dev::err::OutOfStringSpace
          ? "it holds more than " + std::to_string(core::kMaxTextLength) + " letters"
          : dev::errorText(e.number());
  return "Diskfile " + std::string(name) + " cannot be read: " + reason + ".";
}

std::string unreadableWordList(std::string_view name, const dev::DeviceError& e) {
  return "Word list " + std::string(name) + " cannot be read: " + dev::errorText(e.number()) + ".";
}

}  // namespace seeker
