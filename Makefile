# make test: install packages, then scripts/test: the format check, configure,
#            build everything; then, side by side, the same suite built with
#            ASan+UBSan+LSan in its own folder, and the tests, a short run of
#            every fuzz target and make test-arm64 in turn. Each step runs even
#            when one before it failed; the end shows every step's result and
#            time, and make test fails when any step did.
# make test-arm64: the aarch64 cross build (libquorvel.so and the tests that
#            run under emulation) in build-arm64/, with the native build's
#            tools, and its tests under qemu-user.
# make run:  install packages, build, make the sample resources, start the
#            test server on loopback and run the host against them.
# make play: the same servers, and the host in a desktop window for a person.
# make lint: clang-tidy over the default build and the format check (.ci/run
#            runs it after make test).
# make format: applies clang-format to the tracked C++ files.
# make format-check: changes nothing and fails when a file is not formatted.
#            (Not `make format --check`: make reads --check as its own option
#            --check-symlink-times and runs make format.)
BUILD    ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
ARM64_BUILD ?= build-arm64
JOBS     ?= $(shell nproc)

.PHONY: all deps configure build test sanitizer-test fuzz test-arm64 run play lint format \
        format-check clean

all: build

deps:
	@scripts/deps

configure: deps
	@cmake --preset default -B $(BUILD) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: deps
	@scripts/test $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(ARM64_BUILD) $(JOBS)

# The suite under the sanitizers alone.
sanitizer-test: deps
	@scripts/sanitizer-test $(ASAN_BUILD) $(JOBS)

# The fuzz targets alone.
fuzz: deps
	@scripts/fuzz-build $(FUZZ_BUILD) $(JOBS)
	@scripts/fuzz-run $(FUZZ_BUILD) $(JOBS)

# The aarch64 cross build and its tests under qemu-user.
test-arm64:
	@scripts/deps --arm64
	@scripts/arm64-test $(BUILD) $(ARM64_BUILD) $(JOBS)

run: build
	@scripts/run $(BUILD)

play: build
	@scripts/play $(BUILD)

# Built first: clang-tidy reads the generated protocol headers.
lint: build
	@scripts/lint $(BUILD) $(JOBS)

format:
	@scripts/format

format-check: deps
	@scripts/format --check || { echo "format-check: files not formatted (above);" \
	  "make format fixes them" >&2; exit 1; }

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(ARM64_BUILD)
