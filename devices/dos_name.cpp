// The DOS name rules: typed names folded to capitals and cut to 8.3, or error 64.
#include "devices/dos_name.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "devices/device_error.h"

namespace dev {

namespace {

bool refused(unsigned char c) {
  if (c < 32 || c == 127) return true;
  // The file system's refused characters, the separators and the wildcards.
  return std::strchr("\"+,:;<=>[]|/\\*?", c) != nullptr;
}

std::string trimTrailingBlanks(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

std::string toCapitals(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && toCapitals(a) == toCapitals(b);
}

DosName parseDosName(std::string_view typed) {
  for (unsigned char c : typed)
    if (refused(c)) throw DeviceError(err::BadFileName);
  std::string name = toCapitals(typed);
  DosName result;
  const auto dot = name.find('.');
  if (dot == std::string::npos) {
    // Past the 8th character the name goes on as the extension.
    result.base = name.substr(0, 8);
    // LONGFILENAME gives LONGFILE.NAM, and the last E is dropped.
    if (name.size() > 8) result.extension = name.substr(8, 3);
  } else {
    if (name.find('.', dot + 1) != std::string::npos) throw DeviceError(err::BadFileName);
    result.base = name.substr(0, dot);
    // With a dot typed, a long base is an error rather than cut, while a long extension is cut:
    // a.html gives A.HTM.
    if (result.base.size() > 8) throw DeviceError(err::BadFileName);
    result.extension = name.substr(dot + 1, 3);
  }
  result.base = trimTrailingBlanks(result.base);
  result.extension = trimTrailingBlanks(result.extension);
  // Tested after the trimming, so that a name of blanks alone is refused as well as .TXT.
  if (result.base.empty()) throw DeviceError(err::BadFileName);
  return result;
}

std::optional<std::string> listableName(std::string_view hostName) {
  // Longer names are left out rather than cut, since parseDosName would split them and findEntry
  // would not match.
  if (hostName.empty() || hostName.size() > 8) return std::nullopt;
  if (hostName.find('.') != std::string_view::npos) return std::nullopt;
  for (unsigned char c : hostName)
    if (refused(c)) return std::nullopt;
  std::string caps = toCapitals(hostName);
  if (caps.back() == ' ') return std::nullopt;  // would not be found by that name
  return caps;
}

std::optional<std::string> findEntry(int dirFd, const std::string& name) {
  // closedir closes the descriptor given to fdopendir, so the scan runs on a duplicate and the
  // caller keeps dirFd.
  const int fd = fcntl(dirFd, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) throw DeviceError(err::DeviceIO);
  DIR* dir = fdopendir(fd);
  if (dir == nullptr) {
    ::close(fd);
    throw DeviceError(err::DeviceIO);
  }
  // A duplicate shares its read position with dirFd, so an earlier scan can leave it at the end;
  // without the rewind, the second findEntry in Disk::rename would miss entries.
  rewinddir(dir);
  std::optional<std::string> found;
  while (const dirent* entry = readdir(dir)) {
    const std::string_view entryName = entry->d_name;
    if (!sameIgnoringCase(entryName, name)) continue;
    if (entryName == name) {
      found = std::string(entryName);
      break;
    }
    // Among names that differ only in case the lowest in byte order wins, whatever order readdir
    // gives: for NOTES, Notes is chosen over notes.
    if (!found || entryName < *found) found = std::string(entryName);
  }
  closedir(dir);
  return found;
}

}  // namespace dev
