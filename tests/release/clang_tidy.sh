#!/usr/bin/env bash
# clang-tidy over the programs' sources with the checks of .clang-tidy: a build folder of its
# own is configured without precompiled headers (clang cannot read gcc's), and any warning
# fails the check.  Skipped, and said, where clang-tidy is not installed.
set -euo pipefail
cd "$(dirname "$0")/../.."
tidy=$(command -v run-clang-tidy || command -v run-clang-tidy-14 || true)
if [[ -z $tidy ]] || ! command -v clang-tidy >/dev/null; then
  echo "clang-tidy: skipped (install it with: sudo apt-get install clang-tidy)" >&2
  exit 0
fi
build=${TIDY_BUILD:-build-tidy}
cmake -S . -B "$build" -G Ninja -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DCADENT_TESTS=OFF -DCADENT_BENCHMARKS=OFF >/dev/null
log="$build/clang-tidy.log"
sources="$(pwd)/(core|os|console|terminal|runner|devices|convert|screens|cadent|printer|seeker|main)/"
if ! "$tidy" -p "$build" -j "$(nproc)" -quiet "$sources" >"$log" 2>&1 ||
    grep -q -E '(warning|error):' "$log"; then
  grep -E '(warning|error):' "$log" | sed 's/\x1b\[[0-9;]*m//g' | sort -u >&2
  echo "clang-tidy: the warnings above (the whole run in $log)" >&2
  exit 1
fi
echo "clang-tidy: clean"
