# The two commands: `make play` and `make test`. Both install missing Debian packages first.
# `make` alone (or `make help`) lists every target.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
PREFIX ?= /usr/local
DESTDIR ?=

.DEFAULT_GOAL := help
.PHONY: help deps build play test test-asan bench install uninstall deb format clean

# Each target's line starting with "##" is its entry in `make help`.
help: ## list the targets
	@echo "Ferrowin: make TARGET"
	@awk -F ':.*## ' '/^[a-z-]+:.*## / { printf "  %-10s %s\n", $$1, $$2 }' $(MAKEFILE_LIST)
	@echo "Variables: PREFIX (install, default /usr/local), DESTDIR (install into a staging folder), ARGS (play)"

deps: ## install the Debian packages of tools/debian-packages.txt that are missing
	@tools/install-deps.sh

build: deps ## build the game, the tests, the benchmarks, icons and manual page into build/
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

play: build ## build and start the game in a window (ARGS="--scene Level1" for options)
	@$(BUILD)/ferrowin $(ARGS)

# Window tests run against a real X server in memory when no display is at hand, one at a time
# (many windows opening at once on one virtual server can fail to connect); the rest in parallel.
WINDOW_TESTS = DesktopWindow|WindowRun|DisplayProblem
XVFB = $$( [ -n "$$DISPLAY" ] || echo "xvfb-run -a -s '-screen 0 1280x1024x24'" )
test: build ## build everything and run the whole test suite
	@cd $(BUILD) && eval $(XVFB) ctest --output-on-failure -j $(JOBS) -E "'$(WINDOW_TESTS)'" && \
	  eval $(XVFB) ctest --output-on-failure -R "'$(WINDOW_TESTS)'"

# Leaks are checked everywhere but in the window tests: SDL unloads the X libraries it opened for a
# window when it quits, and their one-time allocations can then not be told from the game's. Those
# tests still run under the address and undefined-behaviour checks.
test-asan: deps ## run the test suite built with address and undefined-behaviour sanitizers
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DFERROWIN_SANITIZE=ON -DFERROWIN_BENCH=OFF >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && export LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp \
	    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ASAN_OPTIONS=detect_leaks=1 && \
	  eval $(XVFB) ctest --output-on-failure -j $(JOBS) -E "'$(WINDOW_TESTS)'" && \
	  export ASAN_OPTIONS=detect_leaks=0 && eval $(XVFB) ctest --output-on-failure -R "'$(WINDOW_TESTS)'"

bench: build ## run the benchmarks (frame loop cost, physics pour against bare Box2D)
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

format: ## format every C++ source with the checked-in clang-format style
	@git ls-files '*.cpp' '*.hpp' | xargs clang-format -i

clean: ## remove the build folders
	rm -rf $(BUILD) $(ASAN_BUILD)
