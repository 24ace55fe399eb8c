# Entry points: make, make run, make run-lp, make run-seeker, make test,
# make bench, make fuzz, make install, make deb.
BUILD ?= build
# Absolute from here on, given absolute or relative: recipes that change
# folder (make run works in ./run) find the build folder all the same.
# Messages name it as it was given.
BUILD_NAME := $(BUILD)
override BUILD := $(abspath $(BUILD))
BUILD_TYPE ?= RelWithDebInfo
CMAKE_FLAGS ?= -DCADENT_WERROR=ON
JOBS ?= $(shell nproc)
PROGRAMS = cadent cadentlp seeker

.PHONY: all run run-lp run-seeker test bench clean packages configure format format-check lint

# The three programs and nothing else: running them needs no test library.
all: configure
	cmake --build $(BUILD) --target $(PROGRAMS) -j $(JOBS)

# What the entry points need, checked before anything is configured or built:
# every missing command (and the ncurses headers, curses.h, and the JSON
# library's, nlohmann/json.hpp) is named with the Debian package that brings it.  NEEDS_<goal> adds a goal's own needs.
NEEDS = cmake:cmake ninja:ninja-build $(firstword $(CXX)):g++ curses.h:libncurses-dev \
  nlohmann/json.hpp:nlohmann-json3-dev
NEEDS_test = tmux:tmux man:man-db python3:python3
NEEDS_deb = dpkg-shlibdeps:dpkg-dev file:file
define need-packages
@names=; packages=; \
for pair in $(1); do \
  name=$${pair%%:*}; \
  case $$name in \
    curses.h) command -v $(firstword $(CXX)) >/dev/null 2>&1 || continue; \
      printf '#include <curses.h>\n#ifndef NCURSES_VERSION\n#error\n#endif\n' | \
        $(CXX) -E -x c++ - >/dev/null 2>&1 && continue; name="curses.h (the ncurses headers)";; \
    nlohmann/json.hpp) command -v $(firstword $(CXX)) >/dev/null 2>&1 || continue; \
      printf '#include <nlohmann/json.hpp>\n' | $(CXX) -E -x c++ - >/dev/null 2>&1 && continue; \
      name="nlohmann/json.hpp (JSON for Modern C++)";; \
    *) command -v $$name >/dev/null 2>&1 && continue;; \
  esac; \
  names="$${names:+$$names, }$$name"; packages="$$packages $${pair#*:}"; \
done; \
if [ -n "$$names" ]; then \
  case $$names in *,*) them="are missing; install them";; *) them="is missing; install it";; esac; \
  echo "make$(if $(MAKECMDGOALS), $(MAKECMDGOALS)): $$names $$them with: sudo apt-get install$$packages" >&2; \
  exit 1; \
fi
endef

packages:
	$(call need-packages,$(sort $(NEEDS) $(foreach goal,$(MAKECMDGOALS),$(NEEDS_$(goal)))))

CONFIGURE = test -f $(BUILD)/build.ninja || \
  cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS)
configure: packages
	@$(CONFIGURE)

# The run entry points build the programs quietly: one line says what is
# built and, the first time, about how long it takes (CMake's 2 s, then some
# 75 s of CPU time over the cores, 6 s at the least); CMake's and Ninja's
# lines go to $(BUILD)/build.log and are shown only when the build fails.
# A later build says so only when it takes more than a second: with the
# folders' globs checked on every build, Ninja cannot tell beforehand whether
# there is anything to do.  The build itself runs in the foreground, where
# the break reaches it; a timer in the background says the line unless the
# build is over first (or the recipe is gone).
define quiet-build
@timer=; \
if [ ! -f $(BUILD)/build.ninja ]; then \
  echo "make $@: building cadent, cadentlp and seeker in $(BUILD_NAME), the first time:" \
    "about $$((2 + (75 / $(JOBS) > 6 ? 75 / $(JOBS) : 6))) s on $(JOBS) cores" \
    "(the build's lines: $(BUILD_NAME)/build.log)"; \
