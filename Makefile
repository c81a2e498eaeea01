# The two commands: `make play` and `make test`. Both install missing Debian packages first.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: deps build play test test-asan bench clean format serve-dev

deps:
	@tools/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	@$(BUILD)/ferrowin $(ARGS)

# Window tests run against a real X server in memory when no display is at hand, one at a time
# (many windows opening at once on one virtual server can fail to connect); the rest in parallel.
WINDOW_TESTS = DesktopWindow|WindowRun|DisplayProblem
XVFB = $$( [ -n "$$DISPLAY" ] || echo "xvfb-run -a -s '-screen 0 1280x1024x24'" )
test: build
	@cd $(BUILD) && eval $(XVFB) ctest --output-on-failure -j $(JOBS) -E "'$(WINDOW_TESTS)'" && \
	  eval $(XVFB) ctest --output-on-failure -R "'$(WINDOW_TESTS)'"

# Leaks are checked everywhere but in the window tests: SDL unloads the X libraries it opened for a
# window when it quits, and their one-time allocations can then not be told from the game's. Those
# tests still run under the address and undefined-behaviour checks.
test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DFERROWIN_SANITIZE=ON -DFERROWIN_BENCH=OFF >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && export LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp \
	    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ASAN_OPTIONS=detect_leaks=1 && \
	  eval $(XVFB) ctest --output-on-failure -j $(JOBS) -E "'$(WINDOW_TESTS)'" && \
	  export ASAN_OPTIONS=detect_leaks=0 && eval $(XVFB) ctest --output-on-failure -R "'$(WINDOW_TESTS)'"

bench: build
	@$(BUILD)/ferrowin_bench

# The version document, a date page and the promo-code service with demo codes on loopback, and a
# data folder whose settings point the game at them (tools/serve-dev.sh; docs/online.md).
serve-dev: build
	@BUILD=$(BUILD) tools/serve-dev.sh

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
