#!/usr/bin/env bash
# Each entry point, on a machine that lacks what it needs, says so before it
# configures or builds anything, and names the Debian package to install.
# Commands are hidden from PATH (a folder of links to everything else on
# it); the ncurses headers, as root where mount namespaces can be made, by
# an empty file mounted over curses.h for that one run, and the JSON headers
# by an empty folder mounted over theirs.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "missing packages: $*" >&2; exit 1; }

git clone -q "$top" "$work/clone"
make=$(command -v make)

# Links to every command on PATH, made once; path_without prints a copy of
# that folder without the commands in $1 (blank-separated).
mkdir "$work/bin"
IFS=: read -ra dirs <<<"$PATH"
for dir in "${dirs[@]}"; do
  for file in "$dir"/*; do
    [[ -x $file && ! -e $work/bin/${file##*/} ]] && ln -s "$file" "$work/bin/${file##*/}"
  done
done
path_without() {
  local bin="$work/bin-${1// /-}" name
  rm -rf "$bin"
  cp -a "$work/bin" "$bin"
  for name in $1; do rm -f "$bin/$name"; done
  echo "$bin"
}

# $1 the goal ("" for plain make), $2 the commands hidden, $3 the message;
# the rest, a command that runs make ("$@" then make and its arguments).
expect() {
  local goal=$1 hidden=$2 message=$3 out status=0
  shift 3
  rm -rf "$work/clone/build" "$work/clone/run"
  out=$(cd "$work/clone" && env PATH="$(path_without "$hidden")" "$@" "$make" $goal 2>&1) ||
    status=$?
  # Without a command hidden, a header is: the one the message names.
  local header=${message#*: }
  local what="make${goal:+ $goal} without ${hidden:-${header%% is missing*}}"
  ((status != 0)) || fail "$what passed"
  grep -qxF "$message" <<<"$out" || { echo "$out" >&2; fail "$what: no \"$message\""; }
  [[ ! -e $work/clone/build ]] || fail "$what configured before it checked"
  echo "missing packages: $what: $message"
}

expect "" ninja "make: ninja is missing; install it with: sudo apt-get install ninja-build"
expect "" g++ "make: g++ is missing; install it with: sudo apt-get install g++"
expect run "cmake ninja" \
  "make run: cmake, ninja are missing; install them with: sudo apt-get install cmake ninja-build"
expect test tmux "make test: tmux is missing; install it with: sudo apt-get install tmux"
expect test man "make test: man is missing; install it with: sudo apt-get install man-db"
expect bench cmake "make bench: cmake is missing; install it with: sudo apt-get install cmake"
expect deb dpkg-shlibdeps \
  "make deb: dpkg-shlibdeps is missing; install it with: sudo apt-get install dpkg-dev"
expect deb file "make deb: file is missing; install it with: sudo apt-get install file"
expect install ninja "make install: ninja is missing; install it with: sudo apt-get install ninja-build"

if [[ $(id -u) -eq 0 ]] && unshare -m true 2>/dev/null; then
  : >"$work/empty.h"
  expect "" "" "make: curses.h (the ncurses headers) is missing; install it with: sudo apt-get install libncurses-dev" \
    unshare -m sh -c 'mount --bind "$0" /usr/include/curses.h && exec "$@"' "$work/empty.h"
  expect "" "" "make: nlohmann/json.hpp (JSON for Modern C++) is missing; install it with: sudo apt-get install nlohmann-json3-dev" \
    unshare -m sh -c 'mount -t tmpfs none /usr/include/nlohmann && exec "$@"' sh
else
  echo "missing packages: the ncurses and JSON headers not hidden (needs root and mount namespaces)"
fi
