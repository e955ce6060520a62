# make run: installs what is missing, builds and starts the program.
# make test: the same set-up, then the whole test suite, headless.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test bench clean package

all: build

deps:
	@./scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

run: build
	@./scripts/run.sh $(BUILD)/kiroda

test: build
	@cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

bench: build
	@cmake --build $(BUILD) -j$(JOBS) --target benchmarks
	@./scripts/bench.sh $(BUILD)

# make package: the Debian package, build/kiroda_<version>_<arch>.deb.
package: build
	@cd $(BUILD) && cpack -G DEB
	@ls -1 $(BUILD)/kiroda_*.deb

clean:
	rm -rf $(BUILD)
