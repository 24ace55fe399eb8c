#!/usr/bin/env bash
# The house rules that `make lint` (and so `make format-check`) checks, seen
# to refuse what they are for, in a clone of the committed tree: an include
# that climbs out of its folder, and a commit subject of 73 characters
# (72 pass).  The clone's tree as committed passes.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "house rules: $*" >&2; exit 1; }

git clone -q "$top" "$work/clone"
cd "$work/clone"
git config user.name "House rules check"
git config user.email "house-rules@example.org"

make -s lint >/dev/null 2>&1 || { make lint >&2 || true; fail "the committed tree breaks a house rule"; }

# $1 what is refused, $2 the text make lint must say.
refused() {
  local out
  out=$(make -s lint 2>&1) && fail "make lint passed $1"
  grep -qF "$2" <<<"$out" || { echo "$out" >&2; fail "make lint did not name $1"; }
  echo "house rules: make lint refuses $1"
}

printf '// A file that breaks the layer rule by a path.\n#include "../console/program_args.h"\n' >core/climbing.h
git add core/climbing.h
refused 'an include that climbs out of its folder' 'core/climbing.h:2:#include "../console/program_args.h"'
git rm -q --cached core/climbing.h
rm core/climbing.h

subject72="A subject of exactly seventy-two characters: $(printf '%027d' 0)"
subject73="${subject72}y"
((${#subject72} == 72 && ${#subject73} == 73)) || fail "the subjects are not 72 and 73 characters"
git commit -q --allow-empty -m "$subject73"
refused 'a subject of 73 characters' "has a subject of 73 characters: $subject73"
git commit -q --amend --allow-empty -m "$subject72"
make -s lint >/dev/null 2>&1 || { make lint >&2 || true; fail "make lint refused a subject of 72 characters"; }
echo "house rules: make lint passes a subject of 72 characters"
