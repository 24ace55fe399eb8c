#!/usr/bin/env bash
# A fresh clone of the committed tree, as a newcomer gets it:
# - `make run` builds the three programs and nothing else (no test or
#   benchmark binary in build/), quietly: one line says what it builds and
#   about how long that takes, the build's own lines go to build/build.log;
#   then it starts CADENT: with standard input not a terminal it refuses at
#   once (status 2); in a terminal it shows the title screen;
# - every entry point takes BUILD absolute as well as relative;
# - a build that fails shows its lines;
# - without GoogleTest and Google Benchmark (their packages hidden from
#   CMake), `make run` still builds and starts the program (the break ends
#   `make run`, `make run-lp` and `make run-seeker` with status 130 and no
#   word of make's), and `make test` and `make bench` say what to install.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
. "$top/tests/release/pane.sh"
# One tmux server for each run: a new session on the name of a server just
# killed can reach it while it is going ("server exited unexpectedly").
servers=()
trap 'pane_kill "${servers[@]}"; rm -rf "$work"' EXIT
fail() { echo "fresh clone: $*" >&2; exit 1; }

git clone -q "$top" "$work/clone"
cd "$work/clone"

# Waits up to 120 s for a text in the tmux pane.
wait_for() { pane_wait "$server" run "$1"; }

status=0
make run </dev/null >"$work/run.log" 2>&1 || status=$?
grep -q 'CADENT: standard input is not a terminal' "$work/run.log" || { cat "$work/run.log" >&2; fail "make run did not start CADENT"; }
# The one line before the program's own: what is built, how long, where its lines are.
first=$(head -n 1 "$work/run.log")
[[ $first =~ ^"make run: building cadent, cadentlp and seeker in build, the first time: about "[0-9]+" s on "[0-9]+" cores (the build's lines: build/build.log)"$ ]] ||
  { cat "$work/run.log" >&2; fail "make run did not say what it builds"; }
# Then straight to the program: no line of CMake's ("-- ...") or Ninja's ("[n/m] ...").
[[ $(sed -n 2p "$work/run.log") == "cd run && $PWD/build/cadent" ]] &&
  ! grep -qE '^(-- |\[[0-9]+/[0-9]+\] )' "$work/run.log" ||
  { cat "$work/run.log" >&2; fail "make run showed the build's lines"; }
grep -q 'Linking CXX executable cadent' build/build.log || fail "build/build.log holds no build"
make run </dev/null >"$work/run.log" 2>&1 || true
[[ $(head -n 1 "$work/run.log") == "cd run && $PWD/build/cadent" ]] ||
  { cat "$work/run.log" >&2; fail "make run said it builds when nothing had changed"; }
for program in cadent cadentlp seeker; do
  [[ -x build/$program ]] || fail "make run did not build $program"
done
for extra in unit_tests e2e_tests benchmarks terminal_demo; do
  [[ ! -e build/$extra ]] || fail "make run built $extra, which it does not run"
done
[[ -f run/HIDDEN && -f run/SONNET18 ]] || fail "make run did not copy the samples into run/"
echo "fresh clone: make run built only the programs, quietly, and started CADENT"

# BUILD absolute, or relative in another spelling: the programs start in
# ./run, make install installs from that folder, make bench runs there.
for build in "$PWD/build" ./build; do
  for target in run:CADENT run-lp:CADENTLP run-seeker:SEEKER; do
    out=$(make "${target%:*}" BUILD="$build" </dev/null 2>&1) && fail "make ${target%:*} BUILD=$build passed"
    grep -qxF "${target#*:}: standard input is not a terminal" <<<"$out" ||
      { echo "$out" >&2; fail "make ${target%:*} BUILD=$build did not start ${target#*:}"; }
  done
