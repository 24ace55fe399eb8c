#pragma once
// What the curses terminal's files share: the curses header and a few constants of its own.
#include <poll.h>

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

#include <cstddef>

namespace con {

constexpr std::size_t kTypeAheadLimit = 65536;  // keys typed ahead that we hold ourselves
constexpr wint_t kSuspendKey = 26;              // Ctrl+Z
constexpr short kHangup = POLLHUP | POLLERR | POLLNVAL;

inline SCREEN* screenOf(void* p) { return static_cast<SCREEN*>(p); }

}  // namespace con
