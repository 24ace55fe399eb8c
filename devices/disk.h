#pragma once
// The DOS-style disk: the current directory, one open file, the numbered errors.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace con {
class Console;
}

namespace dev {

// The DOS-style disk: the current directory (or a given folder, for tests)
// and nothing else.  One file is open at a time, file number 1.  Every
// failure is a DeviceError carrying its number.
class Disk {
 public:
  explicit Disk(std::filesystem::path folder = ".");
  ~Disk();
  Disk(const Disk&) = delete;
  Disk& operator=(const Disk&) = delete;

  const std::filesystem::path& folder() const { return folder_; }

  void openForOutput(std::string_view name);  // creates, or empties
  void openForInput(std::string_view name);   // 53 when missing
  void write(std::string_view text);          // exactly the bytes
  void writeLine(std::string_view text);      // the bytes, then CR LF
  std::string readItem();                     // the item rules
  bool endOfFile();                           // next read meets the end or Ctrl-Z
  void close();                               // close file 1 (no Ctrl-Z)
  void closeAll();
  bool isOpen() const;

  // The listing for the pattern "????????" on the console, with the
  // directory line and the free space; 53 when no name matches.
  void list(con::Console& console);

  // What the listing shows, apart from the console.
  struct Entry {
    std::string name;  // capitals, no extension
    bool directory = false;
    bool operator==(const Entry&) const = default;
  };
  std::vector<Entry> listedEntries() const;  // sorted
  std::string directoryLine() const;         // the folder's absolute path
  std::uintmax_t freeBytes() const;          // free for the user

  void remove(std::string_view name);
  void rename(std::string_view oldName, std::string_view newName);

  // A file's bytes, named by the same rules, a block at a time, each handed
  // to `take` as it is read: for a caller that reads it other than by items
  // (a word list, one word a line whatever the line ends).  Uses no file
  // number.  `check` (when given) is called between blocks; what it throws
  // ends the read.
  void readBlocks(std::string_view name, const std::function<void(std::string_view)>& take,
                  const std::function<void()>& check = {}) const;

 private:
  struct OpenFile;
  std::filesystem::path folder_;
  std::unique_ptr<OpenFile> file_;
};

// A file named by a host path, as a command line gives it, a block at a
// time, each handed to `take` as it is read (links followed; a pipe such as
// /dev/stdin or <(...) is read to its end, never waiting for a writer to
// come; a terminal or a device is refused), with the disk's error numbers.
// `check` (when given) is called between blocks and, while a pipe has
// nothing to read yet, every 50 ms; what it throws ends the read, so that a
// wait on a pipe can be left.
void readHostFileBlocks(const std::filesystem::path& path,
                        const std::function<void(std::string_view)>& take,
                        const std::function<void()>& check = {});

}  // namespace dev
