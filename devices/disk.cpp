// The DOS-style disk: the current directory, one open file, the numbered errors.
#include "devices/disk.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <random>

#include "devices/device_error.h"
#include "devices/dos_name.h"
#include "devices/item_reader.h"

namespace dev {

namespace {

// Host errors as the numbered errors of the file services.
int numberFor(int error, int otherwise = err::DeviceIO) {
  switch (error) {
    case ENOENT:
      return err::FileNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ELOOP:
    case EBUSY:
    case ETXTBSY:
      return err::PathFileAccess;
    case ENOTDIR:
      return err::PathNotFound;
    case EXDEV:
      return err::RenameAcrossDisks;
    case ENOSPC:
    case EDQUOT:
      return err::DiskFull;
    case EEXIST:
    case ENOTEMPTY:
      return err::FileAlreadyExists;
    case ENOMEM:
      return err::OutOfMemory;
    default:
      return otherwise;
  }
}

[[noreturn]] void fail(int error, int otherwise = err::DeviceIO) {
  throw DeviceError(numberFor(error, otherwise));
}

// Sole owner of a descriptor, with -1 meaning none. Declaring the moves rules out copies, so no
// two objects close the same number.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() { reset(); }
  Fd(Fd&& other) noexcept : fd_(other.release()) {}
  Fd& operator=(Fd&& other) noexcept {
    if (this != &other) {
      reset();
      fd_ = other.release();
    }
    return *this;
  }
  int get() const { return fd_; }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  void reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

Fd openFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    // A missing folder is a bad path; numberFor would turn ENOENT into FileNotFound, which is
    // meant for the file itself.
    if (errno == ENOENT || errno == ENOTDIR) throw DeviceError(err::PathNotFound);
    fail(errno);
  }
  return Fd(fd);
}

// What kind of entry a name is, without following a link.
enum class Kind { Missing, File, Directory, Other };
Kind kindOf(int dirFd, const std::string& name) {
  struct stat st = {};
  if (fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return Kind::Missing;
    fail(errno);
  }
  if (S_ISREG(st.st_mode)) return Kind::File;
  if (S_ISDIR(st.st_mode)) return Kind::Directory;
  return Kind::Other;
}

// write may take only part of the bytes, so the rest is offered again: of 10 bytes with 4 taken,
// the last 6 go next.
void writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// For A.TXT this gives .~A.TXT. and 16 hex digits, with a NUL in the 17th place. Such a name has
// at least two dots, so parseDosName refuses it when typed and listableName keeps it out of the
// listing.
std::string tempNameFor(const std::string& target) {
  static std::mt19937_64 random{std::random_device{}()};
  char suffix[17];
  std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random()));
  return ".~" + target + "." + suffix;
}

}  // namespace

// File 1.  Output goes to a hidden file beside the target, which takes the
// target's name only when the file is closed without error: a write that
// fails midway leaves the old content as it was.
struct Disk::OpenFile {
  bool output = false;
  std::string name;  // the host name of the file meant
  // Held open so that the temporary file, the final rename and any clean-up act in the same
  // directory, even if its path is renamed meanwhile.
  Fd folder;
  Fd fd;
  std::string temp;                    // output
  std::optional<ino_t> placeholder;    // output: the empty new file made at opening
  std::unique_ptr<ItemReader> reader;  // input

