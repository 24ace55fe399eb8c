// The index program's texts read from files: cipher files checked, plain texts, word lists.
#include "seeker/engine/text_files.h"

#include "core/alphabet.h"
#include "devices/device_error.h"
#include "devices/disk.h"
#include "seeker/engine/diskfile.h"

namespace seeker {

// Reads texts by passing blocks to a checker or reader. A ciphertext is gone through twice, first
// to check it whole and then to take its first item; the other texts are read in one go, and
// finish gives the result.
std::string readCiphertext(dev::Disk& disk, std::string_view name) {
  CipherFileCheck check;
  disk.readBlocks(name, [&](std::string_view block) { check.read(block); });
  if (!check.passes()) throw check.finding();
  try {
    disk.openForInput(name);
    std::string text = disk.readItem();
    disk.closeAll();
    return core::caseFold(text);
  } catch (const dev::DeviceError&) {
    // Closes the disk's files before the error goes on to the caller.
    disk.closeAll();
    throw;
  }
}

PlainText readPlainText(const std::filesystem::path& path) {
  PlainTextReader reader;
  dev::readHostFileBlocks(path, [&](std::string_view block) { reader.read(block); });
  return reader.finish();
}

WordList readWordList(const std::filesystem::path& path, WordRules rules) {
  WordListReader reader(rules);
  dev::readHostFileBlocks(path, [&](std::string_view block) { reader.read(block); });
  // Also ends a last line that has no line end, so its word is not lost.
  return reader.finish();
}

}  // namespace seeker
