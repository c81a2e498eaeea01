# The two commands: `make play` and `make test`. Both install missing Debian packages first.
# `make` alone lists every target.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
SOURCES = $(shell git ls-files 'src/*.cpp' 'src/*.hpp' 'tests/*.cpp' 'tests/*.hpp' 'bench/*.cpp' 'bench/*.hpp' \
                                'tools/*.cpp' 'tools/*.hpp' 'server/*.cpp' 'server/*.hpp' 2>/dev/null)

.PHONY: help deps configure game build play test test-asan bench startup format format-check clean

help:
	@echo "Ferrowin: make TARGET"
	@echo "  play          build the game and play it in a window (ARGS=... passes options)"
	@echo "  test          build everything and run the whole test suite"
	@echo "  test-asan     the test suite built with address and undefined-behaviour sanitizers"
	@echo "  bench         build and run the benchmarks"
	@echo "  startup       the median time of a one-frame headless run (tools/startup-time)"
	@echo "  build         build the game, the tests and the benchmarks"
	@echo "  format        format every source with the checked-in style"
	@echo "  format-check  fail when a source differs from the checked-in style"
	@echo "  clean         remove the build folders"

deps:
	@tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

game: configure
	@cmake --build $(BUILD) -j $(JOBS) --target ferrowin

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: game
	@$(BUILD)/ferrowin $(ARGS)

# Window tests (ctest label "window") run against a real X server in memory when no display is at
# hand, one at a time; the rest in parallel.
XVFB = $$( [ -n "$$DISPLAY" ] || echo "xvfb-run -a -s '-screen 0 1280x1024x24'" )
test: build
	@cd $(BUILD) && eval $(XVFB) ctest --output-on-failure -j $(JOBS) -LE window && \
	  eval $(XVFB) ctest --output-on-failure -L window

# Leaks are checked everywhere but in the window tests: SDL unloads the X libraries it opened for a
# window when it quits, and their one-time allocations can then not be told from the game's. Those
# tests still run under the address and undefined-behaviour checks.
test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DFERROWIN_SANITIZE=ON -DFERROWIN_BENCH=OFF \
	  $(ASAN_FLAGS) >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && export LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp \
	    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ASAN_OPTIONS=detect_leaks=1 && \
	  eval $(XVFB) ctest --output-on-failure -j $(JOBS) -LE window && \
	  export ASAN_OPTIONS=detect_leaks=0 && eval $(XVFB) ctest --output-on-failure -L window

bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target ferrowin_bench
	@$(BUILD)/ferrowin_bench

startup: game
	@tools/startup-time 21 $(BUILD)/ferrowin

format:
	@clang-format -i $(SOURCES)

format-check:
	@clang-format --dry-run --Werror $(SOURCES)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
