/*
 * Reads cipher texts and word lists from disk, decodes the former, and words the complaints when
 * reading fails. A cipher text goes through the Disk and is case-folded, then plaintextOf()
 * decodes it; word lists are read as raw bytes through POSIX descriptors. Failures on both ways
 * are thrown as DeviceError, whose number the two message functions turn into a sentence.
 */
#include "seeker/diskfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/alphabet.h"
#include "core/series.h"
#include "devices/device_error.h"
#include "devices/disk.h"
#include "devices/dos_name.h"

namespace seeker {

namespace {

// Closes a descriptor on every way out.
struct Descriptor {
  int fd;
  ~Descriptor() {
    // A failed open leaves a negative descriptor, which must not be closed.
    if (fd >= 0) ::close(fd);
  }
};

[[noreturn]] void failOpening(int error) {
  if (error == ENOENT) throw dev::DeviceError(dev::err::FileNotFound);
  if (error == ENOTDIR) throw dev::DeviceError(dev::err::PathNotFound);
  if (error == EACCES || error == EPERM || error == ELOOP || error == EISDIR)
    throw dev::DeviceError(dev::err::PathFileAccess);
  throw dev::DeviceError(dev::err::DeviceIO);
}

std::string readAll(int fd) {
  struct stat st{};
  // Checks the descriptor already open, so the file tested is the one read. Folders, pipes and
  // devices are refused.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) throw dev::DeviceError(dev::err::PathFileAccess);
  std::string bytes;
  char block[65536];
  for (;;) {
    const ssize_t n = ::read(fd, block, sizeof block);
    // A signal that interrupts the read before any byte arrives is no failure; the read is tried
    // again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw dev::DeviceError(dev::err::DeviceIO);
    if (n == 0) return bytes;
    bytes.append(block, static_cast<std::size_t>(n));
  }
}

}  // namespace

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
  // Reversal comes before decoding and works on a copy, so the caller's text stays as it was.
  std::string text = reversed ? core::reverseText(ciphertext) : std::string(ciphertext);
  core::decodeText(text);
  return text;
}

std::string unreadableDiskfile(std::string_view name, const dev::DeviceError& e) {
  const std::string reason = e.number() == dev::err::OutOfStringSpace
                                 ? "it holds more than " + std::to_string(core::kMaxTextLength) + " letters"
                                 : dev::errorText(e.number());
  return "Diskfile " + std::string(name) + " cannot be read: " + reason + ".";
}

std::string readWordListFile(const dev::Disk& disk, std::string_view name) {
  const dev::DosName dosName = dev::parseDosName(name);
  const Descriptor folder{::open(disk.folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (folder.fd < 0) throw dev::DeviceError(dev::err::PathNotFound);
  const auto entry = dev::findEntry(folder.fd, dosName.full());
  if (!entry) throw dev::DeviceError(dev::err::FileNotFound);
  // Opened relative to the folder searched, so both steps use the same folder even if its path
  // changes meanwhile. A symbolic link fails with ELOOP, reported as an access error.
  const Descriptor file{::openat(folder.fd, entry->c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK)};
  if (file.fd < 0) failOpening(errno);
  return readAll(file.fd);
}

std::string readWordListPath(const std::filesystem::path& path) {
  // Unlike readWordListFile(), this follows symbolic links. O_NONBLOCK keeps the opening of a pipe
  // without a writer from waiting; readAll() then refuses it.
  const Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
  if (file.fd < 0) failOpening(errno);
  return readAll(file.fd);
}

std::string unreadableWordList(std::string_view name, const dev::DeviceError& e) {
  return "Word list " + std::string(name) + " cannot be read: " + dev::errorText(e.number()) + ".";
}

}  // namespace seeker
