#pragma once
// The DOS name rules: typed names folded to capitals and cut to 8.3, or error 64.
#include <optional>
#include <string>
#include <string_view>

namespace dev {

// The name rules: a typed name folded to capitals, the 9th-character
// extension, the refused characters.  Throws DeviceError 64 for a bad name.
struct DosName {
  std::string base;       // 1 to 8 characters, capitals
  std::string extension;  // 0 to 3 characters, capitals
  std::string full() const { return extension.empty() ? base : base + "." + extension; }
};
DosName parseDosName(std::string_view typed);

// Capitals of a-z; every other byte unchanged.
std::string toCapitals(std::string_view text);
bool sameIgnoringCase(std::string_view a, std::string_view b);

// A host directory entry that the listing shows: no dot, 1 to 8 characters,
// a valid name.  Gives its name in capitals.
std::optional<std::string> listableName(std::string_view hostName);

// The entry of the open directory `dirFd` that a name (already in capitals)
// means: an entry equal to it ignoring case, the exact capitals preferred.
std::optional<std::string> findEntry(int dirFd, const std::string& name);

}  // namespace dev