else \
  { sleep 1; kill -0 $$$$ 2>/dev/null && echo "make $@: building the changed programs in" \
    "$(BUILD_NAME) (the build's lines: $(BUILD_NAME)/build.log)"; } & timer=$$!; \
fi; \
mkdir -p $(BUILD); \
{ $(CONFIGURE) && cmake --build $(BUILD) --target $(PROGRAMS) -j $(JOBS); } >$(BUILD)/build.log 2>&1; \
status=$$?; [ -z "$$timer" ] || kill $$timer 2>/dev/null; \
[ $$status = 0 ] || { cat $(BUILD)/build.log >&2; \
  echo "make $@: the build failed; its lines are above and in $(BUILD_NAME)/build.log" >&2; exit 1; }
endef

# The programs run in a working folder of their own, kept out of git; the samples
# are copied in when the folder is first made.
run/.made:
	@mkdir -p run
	@cp samples/* run/ 2>/dev/null || true
	@touch $@

# The run's status is the program's.  Make would report a failing recipe as
# "*** [...] Error 130" and end with status 2 of its own; a status above 128
# (130 after the break, 129 when the terminal went away) is passed on by
# ending make with that signal instead, and the recipe then ends quietly.
# Make waits for its recipe when the signal comes, so the recipe stays until
# make has taken the signal (its handler sets the signal back to the default,
# which /proc shows); gone sooner, make could find no recipe to wait for and
# stop with "wait: No child processes".  Make's own report stays for 1 (the
# fatal error report) and 2, and for a signal make does not take.
# $(call run-program,PROGRAM)
run-program = cd run && $(BUILD)/$(1) || { status=$$?; sig=$$((status - 128)); \
  caught() { mask=$$(sed -n 's/^SigCgt:[[:space:]]*[0-9a-f]*\([0-9a-f]\{8\}\)$$/\1/p' \
    /proc/$$PPID/status 2>/dev/null); [ -n "$$mask" ] && [ $$(((0x$$mask >> (sig - 1)) & 1)) = 1 ]; }; \
  if [ $$sig -gt 0 ] && [ $$sig -lt 32 ] && caught && kill -s $$(kill -l $$status) $$PPID; then \
    n=0; while caught && [ $$n -lt 500 ]; do sleep 0.01; n=$$((n + 1)); done; exit 0; fi; \
  exit $$status; }

run: PROGRAM = cadent
run-lp: PROGRAM = cadentlp
run-seeker: PROGRAM = seeker
run run-lp run-seeker: packages run/.made
	$(quiet-build)
	@echo "cd run && $(BUILD)/$(PROGRAM)"
	@$(call run-program,$(PROGRAM))

# The tests need GoogleTest and the benchmarks Google Benchmark.  A build
# folder configured without the library looks for it again before giving up:
# $(call need,CACHE_FLAG,what,package)
need = @grep -q '^$(1):INTERNAL=ON' $(BUILD)/CMakeCache.txt || cmake $(BUILD) >/dev/null; \
  grep -q '^$(1):INTERNAL=ON' $(BUILD)/CMakeCache.txt || { \
  echo "make $@: $(2) is missing; install it with: sudo apt-get install $(3)" >&2; exit 1; }

test: configure
	$(call need,CADENT_TESTS_BUILT,GoogleTest,libgtest-dev tmux man-db python3)
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# BENCH_FLAGS go to the benchmarks (e.g. --benchmark_filter=Seeker).
BENCH_FLAGS ?=
bench: configure
	$(call need,CADENT_BENCHMARKS_BUILT,Google Benchmark,libbenchmark-dev)
	cmake --build $(BUILD) --target benchmarks -j $(JOBS)
	$(BUILD)/benchmarks $(BENCH_FLAGS)

clean:
	rm -rf $(BUILD)

# The house style (.clang-format): `make format` applies it, `make format-check`
# (run by CI) fails on any file that strays from it, and on a breach of the
# rules that `make lint` checks (.ci/house_rules): an include that climbs out
# of its folder ("../"), a commit subject of more than 72 characters.
FORMATTED = $(shell git ls-files '*.cpp' '*.h')
format:
	clang-format -i $(FORMATTED)

lint:
	@.ci/house_rules

format-check: lint
	@command -v clang-format >/dev/null || { echo "make $@: clang-format is missing; install it with: sudo apt-get install clang-format" >&2; exit 1; }
	@clang-format --dry-run --Werror $(FORMATTED)

# ---------------------------------------------------------------------------
# Fuzzing: builds fuzz/fuzz_*.cpp with clang and libFuzzer in $(FUZZ_BUILD)
# and runs each target for FUZZ_TIME seconds from its seeds in
# fuzz/corpus/<target>/ (new inputs go to $(FUZZ_BUILD)/corpus/<target>/).
# A crash stops the run; its input is left as $(FUZZ_BUILD)/<target>-crash-*.
FUZZ_BUILD ?= build-fuzz
override FUZZ_BUILD := $(abspath $(FUZZ_BUILD))
FUZZ_TIME ?= 20
FUZZ_FLAGS ?=
FUZZ_TARGETS ?= $(sort $(basename $(notdir $(wildcard fuzz/fuzz_*.cpp))))

.PHONY: fuzz fuzz-build

fuzz-build:
	@command -v clang++ >/dev/null || { echo "fuzz: clang++ is missing (apt-get install clang libclang-rt-14-dev)" >&2; exit 1; }
	@test -f $(FUZZ_BUILD)/build.ninja || CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCADENT_FUZZ=ON
	cmake --build $(FUZZ_BUILD) --target fuzz_targets -j $(JOBS)

fuzz: fuzz-build
	@set -e; for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$t; \
	  extra=""; test -f fuzz/$$t.options && extra=$$(cat fuzz/$$t.options); \
	  printf '%-12s %s s ... ' $$t $(FUZZ_TIME); \
	  if $(FUZZ_BUILD)/$$t -max_total_time=$(FUZZ_TIME) -timeout=10 -rss_limit_mb=2048 \
	      -print_final_stats=1 -artifact_prefix=$(FUZZ_BUILD)/$$t- $$extra $(FUZZ_FLAGS) \
	      $(FUZZ_BUILD)/corpus/$$t fuzz/corpus/$$t >$(FUZZ_BUILD)/$$t.log 2>&1; then \
	    grep -h 'stat::number_of_executed_units' $(FUZZ_BUILD)/$$t.log | awk '{print "ok,", $$2, "runs"}'; \
	  else \
	    echo FAILED; tail -n 40 $(FUZZ_BUILD)/$$t.log; exit 1; \
	  fi; \
	done

# ---------------------------------------------------------------------------
# Installation: make install [PREFIX=/usr/local] [DESTDIR=/staging] installs
# the stripped programs, their manual pages and the samples; make deb builds
# the Debian package $(BUILD)/cadent_<version>_<arch>.deb.
PREFIX ?= /usr/local

.PHONY: install deb installable

installable: configure
	cmake --build $(BUILD) --target installable -j $(JOBS)

install: installable
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)" --strip

# lintian, where it is installed, checks the package at its pedantic level
# (the checks a distribution makes, hardening and stripping among them): the
# package is clean there, so any tag at all, pedantic and informational ones
# too, fails the build.  A tag that is truly wrong for this package goes into
# the package's lintian overrides (docs/debian/lintian-overrides), with the
# reason.
LINTIAN = lintian --pedantic --display-info --fail-on error,warning,info,pedantic
deb: installable
	cd $(BUILD) && cpack -G DEB
	@deb=$$(ls -t $(BUILD)/cadent_*.deb | head -n 1); \
	if command -v lintian >/dev/null; then \
	  echo "$(LINTIAN) $$deb"; $(LINTIAN) "$$deb"; \
	else \
	  echo "make deb: $$deb is not checked: lintian is missing (sudo apt-get install lintian)"; \
	fi
