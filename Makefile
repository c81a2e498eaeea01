# The two commands: `make play` and `make test`. Both install missing Debian packages first.
# `make` alone (or `make help`) lists every target.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
PREFIX ?= /usr/local
DESTDIR ?=
SOURCES = $(shell git ls-files '*.cpp' '*.hpp' 2>/dev/null)

.DEFAULT_GOAL := help
.PHONY: help deps configure game build play test test-asan bench install uninstall deb startup format format-check \
        level-templates-doc solve-levels \
        serve-dev soak fuzz fuzz-proof clean

# Each target's line starting with "##" is its entry in `make help`.
help: ## list the targets
	@echo "Ferrowin: make TARGET"
	@awk -F ':.*## ' '/^[a-z-]+:.*## / { printf "  %-13s %s\n", $$1, $$2 }' $(MAKEFILE_LIST)
	@echo "Variables: PREFIX (install, default /usr/local), DESTDIR (install into a staging folder), ARGS (play)"

deps: ## install the Debian packages of tools/debian-packages.txt that are missing
	@tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

game: configure ## build the game alone
	@cmake --build $(BUILD) -j $(JOBS) --target ferrowin

build: configure ## build the game, the tests, the benchmarks, icons and manual page into build/
	@cmake --build $(BUILD) -j $(JOBS)

play: game ## build and start the game in a window (ARGS="--scene Level1" for options)
	@$(BUILD)/ferrowin $(ARGS)

# Window tests (ctest label "window") run against a real X server in memory when no display is at
# hand, one at a time (the server keeps running between clients: -noreset), the rest in parallel.
XVFB = $$( [ -n "$$DISPLAY" ] || echo "xvfb-run -a -s '-screen 0 1280x1024x24 -noreset'" )
test: build ## build everything and run the whole test suite
	@cd $(BUILD) && eval $(XVFB) ctest --output-on-failure -j $(JOBS) -LE window && \
	  eval $(XVFB) ctest --output-on-failure -L window

# Leaks are checked everywhere but in the window tests: SDL unloads the X libraries it opened for a
# window when it quits, and their one-time allocations can then not be told from the game's. Those
# tests still run under the address and undefined-behaviour checks.
test-asan: deps ## run the test suite built with address and undefined-behaviour sanitizers
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DFERROWIN_SANITIZE=ON -DFERROWIN_BENCH=OFF \
	  $(ASAN_FLAGS) >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && export LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp \
	    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ASAN_OPTIONS=detect_leaks=1 && \
	  eval $(XVFB) ctest --output-on-failure -j $(JOBS) -LE window && \
	  export ASAN_OPTIONS=detect_leaks=0 && eval $(XVFB) ctest --output-on-failure -L window

bench: configure ## build and run the benchmarks
	@cmake --build $(BUILD) -j $(JOBS) --target ferrowin_bench
	@$(BUILD)/ferrowin_bench

# Installed straight onto this machine (no DESTDIR), the desktop is told about the new menu entry
# and icon; a staging folder (DESTDIR) is left to its packager.
install: build ## install the game, its data, menu entry, icons and manual under PREFIX (and DESTDIR)
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)" --strip
	@printf '%s' "$(DESTDIR)" > $(BUILD)/install_destdir.txt
	@if [ -z "$(DESTDIR)" ]; then \
	  command -v gtk-update-icon-cache >/dev/null && [ -f "$(PREFIX)/share/icons/hicolor/index.theme" ] && \
	    gtk-update-icon-cache -q -t -f "$(PREFIX)/share/icons/hicolor"; \
	  command -v update-desktop-database >/dev/null && update-desktop-database -q "$(PREFIX)/share/applications"; \
	  true; \
	fi

