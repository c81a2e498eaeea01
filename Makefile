# The two commands: `make play` and `make test`. Both install missing Debian packages first.
# `make` alone (or `make help`) lists every target.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
PREFIX ?= /usr/local
DESTDIR ?=
SOURCES = $(shell git ls-files '*.cpp' '*.hpp' 2>/dev/null)
LEVEL_FILES = $(shell git ls-files 'data/levels/Level*.json' 2>/dev/null | grep -E '/Level[0-9]+\.json$$')

.DEFAULT_GOAL := help
.PHONY: help deps configure game build play test test-asan bench bench-window install uninstall deb startup format format-check \
        format-levels level-templates-doc level-chart solve-levels \
        serve-dev soak fuzz fuzz-proof web serve-web test-web bench-web clean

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

# The shipped levels played in the game's window on a virtual X server with Mesa's software
# OpenGL (llvmpipe), as on a machine without a graphics card; docs/rendering.md has the figures.
bench-window: configure ## play every shipped level in a window under Xvfb (software OpenGL); frame times, draw calls
	@cmake --build $(BUILD) -j $(JOBS) --target ferrowin_bench_window
	@LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy vblank_mode=0 \
	  xvfb-run -a -s '-screen 0 1280x1024x24' $(BUILD)/ferrowin_bench_window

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

format-levels: game ## rewrite the shipped level files in the level style (docs/level-format.md)
	@$(BUILD)/ferrowin --format-level $(LEVEL_FILES)

# The level files are checked by the game's own writer, so the game is built first.
format-check: ## fail when a C++ source or a shipped level file differs from its checked-in style (CI)
	@clang-format --dry-run --Werror $(SOURCES)
	@$(MAKE) --no-print-directory game
	@$(BUILD)/ferrowin --format-level --check $(LEVEL_FILES)

# Every plan of every shipped level, played: the summaries LevelN.solve.json the level checker
# reads, the chart of docs/levels.md and the report (docs/levels.md).
solve-levels: game ## solve the shipped levels (all, or LEVELS="Level7 Level9"): their LevelN.solve.json and the chart
	@$(BUILD)/ferrowin --solve $(LEVELS) --levels data/levels -j $(JOBS) --solve-summaries \
	  --solve-report $(BUILD)/solve-report.json
	@$(MAKE) --no-print-directory level-chart

level-chart: game ## draw the levels' chart in docs/ again from their solve summaries (no solving)
	@$(BUILD)/ferrowin --check-levels --levels data/levels --chart docs/screenshots/level-chart.png >/dev/null

level-templates-doc: game ## rewrite the table of level templates in docs/level-format.md from the game
	@tools/update-level-templates-doc.sh $(BUILD)/ferrowin docs/level-format.md

# The version document, a date page and the promo-code service with demo codes on loopback, and a
# data folder whose settings point the game at them (tools/serve-dev.sh; docs/online.md).
serve-dev: build ## local version, date and promo-code servers for trying the online parts in a window
	@BUILD=$(BUILD) tools/serve-dev.sh

# The browser build (docs/web.md): emscripten and the Debian sources of the libraries are
# installed when missing, the libraries built for WebAssembly once into a cache folder
# (FERROWIN_WEB_CACHE, by default ~/.cache/ferrowin-web), the page into build-web/. The icons come
# from the desktop game's --write-icon.
WEB_BUILD ?= build-web
WEB_PORT ?= 8080
WEB_ENV = NODE_PATH=/usr/share/nodejs NODE_OPTIONS=--no-experimental-fetch
web: game ## build the game for the browser into build-web/ (index.html, .js, .wasm, .data)
	@tools/install-web-deps.sh
	@libs=$$(JOBS=$(JOBS) tools/web/build-libs.sh | tail -1) && \
	  $(WEB_ENV) emcmake cmake -S web -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DFERROWIN_WEB_LIBS=$$libs >/dev/null && \
	  $(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)
	@for size in 192 512; do $(BUILD)/ferrowin --write-icon $$size $(WEB_BUILD)/icon-$$size.png; done

serve-web: web ## serve the browser build on http://127.0.0.1:8080/ (WEB_PORT)
	@python3 tools/web/serve.py $(WEB_BUILD) $(WEB_PORT)

# Debian's headless Chromium driven by puppeteer-core (npm, web/test): Level 1 played by touch.
test-web: web ## play the browser build in headless Chromium (screenshots in build-web/test/)
	@cd web/test && npm ci --silent --no-audit --no-fund
	@node web/test/play-level1.mjs $(WEB_BUILD)

bench-web: web ## frame times of the heaviest level in headless Chromium (docs/rendering.md)
	@cd web/test && npm ci --silent --no-audit --no-fund
	@node web/test/bench-level.mjs $(WEB_BUILD)

clean: ## remove the build folders
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(FUZZ_BUILD)-planted $(WEB_BUILD)
