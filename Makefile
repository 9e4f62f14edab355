# Usage: make run | make test | make bench | make build | make clean
# Both `run` and `test` install what is missing, configure and build first. `test` runs the
# suite on a GCC build and again on a clang build, so that the code stays portable.

BUILD_DIR ?= build
CLANG_BUILD_DIR ?= build-clang
SANITIZE_BUILD_DIR ?= build-sanitize
BUILD_TYPE ?= Release
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

# No test gets a second run: a window test waits for what it then checks, so one that fails
# once has a fault to find.
CTEST_FLAGS = --output-on-failure

# The test trees are built with ZORPATCH3D_WERROR, so that a new warning fails them; `make build`
# and `make run` keep what their tree was configured with.
WERROR ?=

.PHONY: all deps configure build run test test-gcc test-clang bench sanitize-build sanitize fuzz package clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) \
		$(if $(WERROR),-DZORPATCH3D_WERROR=$(WERROR)) > /dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@scripts/run-editor.sh $(BUILD_DIR)/src/ZorPatch3D

test: test-gcc test-clang sanitize

# The Debian package, zorpatch3d_VERSION_amd64.deb, in the repository root.
package: build
	@cd $(BUILD_DIR) && cpack -G DEB -B $(CURDIR) > /dev/null && rm -rf $(CURDIR)/_CPack_Packages
	@ls $(CURDIR)/zorpatch3d_*_amd64.deb

test-gcc: WERROR = ON
test-gcc: build
	@ctest --test-dir $(BUILD_DIR) $(CTEST_FLAGS) -j $(JOBS)

test-clang: deps
	@CC=clang CXX=clang++ cmake -S . -B $(CLANG_BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) \
		-DZORPATCH3D_PACKAGE_TEST=OFF -DZORPATCH3D_WERROR=ON > /dev/null
	@cmake --build $(CLANG_BUILD_DIR) -j $(JOBS)
	@ctest --test-dir $(CLANG_BUILD_DIR) $(CTEST_FLAGS) -j $(JOBS)

# The whole suite once more in a clang build with AddressSanitizer and UndefinedBehaviorSanitizer,
# where any report fails the run; the same tree holds the patch-file fuzz target, whose seeds run
# as a regression test and which fuzzes afresh for a minute. Leaks inside Qt's own libraries are
# suppressed (scripts/sanitizers/lsan-qt.supp), the program's own are not; so are two casts in
# QtTest's inline headers (scripts/sanitizers/ubsan-qt.supp). `make fuzz` runs the
# fuzz part alone.
SANITIZE_FLAGS = -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
SANITIZE_ASAN = detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1
SANITIZE_ENV = LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/sanitizers/lsan-qt.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=$(CURDIR)/scripts/sanitizers/ubsan-qt.supp

sanitize-build: deps
	@CC=clang CXX=clang++ cmake -S . -B $(SANITIZE_BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DZORPATCH3D_FUZZ=ON -DZORPATCH3D_PACKAGE_TEST=OFF -DZORPATCH3D_WERROR=ON -DCMAKE_CXX_FLAGS="$(SANITIZE_FLAGS) -fsanitize=fuzzer-no-link" \
		-DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE_FLAGS)" > /dev/null
	@cmake --build $(SANITIZE_BUILD_DIR) -j $(JOBS)

# The tests that show the editor's window draw through Qt's scene graph, whose texture cache and
# Mesa's drivers leak blocks that Debian's stripped libraries leave without a name to suppress
# them by: those run with every check but the leak check. A new window test joins the list.
SANITIZE_WINDOW_TESTS = ^(ui|render)/|^output/tst_(outputpanel|editorlights|frozendaemon)$$|^patchmap/tst_layerviewinwindow$$|^app/tst_savefailures$$
# Each of them runs a sanitized editor with a software renderer of several threads: fewer at once
# keep their waits for dialogs and frames well inside the tests' limits on a busy machine.
SANITIZE_WINDOW_JOBS ?= $(shell n=$$(( $(JOBS) / 2 )); [ $$n -ge 1 ] && echo $$n || echo 1)
# The crash-recovery rounds kill fifty editors that each save 30 000 pixels: past the test's
# time limit under the sanitizers, so they run in the GCC and clang suites only.
SANITIZE_SKIPPED_TESTS = ^app/tst_crashrecovery$$
sanitize: sanitize-build
	@$(SANITIZE_ENV) ASAN_OPTIONS=$(SANITIZE_ASAN) ctest --test-dir $(SANITIZE_BUILD_DIR) \
		$(CTEST_FLAGS) -j $(JOBS) -E '$(SANITIZE_WINDOW_TESTS)|$(SANITIZE_SKIPPED_TESTS)'
	@$(SANITIZE_ENV) ASAN_OPTIONS=$(SANITIZE_ASAN):detect_leaks=0 ctest --test-dir $(SANITIZE_BUILD_DIR) \
		$(CTEST_FLAGS) -j $(SANITIZE_WINDOW_JOBS) -R '$(SANITIZE_WINDOW_TESTS)'

fuzz: sanitize-build
	@$(SANITIZE_ENV) ASAN_OPTIONS=$(SANITIZE_ASAN) \
		ctest --test-dir $(SANITIZE_BUILD_DIR) --output-on-failure -R '^fuzz/'

# Benchmarks print figures and are never part of the tests.
bench: build
	@scripts/run-benchmarks.sh $(BUILD_DIR)

clean:
	@rm -rf $(BUILD_DIR) $(CLANG_BUILD_DIR) $(SANITIZE_BUILD_DIR)