# The manifest lists files without DESTDIR: the one the install used is kept beside it.
uninstall: ## remove what the last `make install` installed (build/install_manifest.txt)
	@cmake -DMANIFEST=$(CURDIR)/$(BUILD)/install_manifest.txt \
	  -DDESTDIR="$(if $(DESTDIR),$(DESTDIR),$(shell cat $(BUILD)/install_destdir.txt 2>/dev/null))" \
	  -P cmake/Uninstall.cmake
	@rm -f $(BUILD)/install_destdir.txt

deb: build ## make the Debian package build/ferrowin_<version>_<arch>.deb
	@cd $(BUILD) && cpack -G DEB

startup: game ## the median time of a one-frame headless run (tools/startup-time)
	@tools/startup-time 21 $(BUILD)/ferrowin

# The kill-soak (tools/soak, docs/reliability.md): scripted sessions of the real game in many data
# folders at once, each SIGKILLed at random moments, the store checked after every kill. SOAK_SEED
# plays a printed seed again (with the same SOAK_JOBS); the last line reads
# "kills: K, failures: F, lost entries: L".
SOAK_KILLS ?= 1000
soak: configure ## kill the game SOAK_KILLS (1000) times and check the stored data after each kill
	@cmake --build $(BUILD) -j $(JOBS) --target ferrowin ferrowin-soak
	@SOAK_SEED="$(SOAK_SEED)" SOAK_JOBS="$(SOAK_JOBS)" $(BUILD)/ferrowin-soak --kills $(SOAK_KILLS) --work $(BUILD)/soak

# The fuzz targets (tests/fuzz, docs/reliability.md): a build of their own with clang, libFuzzer
# and the address and undefined-behaviour checks, each target run FUZZ_SECONDS side by side; a
# crash, a hang, memory past 2 GiB or a sanitizer report fails. fuzz-proof builds them with a
# crash planted behind each reader's checks, which every target must find.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_PROOF_SECONDS ?= 300
fuzz: deps ## build the fuzz targets (clang) and run each for FUZZ_SECONDS (60) s; fails on any crash or hang
	@CXX=clang++ cmake -S tests/fuzz -B $(FUZZ_BUILD) -DFERROWIN_PLANTED_FAULTS=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz-targets
	@tests/fuzz/run-targets.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

fuzz-proof: deps ## prove that each fuzz target finds a crash planted behind its reader's checks
	@CXX=clang++ cmake -S tests/fuzz -B $(FUZZ_BUILD)-planted -DFERROWIN_PLANTED_FAULTS=ON >/dev/null
	@cmake --build $(FUZZ_BUILD)-planted -j $(JOBS) --target fuzz-targets
	@tests/fuzz/run-targets.sh --expect-crash $(FUZZ_BUILD)-planted $(FUZZ_PROOF_SECONDS)

format: ## format every C++ source with the checked-in clang-format style
	@clang-format -i $(SOURCES)

format-check: ## fail when a C++ source differs from the checked-in style (CI)
	@clang-format --dry-run --Werror $(SOURCES)

# Every plan of every shipped level, played: the summaries LevelN.solve.json the level checker
# reads, the chart of docs/levels.md and the report (docs/levels.md).
solve-levels: game ## solve every shipped level: data/levels/LevelN.solve.json and the chart in docs/
	@$(BUILD)/ferrowin --solve --levels data/levels -j $(JOBS) --solve-summaries \
	  --chart docs/screenshots/level-chart.png --solve-report $(BUILD)/solve-report.json

level-templates-doc: game ## rewrite the table of level templates in docs/level-format.md from the game
	@tools/update-level-templates-doc.sh $(BUILD)/ferrowin docs/level-format.md

# The version document, a date page and the promo-code service with demo codes on loopback, and a
# data folder whose settings point the game at them (tools/serve-dev.sh; docs/online.md).
serve-dev: build ## local version, date and promo-code servers for trying the online parts in a window
	@BUILD=$(BUILD) tools/serve-dev.sh

clean: ## remove the build folders
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(FUZZ_BUILD)-planted
