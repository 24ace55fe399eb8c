#pragma once
// The index program's printf columns, into a string of any length.
#include <cstdio>
#include <string>

namespace seeker {

// printf's columns for the index lines, into a string of any length.
template <class... Values>
std::string formatted(const char* format, Values... values) {
  const int length = std::snprintf(nullptr, 0, format, values...);
  std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  std::snprintf(text.data(), text.size() + 1, format, values...);
  return text;
}

}  // namespace seeker
