# The two set-up commands: `make run` and `make test`. Everything else is CMake + Ninja.
BUILD ?= build
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all build test run bench fuzz deps clean screenshots

all: build

deps:
	@tools/install-deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: deps $(BUILD)/build.ninja
	ninja -C $(BUILD)

test: build
	cd $(BUILD) && ctest --output-on-failure -j2

run: build
	@tools/run-demo.sh $(BUILD)

bench: build
	@bench/run.sh $(BUILD)

# The README's pictures of the screens (docs/screens/*.svg), from scripted sessions.
screenshots: build
	mkdir -p docs/screens
	$(BUILD)/screenshots/make_screenshots docs/screens

fuzz:
	@tests/fuzz/run.sh

clean:
	rm -rf $(BUILD)
