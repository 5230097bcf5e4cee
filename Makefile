# The project's two front doors: `make run` starts the game host, `make test` builds and runs
# every test suite in the sanitizer build.
.PHONY: run test build bench fuzz format clean bootstrap

JOBS ?= $(shell nproc)
SAVED ?= build/dev/Saved
ARGS ?=
# The seed of the shuffled test pass (random when empty).
SEED ?=

bootstrap:
	@scripts/bootstrap

build/dev/build.ninja: CMakeLists.txt CMakePresets.json | bootstrap
	@cmake --preset dev >/dev/null

build/ci/build.ninja: CMakeLists.txt CMakePresets.json | bootstrap
	@cmake --preset ci >/dev/null

build/release/build.ninja: CMakeLists.txt CMakePresets.json | bootstrap
	@cmake --preset release >/dev/null

build: bootstrap build/dev/build.ninja
	@cmake --build build/dev -j $(JOBS)

run: bootstrap build/dev/build.ninja
	@cmake --build build/dev -j $(JOBS) --target ProductionGame
	@build/dev/Programs/ProductionGame/ProductionGame -Saved=$(SAVED) $(ARGS)

test: bootstrap build/ci/build.ninja
	@cmake --build build/ci -j $(JOBS)
	@cd build/ci && ctest --output-on-failure -j $(JOBS)
	@scripts/run-suites-in-any-order build/ci $(SEED)

bench: bootstrap build/release/build.ninja
	@cmake --build build/release -j $(JOBS)
	@for b in build/release/Bench/*Bench; do [ -x "$$b" ] && "$$b"; done

FUZZ_SECONDS ?= 5

fuzz: bootstrap
	@cmake --preset fuzz >/dev/null
	@cmake --build build/fuzz -j $(JOBS)
	@scripts/fuzz-smoke $(FUZZ_SECONDS)

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	@rm -rf build
