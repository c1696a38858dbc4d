# The two set-up commands: `make run` and `make test`. Everything else is CMake + Ninja.
BUILD ?= build
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all build test run bench fuzz sanitize powercut deps clean screenshots

all: build

deps:
	@tools/install-deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: deps $(BUILD)/build.ninja
	ninja -C $(BUILD)

test: build
	cd $(BUILD) && ctest --output-on-failure -j2

# Only the programs, so the menu comes up without waiting for every test to build.
run: deps $(BUILD)/build.ninja
	ninja -C $(BUILD) programs
	@tools/run-demo.sh $(BUILD)

bench: build
	@bench/run.sh $(BUILD)

# The README's pictures of the screens (docs/screens/*.svg), from scripted sessions.
screenshots: build
	mkdir -p docs/screens
	$(BUILD)/screenshots/make_screenshots docs/screens

fuzz:
	@tests/fuzz/run.sh

# Every state a power cut may leave the drive in, for every writer (make test tries a sample).
powercut: build
	ZAL_POWER_CUT=all $(BUILD)/tests/power_cut_test

# Every test on a build with AddressSanitizer and UndefinedBehaviorSanitizer, in build-sanitize/.
SANITIZE_BUILD ?= build-sanitize
sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZAL_SANITIZE=ON
	ninja -C $(SANITIZE_BUILD)
	cd $(SANITIZE_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j2

clean:
	rm -rf $(BUILD)
