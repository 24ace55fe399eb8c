# Entry points: make, make run, make run-lp, make test, make bench.
BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
CMAKE_FLAGS ?= -DCADENT_WERROR=ON
JOBS ?= $(shell nproc)

.PHONY: all run run-lp test bench clean configure

all: configure
	cmake --build $(BUILD) -j $(JOBS)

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

test: all
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: all
	./$(BUILD)/benchmarks

clean:
	rm -rf $(BUILD)
