BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# Tests run with assert() on; the program that is played and measured is built without it.
ASSERTS ?=

.PHONY: setup configure build play test bench autoplay behaviors fuzz damage-round clean

setup:
	bash scripts/install-deps.sh

configure: setup
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(if $(ASSERTS),-DFD_ASSERTS=$(ASSERTS)) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The game and its data only: the tests and benchmarks are left unbuilt.
play: ASSERTS = OFF
play: configure
	cmake --build $(BUILD) -j $(JOBS) --target fardrift assets scenes
	$(BUILD)/fardrift

test: ASSERTS = ON
test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: ASSERTS = OFF
bench: build
	for b in $(BUILD)/bench_*; do $$b; done

# Plays seeded whole runs headless from the logo to an ending and prints each run's seed, ending, jumps and turns.
SEEDS ?= 1 2 3
autoplay: configure
	cmake --build $(BUILD) -j $(JOBS) --target autoplay
	$(BUILD)/autoplay $(SEEDS)

# A seeded round of damaged game-data files, each run headless: a crash, a hang or damage taken without a word
# naming its file fails it (scripts/damage-round.py).
DAMAGE_SEED ?= 1
DAMAGE_COUNT ?= 60
damage-round: configure
	cmake --build $(BUILD) -j $(JOBS) --target fardrift assets scenes
	python3 scripts/damage-round.py --build $(BUILD) --seed $(DAMAGE_SEED) --count $(DAMAGE_COUNT) --check

# Regenerates data/behaviors.xml from the registered script classes.
behaviors: configure
	cmake --build $(BUILD) -j $(JOBS) --target test_behavior
	FD_WRITE_BEHAVIORS=1 $(BUILD)/test_behavior --gtest_filter='BehaviorsXml.MatchesTheDeclaredScriptClasses'

# Runs each fuzz target for FUZZ_TIME seconds (default 60) from its seed corpus; see scripts/fuzz.sh.
fuzz:
	bash scripts/fuzz.sh

clean:
	rm -rf $(BUILD) build-asan build-fuzz
