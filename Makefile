# make test: install packages, configure, build everything, run the tests.
# make run:  install packages, build, make the sample resources, start the
#            test server on loopback and run the host against them.
BUILD    ?= build
FUZZ_BUILD ?= build-fuzz
JOBS     ?= $(shell nproc)

.PHONY: all deps configure build test run fuzz clean

all: build

deps:
	@scripts/deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@scripts/fuzz-build $(FUZZ_BUILD) $(JOBS)
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600
	@scripts/fuzz-run $(FUZZ_BUILD) $(JOBS)

run: build
	@scripts/run $(BUILD)

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD)
