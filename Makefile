# Entry points: make, make run, make run-lp, make test, make bench.
BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
CMAKE_FLAGS ?= -DCADENT_WERROR=ON
JOBS ?= $(shell nproc)
PROGRAMS = cadent cadentlp seeker

.PHONY: all run run-lp test bench clean configure format format-check

# The three programs and nothing else: running them needs no test library.
all: configure
	cmake --build $(BUILD) --target $(PROGRAMS) -j $(JOBS)

configure:
	@test -f $(BUILD)/build.ninja || cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS)

# The programs run in a working folder of their own, kept out of git; the samples
# are copied in when the folder is first made.
run/.made:
	mkdir -p run
	cp samples/* run/ 2>/dev/null || true
	touch $@

run: all run/.made
	cd run && ../$(BUILD)/cadent

run-lp: all run/.made
	cd run && ../$(BUILD)/cadentlp

# The tests need GoogleTest and the benchmarks Google Benchmark.  A build
# folder configured without the library looks for it again before giving up:
# $(call need,CACHE_FLAG,what,package)
need = @grep -q '^$(1):INTERNAL=ON' $(BUILD)/CMakeCache.txt || cmake $(BUILD) >/dev/null; \
  grep -q '^$(1):INTERNAL=ON' $(BUILD)/CMakeCache.txt || { \
  echo "make $@: $(2) is missing; install it with: sudo apt-get install $(3)" >&2; exit 1; }

test: configure
	$(call need,CADENT_TESTS_BUILT,GoogleTest,libgtest-dev tmux)
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: configure
	$(call need,CADENT_BENCHMARKS_BUILT,Google Benchmark,libbenchmark-dev)
	cmake --build $(BUILD) --target benchmarks -j $(JOBS)
	./$(BUILD)/benchmarks

clean:
	rm -rf $(BUILD)

# The house style (.clang-format): `make format` applies it, `make format-check`
# (run by CI) fails on any file that strays from it.
FORMATTED = $(shell git ls-files '*.cpp' '*.h')
format:
	clang-format -i $(FORMATTED)

format-check:
	@command -v clang-format >/dev/null || { echo "make $@: clang-format is missing; install it with: sudo apt-get install clang-format" >&2; exit 1; }
	@clang-format --dry-run --Werror $(FORMATTED)

# ---------------------------------------------------------------------------
# Fuzzing: builds fuzz/fuzz_*.cpp with clang and libFuzzer in $(FUZZ_BUILD)
# and runs each target for FUZZ_TIME seconds from its seeds in
# fuzz/corpus/<target>/ (new inputs go to $(FUZZ_BUILD)/corpus/<target>/).
# A crash stops the run; its input is left as $(FUZZ_BUILD)/<target>-crash-*.
FUZZ_BUILD ?= build-fuzz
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
	  if ./$(FUZZ_BUILD)/$$t -max_total_time=$(FUZZ_TIME) -timeout=10 -rss_limit_mb=2048 \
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

deb: installable
	@command -v dpkg-shlibdeps >/dev/null || { echo "make deb: dpkg-shlibdeps is missing; install it with: sudo apt-get install dpkg-dev file" >&2; exit 1; }
	cd $(BUILD) && cpack -G DEB