  // Drops an unfinished output file; the target keeps what it held, and a
  // file that did not exist before is not left behind empty, as if written.
  void abandon() {
    fd.reset();
    if (output && !temp.empty()) unlinkat(folder.get(), temp.c_str(), 0);
    temp.clear();
    if (placeholder) {
      struct stat st = {};
      // Only the file made at opening goes: the inode must match and the file must still be empty,
      // so one with another inode or with content stays.
      if (fstatat(folder.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
          st.st_ino == *placeholder && S_ISREG(st.st_mode) && st.st_size == 0)
        unlinkat(folder.get(), name.c_str(), 0);
      placeholder.reset();
    }
  }

  // The bytes are synced and the descriptor is closed, both with errors checked, before the rename
  // lets the new content replace the old. On a throw temp and placeholder are still set, so
  // close() can call abandon().
  void commit() {
    if (!output) {
      fd.reset();
      return;
    }
    if (fsync(fd.get()) != 0 && errno != EINVAL) fail(errno);
    // release() gives up the number first, so a failed close is not repeated by reset() in
    // abandon().
    if (::close(fd.release()) != 0) fail(errno);
    if (renameat(folder.get(), temp.c_str(), folder.get(), name.c_str()) != 0) fail(errno);
    temp.clear();
    placeholder.reset();
  }
};

Disk::Disk(std::filesystem::path folder) : folder_(std::move(folder)) {}

Disk::~Disk() {
  // A destructor must not let the error out. Callers that need to know whether the output was kept
  // call close() themselves.
  try {
    close();
  } catch (const DeviceError&) {
  }
}

bool Disk::isOpen() const { return file_ != nullptr; }

void Disk::openForOutput(std::string_view typed) {
  if (file_) throw DeviceError(err::FileAlreadyOpen);
  const DosName name = parseDosName(typed);
  auto file = std::make_unique<OpenFile>();
  file->output = true;
  file->folder = openFolder(folder_);
  const int dir = file->folder.get();
  const auto existing = findEntry(dir, name.full());
  file->name = existing.value_or(name.full());
  mode_t mode = 0666;
  if (existing) {
    if (kindOf(dir, *existing) != Kind::File) throw DeviceError(err::PathFileAccess);
    struct stat st = {};
    if (fstatat(dir, existing->c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) fail(errno);
    mode = st.st_mode & 07777;
    // The rename in commit() needs write permission on the folder, not on the file, so a read-only
    // file would be replaced without this test.
    if (faccessat(dir, existing->c_str(), W_OK, AT_EACCESS) != 0) fail(errno);
  } else {
    // A new file exists, empty, from the moment it is opened.
    const int fd = openat(dir, file->name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) fail(errno);
    struct stat st = {};
    if (fstat(fd, &st) == 0) file->placeholder = st.st_ino;
    ::close(fd);
  }
  // O_EXCL refuses a name already taken, and another random one is then tried. The tenth EEXIST in
  // a row, at attempt 9, gives up; any other error does so at once.
  for (int attempt = 0; file->fd.get() < 0; ++attempt) {
    file->temp = tempNameFor(file->name);
    const int fd = openat(dir, file->temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0) {
      file->fd = Fd(fd);
    } else if (errno != EEXIST || attempt > 8) {
      // Saved because the system calls in abandon() may change errno.
      const int error = errno;
      // The name was not created here, so abandon() must not unlink it; it still removes a
      // placeholder.
      file->temp.clear();
      file->abandon();
      fail(error);
    }
  }
  // The umask may have cleared bits of mode in openat; this sets the old file's exact permissions.
  if (existing) fchmod(file->fd.get(), mode);
  file_ = std::move(file);
}

namespace {

// An existing plain file of the folder, the one the typed name means; never
// through a link, never blocking on a FIFO.  Its host name goes to `hostName`.
Fd openExistingFile(int dir, std::string_view typed, std::string& hostName) {
  const DosName name = parseDosName(typed);
  const auto existing = findEntry(dir, name.full());
  if (!existing) throw DeviceError(err::FileNotFound);
  if (kindOf(dir, *existing) != Kind::File) throw DeviceError(err::PathFileAccess);
  hostName = *existing;
  // The entry may change between kindOf and this call: O_NOFOLLOW then refuses a link, and
  // O_NONBLOCK keeps a FIFO without a writer from stalling the open.
  Fd fd(openat(dir, existing->c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) fail(errno);
  struct stat st = {};
  if (fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) throw DeviceError(err::PathFileAccess);
  fcntl(fd.get(), F_SETFL, fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// How long a read waits on a pipe that has nothing yet before the check is called again.
constexpr int kWaitMilliseconds = 50;

// The bytes to the end, a block at a time, the check called between blocks and, while a
// pipe has nothing to read, every kWaitMilliseconds; without a check such a read waits as
// long as the pipe does.  `fd` may be non-blocking.
void readToTheEnd(int fd, const std::function<void(std::string_view)>& take,
                  const std::function<void()>& check) {
  char block[65536];
  for (;;) {
    const ssize_t n = ::read(fd, block, sizeof block);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
      if (errno != EINTR) {
        pollfd ready{fd, POLLIN, 0};
        ::poll(&ready, 1, check ? kWaitMilliseconds : -1);
      }
      if (check) check();
      continue;
    }
    if (n < 0) fail(errno);
    if (n == 0) return;
    take(std::string_view(block, static_cast<std::size_t>(n)));
    if (check) check();
  }
}

}  // namespace

void Disk::openForInput(std::string_view typed) {
  if (file_) throw DeviceError(err::FileAlreadyOpen);
  auto file = std::make_unique<OpenFile>();
  file->folder = openFolder(folder_);
  file->fd = openExistingFile(file->folder.get(), typed, file->name);
  // The source only borrows the descriptor, so file->fd must stay open as long as the reader is
  // used; both live in the same OpenFile.
  file->reader = std::make_unique<ItemReader>(std::make_unique<FdSource>(file->fd.get()));
  file_ = std::move(file);
}

void Disk::readBlocks(std::string_view typed, const std::function<void(std::string_view)>& take,
                      const std::function<void()>& check) const {
  const Fd folder = openFolder(folder_);
  std::string hostName;
  const Fd fd = openExistingFile(folder.get(), typed, hostName);
  readToTheEnd(fd.get(), take, check);
}

void readHostFileBlocks(const std::filesystem::path& path,
                        const std::function<void(std::string_view)>& take,
                        const std::function<void()>& check) {
  // Opened without waiting for a FIFO's writer, and read without blocking, so that the
  // check goes on while a pipe has nothing yet; read as a pipe is, to its end.  A named
  // FIFO that nothing writes reads as empty.
  const Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) fail(errno);
  struct stat st = {};
  if (fstat(fd.get(), &st) != 0 || !(S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode)))
    throw DeviceError(err::PathFileAccess);
  readToTheEnd(fd.get(), take, check);
}

void Disk::write(std::string_view text) {
  if (!file_ || !file_->output) throw DeviceError(err::BadFileMode);
  try {
    writeAll(file_->fd.get(), text);
  } catch (const DeviceError&) {
    file_->abandon();
    file_.reset();
    throw;
  }
}

void Disk::writeLine(std::string_view text) {
  std::string line(text);
  line += "\r\n";
  write(line);
}

std::string Disk::readItem() {
  if (!file_ || file_->output) throw DeviceError(err::BadFileMode);
  return file_->reader->readItem();
}

bool Disk::endOfFile() {
  if (!file_ || file_->output) throw DeviceError(err::BadFileMode);
  return file_->reader->atEnd();
}

void Disk::close() {
  if (!file_) return;
  // Taken out first, so the disk is closed whether or not commit() succeeds, and a second close()
  // or the destructor finds nothing to do.
  std::unique_ptr<OpenFile> file = std::move(file_);
  try {
    file->commit();
  } catch (const DeviceError&) {
    file->abandon();
    throw;
  }
}

void Disk::closeAll() { close(); }

void Disk::remove(std::string_view typed) {
  const DosName name = parseDosName(typed);
  const Fd folder = openFolder(folder_);
  const auto existing = findEntry(folder.get(), name.full());
  if (!existing) throw DeviceError(err::FileNotFound);
  if (file_ && file_->name == *existing) throw DeviceError(err::FileAlreadyOpen);
  if (kindOf(folder.get(), *existing) == Kind::Directory) throw DeviceError(err::PathFileAccess);
  if (unlinkat(folder.get(), existing->c_str(), 0) != 0) fail(errno);
}

void Disk::rename(std::string_view oldTyped, std::string_view newTyped) {
  const DosName oldName = parseDosName(oldTyped);
  const DosName newName = parseDosName(newTyped);
  const Fd folder = openFolder(folder_);
  const int dir = folder.get();
  const auto existing = findEntry(dir, oldName.full());
  if (!existing) throw DeviceError(err::FileNotFound);
  if (file_ && file_->name == *existing) throw DeviceError(err::FileAlreadyOpen);
  // findEntry ignores case, which the exact-name test of the rename below may not. So a.txt cannot
  // be renamed to A.TXT: it finds itself and counts as existing.
  if (findEntry(dir, newName.full())) throw DeviceError(err::FileAlreadyExists);
  const std::string target = newName.full();
  // Never over an existing name, even one that appears meanwhile.
  if (renameat2(dir, existing->c_str(), dir, target.c_str(), RENAME_NOREPLACE) == 0) return;
  if (errno != EINVAL && errno != ENOSYS) fail(errno, err::IllegalFunctionCall);
  // A file system without the no-replace rename: a new link cannot replace.
  if (kindOf(dir, *existing) == Kind::Directory) {
    // A directory cannot be hard-linked, hence a plain rename, which itself fails when the target
    // is a file or a directory with entries in it.
    if (renameat(dir, existing->c_str(), dir, target.c_str()) != 0)
      fail(errno, err::IllegalFunctionCall);
    return;
  }
  // Link first, unlink after: the content has a name at every moment, and linkat fails with EEXIST
  // if the target has appeared.
  if (linkat(dir, existing->c_str(), dir, target.c_str(), 0) != 0)
    fail(errno, err::IllegalFunctionCall);
  if (unlinkat(dir, existing->c_str(), 0) != 0) fail(errno, err::IllegalFunctionCall);
}

std::vector<Disk::Entry> Disk::listedEntries() const {
  const Fd folder = openFolder(folder_);
  // fdopendir takes over the descriptor it gets and closedir closes it; the duplicate leaves
  // folder usable for kindOf and closed just once.
  const int fd = fcntl(folder.get(), F_DUPFD_CLOEXEC, 0);
  if (fd < 0) fail(errno);
  DIR* dir = fdopendir(fd);
  if (dir == nullptr) {
    ::close(fd);
    fail(errno);
  }
  std::vector<Entry> entries;
  while (const dirent* entry = readdir(dir)) {
    const auto name = listableName(entry->d_name);
    if (!name) continue;
    const Kind kind = kindOf(folder.get(), entry->d_name);
    if (kind == Kind::File || kind == Kind::Directory)
      entries.push_back({*name, kind == Kind::Directory});
  }
  closedir(dir);
  // unique only drops neighbours, so the sort must come first: host files notes and NOTES both
  // list as NOTES and become one entry.
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.name < b.name; });
  entries.erase(std::unique(entries.begin(), entries.end(),
                            [](const Entry& a, const Entry& b) { return a.name == b.name; }),
                entries.end());
  return entries;
}

std::string Disk::directoryLine() const {
  std::error_code ec;
  // The path is tidied as text, without resolving links. A folder of . under /data gives /data/,
  // whose last slash is cut below; a bare / stays.
  std::string path = std::filesystem::absolute(folder_, ec).lexically_normal().string();
  if (ec) throw DeviceError(err::PathNotFound);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::uintmax_t Disk::freeBytes() const {
  const Fd folder = openFolder(folder_);
  struct statvfs vfs = {};
  if (fstatvfs(folder.get(), &vfs) != 0) fail(errno);
  // f_bavail counts blocks open to ordinary users, in units of f_frsize: 1000 blocks of 4096 bytes
  // give 4096000. The cast comes first to widen the product.
  return static_cast<std::uintmax_t>(vfs.f_bavail) * vfs.f_frsize;
}

}  // namespace dev
