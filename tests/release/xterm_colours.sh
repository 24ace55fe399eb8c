#!/usr/bin/env bash
# Yellow on brown in a real xterm: Debian's xterm under Xvfb, started as
# TERM=xterm (whose description names 8 colours), shows CADENT's speed
# question for the sample SONNETC; a screenshot gives the colours of that
# row as drawn, and their contrast (WCAG's ratio of relative luminances)
# must be at least 3:1.  Twice: as xterm comes, answering the colour
# question, and with its colour reports turned off, so that the program
# falls back to 8 colours.  Needs xvfb, xterm, xdotool and imagemagick;
# says so and passes where one is missing.
# Usage: xterm_colours.sh [BUILD]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
fail() { echo "xterm colours: $*" >&2; exit 1; }

for tool in Xvfb:xvfb xterm:xterm xdotool:xdotool import:imagemagick; do
  command -v "${tool%%:*}" >/dev/null || {
    echo "xterm colours: skipped, ${tool%%:*} is missing (sudo apt-get install ${tool#*:})"
    exit 0
  }
done
make BUILD="$build" >/dev/null
program=$(cd "$build" && pwd)/cadent

work=$(mktemp -d)
xvfb=
xterm_pid=
cleanup() {
  [[ -n $xterm_pid ]] && kill "$xterm_pid" 2>/dev/null || true
  [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cp samples/* "$work/"

# A display of our own: Xvfb picks a free number and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 1 100); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=:$(cat "$work/display")

# The window's pixels, as ImageMagick's import lists them ("x,y: (r,g,b)  #RRGGBB ...").
pixels() { import -window "$1" -depth 8 txt:-; }

# Each cell of the 80 x 25 screenshot: its most frequent colour is its
# background, the next its text.  The row of the speed question is the row
# above the status line where at least 75 cells share a background other
# than the screen's own;
# prints that row's text and background colours and their contrast.
measure() {
  pixels "$1" | awk -v width="$2" -v height="$3" '
    function linear(hex, i,   c) {
      c = index("0123456789ABCDEF", substr(hex, 2 + 2 * i, 1)) * 16 - 16
      c = (c + index("0123456789ABCDEF", substr(hex, 3 + 2 * i, 1)) - 1) / 255
      return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ^ 2.4
    }
    function luminance(hex) {
      return 0.2126 * linear(hex, 0) + 0.7152 * linear(hex, 1) + 0.0722 * linear(hex, 2)
    }
    NR > 1 {
      split($1, at, /[,:]/)
      cell = int(at[2] / (height / 25)) SUBSEP int(at[1] / (width / 80))
      count[cell SUBSEP toupper($3)]++
    }
    END {
      for (key in count) {
        split(key, k, SUBSEP); cell = k[1] SUBSEP k[2]
        if (count[key] > most[cell]) {
          next_[cell] = most[cell]; text[cell] = back[cell]
          most[cell] = count[key]; back[cell] = k[3]
        } else if (count[key] > next_[cell]) {
          next_[cell] = count[key]; text[cell] = k[3]
        }
      }
      for (cell in back) screen[back[cell]]++
      for (c in screen) if (screen[c] > screen[own]) own = c
      for (cell in back) {
        split(cell, k, SUBSEP)
        if (back[cell] != own && k[1] < 24) row[k[1] SUBSEP back[cell]]++
      }
      for (key in row) if (row[key] >= 75) { split(key, k, SUBSEP); question = k[1]; brown = k[2] }
      if (question == "") { print "none"; exit }
      for (cell in back) {
        split(cell, k, SUBSEP)
        if (k[1] == question && back[cell] == brown && text[cell] != "") ink[text[cell]] += next_[cell]
      }
      for (c in ink) if (ink[c] > ink[yellow]) yellow = c
      a = luminance(yellow); b = luminance(brown)
      if (a < b) { t = a; a = b; b = t }
      printf "row %d: %s on %s, contrast %.2f:1\n", question + 1, yellow, brown, (a + 0.05) / (b + 0.05)
    }'
}

check() {
  local label=$1 result=none window size
  shift
  xterm -tn xterm -b 0 -geometry 80x25 "$@" -e sh -c "cd '$work' && exec '$program'" &
  xterm_pid=$!
  window=$(xdotool search --sync --pid "$xterm_pid" | tail -1)
  xdotool windowfocus "$window" mousemove --window "$window" 40 40
  size=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
  # The title screen is up once white, xterm's own background, has gone.
  for _ in $(seq 1 100); do
    pixels "$window" | awk 'NR > 1 { all++; white += $3 == "#FFFFFF" } END { exit !(white < all / 2) }' &&
      break
    sleep 0.1
  done
  xdotool type --delay 20 q
  xdotool type --delay 20 D && xdotool key Return
  xdotool type --delay 20 SONNETC && xdotool key Return Return
  for _ in $(seq 1 100); do
    # shellcheck disable=SC2086
    result=$(measure "$window" $size)
    [[ $result != none ]] && break
    sleep 0.2
  done
  kill "$xterm_pid" 2>/dev/null || true
  wait "$xterm_pid" 2>/dev/null || true
  xterm_pid=
  [[ $result != none ]] || fail "$label: no speed question on the screen"
  echo "xterm colours: $label: speed question on $result"
  awk '{ split($NF, r, ":"); exit !(r[1] >= 3) }' <<<"$result" ||
    fail "$label: yellow on brown is below 3:1"
}

check "xterm answering the colour question"
check "xterm not answering it (8 colours)" -xrm '*allowColorOps: false'
