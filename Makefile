# make run: installs what is missing, builds and starts the program.
# make test: the same set-up, then the whole test suite, headless, with its quality gates.
BUILD ?= build
JOBS ?= $(shell nproc)
# The builds and tests started from here are makes of their own: without this each would print
# every folder it enters and leaves, hundreds of lines that hide what matters.
MAKEFLAGS += --no-print-directory

.PHONY: all deps configure build run test bench bench-callgrind clean package test-asan lint fuzz \
	screenshots

all: build

deps:
	@./scripts/install-deps.sh

# A configured tree is left alone: the build runs CMake again itself when a CMakeLists.txt changed.
# A new one is a Ninja tree (one line per step, no folders entered and left).
configure: deps
	@[ -f $(BUILD)/Makefile ] || [ -f $(BUILD)/build.ninja ] || \
	    cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

# Quiet when everything is up to date; the build's output when something is built.
build: configure
	@./scripts/build.sh $(BUILD) $(JOBS)

# Only the program and what it loads at run time (kiroda_program), not the tests.
run: configure
	@./scripts/build.sh $(BUILD) $(JOBS) kiroda_program
	@./scripts/run.sh $(BUILD)/kiroda

# Without a display there is nothing to start: make run still builds the program, says how to
# start it under a virtual X server, and ends with status 1 and no error line of make's own
# (question mode, -q: make runs no recipe and tells its status only by the exit code). The
# build's and the hint's lines go to stderr, since $(shell) keeps stdout for itself.
ifneq ($(filter run,$(MAKECMDGOALS)),)
ifeq ($(strip $(DISPLAY)$(WAYLAND_DISPLAY)),)
KIRODA_RUN_WITHOUT_DISPLAY := $(shell $(MAKE) -s configure >&2 && \
    ./scripts/build.sh $(BUILD) $(JOBS) kiroda_program >&2 && ./scripts/run.sh $(BUILD)/kiroda >&2)
MAKEFLAGS += -q
endif
endif

# The build, the suite (its package test builds the package with debhelper and runs lintian,
# installed here), then the gates: clang-format over every source, clang-tidy over the program's
# own sources (the whole tree: make lint), and the suite again under AddressSanitizer and UBSan.
# Each phase says when it starts, where it is at least every 30 seconds and how long it took;
# the end says what was skipped and why (scripts/test.sh).
test: configure
	@./scripts/install-deps.sh clang-format clang-tidy lintian debhelper
	@./scripts/test.sh $(BUILD) $(JOBS)

# make bench: every benchmark of bench/, each printing its figures. WAKEUPS=1 adds the wake-ups
# of the idle programs over two minutes to bench_startup's figures (make bench WAKEUPS=1).
# bench_cli's yardstick is Debian's wakeonlan.
bench: build
	@./scripts/install-deps.sh wakeonlan
	@cmake --build $(BUILD) -j$(JOBS) --target benchmarks
	@KIRODA_BENCH_WAKEUPS=$(WAKEUPS) ./scripts/bench.sh $(BUILD)

# make bench-callgrind: the instructions of the program's start to its first paint and of the
# baselines' (valgrind's callgrind, offscreen), with the costliest functions; files in
# $(BUILD)/callgrind/.
bench-callgrind: build
	@./scripts/install-deps.sh valgrind
	@cmake --build $(BUILD) -j$(JOBS) --target benchmarks
	@$(BUILD)/bench/bench_startup --callgrind $(BUILD)/callgrind

# make package: the Debian package, build/kiroda_<version>_<arch>.deb (and its -dbgsym), built
# by dpkg-buildpackage from debian/ in a copy of the tree, its test suite included (make package
# DEB_BUILD_OPTIONS=nocheck leaves it out; so does DEB_BUILD_OPTIONS=nocheck make package).
package: deps
	@./scripts/install-deps.sh debhelper
	@DEB_BUILD_OPTIONS="$(DEB_BUILD_OPTIONS)" ./scripts/build-package.sh $(BUILD) $(JOBS)

# make test-asan: the whole suite built with AddressSanitizer and UBSan, in build-asan/.
test-asan: deps
	@./scripts/test-asan.sh build-asan $(JOBS)

# make lint: clang-format over every tracked source, then clang-tidy over the build's sources.
lint: configure
	@./scripts/install-deps.sh clang-format clang-tidy
	@./scripts/check-format.sh $(JOBS)
	@./scripts/check-tidy.sh $(BUILD) $(JOBS)

# make fuzz: the libFuzzer target over the start-up reading and the roster, in build-fuzz/,
# run for FUZZ_SECONDS (60 by default).
FUZZ_SECONDS ?= 60
fuzz: deps
	@./scripts/install-deps.sh clang libclang-rt-14-dev
	@./scripts/fuzz.sh $(FUZZ_SECONDS) build-fuzz

# make screenshots: every window of the program on a sample roster, into docs/screenshots/.
screenshots: configure
	@./scripts/screenshots.sh $(BUILD) docs/screenshots

clean:
	rm -rf $(BUILD)
