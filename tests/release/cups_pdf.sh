#!/usr/bin/env bash
# Printing as the README says, on a real CUPS PDF queue: CADENTLP reads the
# sample SONNETC out in skips 2 to 10 through `lp` with the README's
# 80-column settings, on A4 and on Letter paper; each PDF cups-pdf writes
# (into ~/PDF) has every line inside half-inch margins, and lines of 40
# words, the 40 letters and blanks of a whole 80-column row that did not
# wrap.  Lines, words and their boxes come from pdftotext -bbox-layout.
# Needs the queue PDF (see the README's Printing), tmux and poppler-utils;
# says so and passes where one is missing.
# Usage: cups_pdf.sh [BUILD]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
fail() { echo "cups pdf: $*" >&2; exit 1; }
skip() { echo "cups pdf: skipped, $*"; exit 0; }

for tool in lp:cups-client pdftotext:poppler-utils pdfinfo:poppler-utils tmux:tmux; do
  command -v "${tool%%:*}" >/dev/null || skip "${tool%%:*} is missing (sudo apt-get install ${tool#*:})"
done
lpstat -p PDF >/dev/null 2>&1 || skip "there is no CUPS queue PDF"
# The README's setting, as it stands there.
settings=$(sed -n "s/^.*CADENTLP_PRINTER='|lp -d PDF \(-o cpi=[^']*\)'.*$/\1/p" README.md | head -n 1)
[[ $settings == *page-left=36* ]] || fail "no 80-column PDF setting with margins in the README"
make BUILD="$build" >/dev/null
program=$(cd "$build" && pwd)/cadentlp

work=$(mktemp -d)
. tests/release/pane.sh
# One tmux server for each paper: a new session on the name of a server just
# killed can reach it while it is going ("server exited unexpectedly").
servers=()
trap 'pane_kill "${servers[@]}"; rm -rf "$work"' EXIT
cp samples/* "$work/"
margin=36

wait_for() { pane_wait "$server" lp "$1" 300; }
keys() { tmux -L "$server" send-keys -t lp "$@"; }

for media in A4 Letter; do
  server="cadent-cups-$$-$media"
  servers+=("$server")
  before=$(ls -t ~/PDF/*.pdf 2>/dev/null | head -n 1 || true)
  tmux -L "$server" -f /dev/null new-session -d -s lp -x 80 -y 25 \
    "cd '$work' && CADENTLP_PRINTER='|lp -d PDF $settings -o media=$media' '$program'; echo EXIT:\$?; sleep 600"
  wait_for 'This is CADENTLP.EXE' && keys Enter
  wait_for 'Hit a key to continue or Escape to exit' && keys Enter
  wait_for 'To read a disk file, enter D' && keys D Enter
  wait_for 'Enter name of file to read' && keys SONNETC Enter
  wait_for 'To reverse ciphertext enter D' && keys Enter
  wait_for '488 letters.' && keys Enter
  wait_for 'Plaintext, +4 is:' && keys Enter
  wait_for 'To read continuously from 2 to 10 skips, enter C' && keys C
  for _ in $(seq 1 100); do
    tmux -L "$server" capture-pane -p -t lp | grep -qF 'To quit enter X' && break
    keys k
    sleep 0.1
  done
  wait_for 'To quit enter X' && keys BSpace X Enter
  wait_for 'Are you sure?' && keys Enter
  wait_for 'EXIT:0'
  pane_kill "$server"

  # The job's PDF, once the queue has done with it.
  pdf=
  for _ in $(seq 1 300); do
    pdf=$(ls -t ~/PDF/*.pdf 2>/dev/null | head -n 1 || true)
    [[ -n $pdf && $pdf != "$before" && -z $(lpstat -o PDF) ]] && pdfinfo "$pdf" >/dev/null 2>&1 && break
    pdf=
    sleep 0.1
  done
  [[ -n $pdf ]] || fail "$media: no PDF in ~/PDF"
  size=$(pdfinfo "$pdf" 2>/dev/null | sed -n 's/^Page size: *\([0-9.]*\) x \([0-9.]*\) pts.*/\1 \2/p')
  case $media:$size in A4:"595 842" | Letter:"612 792") ;; *) fail "$media: page size $size" ;; esac
  # The glyph boxes of a line reach a little above its top.
  pdftotext -bbox-layout "$pdf" - 2>/dev/null | awk -v margin=$margin -v media=$media -v size="$size" '
    BEGIN { split(size, page, " ") }
    /<line / {
      split($0, a, "\"")
      if (a[2] < margin - 1 || a[6] > page[1] - margin + 1 || a[4] < margin - 4 || a[8] > page[2] - margin + 4)
        out = out sprintf(" (%s,%s)-(%s,%s)", a[2], a[4], a[6], a[8])
      lines++
      words = 0
    }
    /<word / { words++ }
    /<\/line>/ { if (words > most) most = words }
    END {
      printf "cups pdf: %s: %d lines, at most %d words a line\n", media, lines, most
      if (out != "") { print "cups pdf: " media ": lines outside the margins:" out > "/dev/stderr"; exit 1 }
      if (most != 40) { print "cups pdf: " media ": no whole 80-column row" > "/dev/stderr"; exit 1 }
    }' || fail "$media: $pdf"
done
