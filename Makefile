# Usage: make run | make test | make bench | make build | make clean
# Both `run` and `test` install what is missing, configure and build first. `test` runs the
# suite on a GCC build and again on a clang build, so that the code stays portable.

BUILD_DIR ?= build
CLANG_BUILD_DIR ?= build-clang
BUILD_TYPE ?= Release
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps configure build run test test-gcc test-clang bench clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) > /dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@scripts/run-editor.sh $(BUILD_DIR)/src/ZorPatch3D

test: test-gcc test-clang

test-gcc: build
	@ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

test-clang: deps
	@CC=clang CXX=clang++ cmake -S . -B $(CLANG_BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) > /dev/null
	@cmake --build $(CLANG_BUILD_DIR) -j $(JOBS)
	@ctest --test-dir $(CLANG_BUILD_DIR) --output-on-failure -j $(JOBS)

# Benchmarks print figures and are never part of the tests.
bench: build
	@scripts/run-benchmarks.sh $(BUILD_DIR)

clean:
	@rm -rf $(BUILD_DIR) $(CLANG_BUILD_DIR)
