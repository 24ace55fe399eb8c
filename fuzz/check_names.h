/*
 * Tests the name parser and the listing's names against rules worked out from the typed text
 * alone. checkNames passes the whole input and then its lines to checkName, which parses the name
 * and first tests what must be refused. A name that was taken is then compared with the typed text
 * in capitals, parsed a second time, and matched with its listed form if it has one.
 */
#pragma once
// The name rules: a typed name folded to capitals and cut to 8.3, or error 64.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "devices/device_error.h"
#include "devices/disk.h"
#include "devices/dos_name.h"
#include "fuzz/check.h"

namespace fuzzcheck {

inline bool refusedInName(unsigned char c) {
  return c < 32 || c == 127 || std::strchr("\"+,:;<=>[]|/\\*?", c) != nullptr;
}

inline bool validPart(const std::string& s, std::size_t most) {
  // An empty part passes, as an extension may be empty; the base is tested for that by the caller.
  if (s.size() > most || (!s.empty() && s.back() == ' ')) return false;
  for (unsigned char c : s)
    if (refusedInName(c) || c == '.' || (c >= 'a' && c <= 'z')) return false;
  return true;
}

inline void checkName(std::string_view typed) {
  std::optional<dev::DosName> name;
  try {
    name = dev::parseDosName(typed);
  } catch (const dev::DeviceError& e) {
    require(e.number() == dev::err::BadFileName, "name: an error other than 64");
  }
  bool anyRefused = false;
  for (unsigned char c : typed) anyRefused = anyRefused || refusedInName(c);
  const std::size_t dot = typed.find('.');
  if (anyRefused) require(!name, "name: a refused character was taken");
  // The dot's index is the number of characters before it, so ABCDEFGH.TXT, with its dot at 8, is
  // not covered here.
  if (dot != std::string_view::npos && dot > 8) require(!name, "name: more than 8 before the dot");
  if (dot != std::string_view::npos && typed.find('.', dot + 1) != std::string_view::npos)
    require(!name, "name: two dots were taken");
  if (typed.find_first_not_of(". ") == std::string_view::npos)
    require(!name, "name: only dots and blanks were taken");
  if (!name) return;

  require(!name->base.empty() && validPart(name->base, 8), "name: base not 1 to 8 valid capitals");
  require(validPart(name->extension, 3), "name: extension not 0 to 3 valid capitals");
  const std::string caps = dev::toCapitals(typed);
  // rfind with position 0 looks only at the start, so this is a starts-with test.
  require(caps.rfind(name->base, 0) == 0, "name: the base is not the start of the typed name");
  if (dot == std::string_view::npos && typed.size() <= 8)
    require(name->extension.empty(), "name: a short name without a dot got an extension");
  // LONGFILENAME leaves NAM as characters 9 to 11. A prefix of them is enough, since validPart
  // allows no blank at the end of the extension.
  if (dot == std::string_view::npos && typed.size() > 8)
    require(caps.substr(8, 3).rfind(name->extension, 0) == 0,
            "name: the extension is not characters 9 to 11");
  if (dot != std::string_view::npos)
    require(caps.substr(dot + 1, 3).rfind(name->extension, 0) == 0,
            "name: the extension is not the first 3 after the dot");

  // This stands outside the try block, so an error on the folded name is not taken for a refusal
  // but leaves checkName.
  const dev::DosName again = dev::parseDosName(name->full());
  require(again.base == name->base && again.extension == name->extension,
          "name: the folded name does not read back as itself");

  if (auto listed = dev::listableName(typed)) {
    require(*listed == name->base && name->extension.empty(),
            "name: a listed entry is not the name it would be opened by");
    require(dev::sameIgnoringCase(typed, *listed),
            "name: listed entry does not match ignoring case");
  }
}

inline void checkNames(const std::uint8_t* data, std::size_t size) {
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  checkName(all);
  // Also each line on its own, so that short names are met often.
  std::size_t start = 0;
  while (start < all.size()) {
    std::size_t end = all.find('\n', start);
    if (end == std::string_view::npos) end = all.size();
    // Skips the one case where the line is the whole input, which was checked above.
    if (start != 0 || end != all.size()) checkName(all.substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace fuzzcheck
