# The project's two front doors: `make run` starts the game host, `make test` builds and runs
# every test suite in the sanitizer build.
.PHONY: run test test-build test-ctest test-reruns build bench bench-build bench-smoke fuzz fuzz-build fuzz-smoke format clean bootstrap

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

# `make test` is its three steps in order; CI runs and times them one by one (.ci/run).
test: test-build
	@$(MAKE) --no-print-directory test-ctest test-reruns

test-build: bootstrap build/ci/build.ninja
	@cmake --build build/ci -j $(JOBS)

test-ctest:
	@cd build/ci && ctest --output-on-failure -j $(JOBS)

test-reruns:
	@JOBS=$(JOBS) scripts/run-suites-in-any-order build/ci $(SEED)

# The benchmarks are built by the release preset only (the ci preset builds none): `make bench` runs
# each in full, `make bench-smoke` (CI) each benchmark for one short iteration.
bench: bench-build
	@for b in build/release/Bench/*Bench; do [ -x "$$b" ] && "$$b"; done

bench-build: bootstrap build/release/build.ninja
	@cmake --build build/release -j $(JOBS)

bench-smoke:
	@JOBS=$(JOBS) scripts/bench-smoke build/release

FUZZ_SECONDS ?= 5

fuzz: fuzz-build
	@$(MAKE) --no-print-directory fuzz-smoke

fuzz-build: bootstrap
	@cmake --preset fuzz >/dev/null
	@cmake --build build/fuzz -j $(JOBS)

fuzz-smoke:
	@JOBS=$(JOBS) scripts/fuzz-smoke $(FUZZ_SECONDS)

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	@rm -rf build
