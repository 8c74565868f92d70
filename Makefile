BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: setup configure build play test bench behaviors clean

setup:
	bash scripts/install-deps.sh

configure: setup
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

play: build
	$(BUILD)/fardrift

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	for b in $(BUILD)/bench_*; do $$b; done

# Regenerates data/behaviors.xml from the registered script classes.
behaviors: configure
	cmake --build $(BUILD) -j $(JOBS) --target test_behavior
	FD_WRITE_BEHAVIORS=1 $(BUILD)/test_behavior --gtest_filter='BehaviorsXml.MatchesTheDeclaredScriptClasses'

clean:
	rm -rf $(BUILD) build-asan