done
make install BUILD="$PWD/build" DESTDIR="$work/staging" PREFIX=/usr >/dev/null
[[ -x $work/staging/usr/bin/seeker ]] || fail "make install BUILD=$PWD/build installed no seeker"
# Every entry point's recipe, as make would run it, reaches an absolute
# build folder as it is given (a folder in front of it, "../" or "./", made
# it relative).
for goal in all run run-lp run-seeker test bench fuzz install deb; do
  if make -n "$goal" BUILD=/nowhere/build FUZZ_BUILD=/nowhere/fuzz 2>&1 |
    grep -E '[[:alnum:]_./-]/nowhere/(build|fuzz)'; then
    fail "make $goal takes an absolute BUILD as relative"
  fi
done
echo "fresh clone: every entry point takes BUILD absolute or relative"

# Only the run dependencies: the test and benchmark libraries hidden.  The
# break under `make run`, `make run-lp` and `make run-seeker` ends with the
# program's status, 130, and its own message, without make's "Error 130".
hidden='-DCADENT_WERROR=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=TRUE -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=TRUE'
for target in run:CADENT run-lp:CADENTLP run-seeker:SEEKER; do
  server="cadent-fresh-$$-${target%:*}"
  servers+=("$server")
  tmux -L "$server" -f /dev/null new-session -d -s run -x 80 -y 25 \
    "make ${target%:*} BUILD=build-bare CMAKE_FLAGS='$hidden' >/dev/null 2>'$work/run.err'; echo EXIT:\$?; sleep 600"
  if [[ ${target#*:} == SEEKER ]]; then wait_for 'Enter name of file'; else wait_for "This is ${target#*:}.EXE"; fi
  tmux -L "$server" send-keys -t run C-c
  wait_for 'EXIT:'
  tmux -L "$server" capture-pane -p -t run | grep -q '^EXIT:130$' || fail "make ${target%:*}: the break did not give status 130"
  grep -qxF "Break: ${target#*:} stopped." "$work/run.err" && ! grep -q '^make' "$work/run.err" ||
    { cat "$work/run.err" >&2; fail "make ${target%:*}: not the break's message alone on standard error"; }
  pane_kill "$server"
done
for extra in unit_tests e2e_tests benchmarks; do
  [[ ! -e build-bare/$extra ]] || fail "build-bare has $extra without its library"
done
out=$(make test BUILD=build-bare CMAKE_FLAGS="$hidden" 2>&1) && fail "make test passed without GoogleTest"
grep -q 'GoogleTest is missing; install it with: sudo apt-get install libgtest-dev' <<<"$out" || { echo "$out" >&2; fail "make test did not say what to install"; }
out=$(make bench BUILD=build-bare CMAKE_FLAGS="$hidden" 2>&1) && fail "make bench passed without Google Benchmark"
grep -q 'Google Benchmark is missing; install it with: sudo apt-get install libbenchmark-dev' <<<"$out" || { echo "$out" >&2; fail "make bench did not say what to install"; }
echo "fresh clone: without the test libraries make run starts CADENT; make test and make bench say what to install"

make bench BUILD="$PWD/build" BENCH_FLAGS=--benchmark_list_tests=true >"$work/bench.log" 2>&1 ||
  { cat "$work/bench.log" >&2; fail "make bench BUILD=$PWD/build failed"; }
# The benchmarks' names, after make's line that runs them.
listed=$(sed -n "\#^$PWD/build/benchmarks #,\$p" "$work/bench.log" | tail -n +2 | grep -c . || true)
((listed > 0)) || { cat "$work/bench.log" >&2; fail "make bench BUILD=$PWD/build listed no benchmark"; }
echo "fresh clone: make bench BUILD=$PWD/build runs the benchmarks"

# A build that fails shows its lines, and make run ends there.
echo '#error a build that fails' >>main/cadent.cpp
status=0
make run </dev/null >"$work/run.log" 2>&1 || status=$?
((status != 0)) || fail "make run passed a build that fails"
grep -q 'error a build that fails' "$work/run.log" && grep -q 'the build failed; its lines are above' "$work/run.log" &&
  ! grep -q 'standard input is not a terminal' "$work/run.log" ||
  { cat "$work/run.log" >&2; fail "make run did not show the failed build's lines"; }
git checkout -q main/cadent.cpp
echo "fresh clone: a build that fails shows its lines"
