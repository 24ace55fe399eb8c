#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "devices/disk.h"

namespace dev {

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
