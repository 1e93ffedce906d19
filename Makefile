# The front door: `make run` builds and starts the game, `make test` runs every test. Each target
# names the CMake preset it builds (CMakePresets.json, which also names the build folders) and
# says what it runs; the same presets work by hand (`cmake --workflow --preset soak`).
JOBS ?= $(shell nproc)
export CMAKE_BUILD_PARALLEL_LEVEL ?= $(JOBS)
export CTEST_PARALLEL_LEVEL ?= $(JOBS)

# The presets' folders, as CMakePresets.json names them.
GAME_DIR = build
FUZZ_DIR = build-fuzz
WINDOWS_DIR = build-windows
WEB_DIR = build-web
PRESET_DIRS = build build-soak build-asan build-fuzz $(WINDOWS_DIR) $(WEB_DIR)

FUZZ_SECONDS ?= 300
FUZZ_SMOKE_SECONDS ?= 30
# Empty: every target of fuzz/targets.
FUZZ_TARGETS ?=
# Passed to ctest by `make suite`, e.g. SUITE_ARGS="-R window".
SUITE_ARGS ?=

.PHONY: run test suite soak fuzz fuzz-smoke package reproducible dist bench sanitize screenshots \
	windows windows-test web web-deps web-test serve-web deps test-deps format clean

# The game's packages alone; test-deps adds those of the tests, benchmarks and fuzzing.
deps:
	@bash scripts/install-deps.sh
test-deps:
	@bash scripts/install-deps.sh --test
web-deps:
	@bash scripts/install-deps.sh --web

# `make run` checks the game's packages and configures only when the folder has not been
# configured, or the package lists or the presets changed since; and builds only when a file the
# game is made from is newer than the game: even a build with nothing to do takes seconds to find
# that out on a busy machine, so an up-to-date tree starts the game at once. `cmake --build`
# configures again by itself when a CMakeLists.txt changes.
$(GAME_DIR)/build.ninja: scripts/install-deps.sh debian/control CMakePresets.json
	@bash scripts/install-deps.sh
	cmake --preset game

GAME_SOURCES = $(shell find src tools cmake packaging -type f 2>/dev/null) \
	$(wildcard CMakeLists.txt */CMakeLists.txt */*/CMakeLists.txt)
# `make test` leaves build/ making warnings errors: a game that needs building again is first
# configured back to the game preset, whose warnings never stop the build.
GAME_WARNINGS_STOP = $(shell grep -sx 'KELVARA_WERROR:BOOL=ON' $(GAME_DIR)/CMakeCache.txt)
$(GAME_DIR)/kelvara: $(GAME_DIR)/build.ninja $(GAME_SOURCES)
	$(if $(GAME_WARNINGS_STOP),cmake --preset game)
	cmake --build --preset game
	@touch $@

# Through the same launcher as an installed game: on SDL's dummy audio driver, with one line
# saying so, when no audio device opens on this machine.
run: $(GAME_DIR)/kelvara
	$(GAME_DIR)/kelvara-launcher

# Every test, each step on its own: the suite (unit, scenario, real-window, command-line, sound
# and package tests), the soak at full length under the sanitizers, and a short run of each fuzz
# target from its seeds.
test: test-deps
	@$(MAKE) --no-print-directory suite
	@$(MAKE) --no-print-directory soak
	@$(MAKE) --no-print-directory fuzz-smoke
	@$(MAKE) --no-print-directory windows-test
	@$(MAKE) --no-print-directory web-test

# The tests preset turns the tests on in whatever state build/ was left, and its ctest fails when
# it finds no test to run. It leaves out the soak's shorter plain run: `make soak` runs it in full.
suite:
	cmake --preset tests
	cmake --build --preset tests
	ctest --preset tests $(SUITE_ARGS)

# The soak and the leak cycles under AddressSanitizer and UndefinedBehaviorSanitizer in
# build-soak/, which builds only them and the game library, with build/'s assets.
soak:
	cmake --workflow --preset soak

# The fuzz targets side by side from their seeds alone, in a folder thrown away afterwards.
fuzz-smoke:
	cmake --workflow --preset fuzz
	FUZZ_PARALLEL=1 bash fuzz/smoke.sh $(FUZZ_DIR) $(FUZZ_SMOKE_SECONDS) $(FUZZ_TARGETS)

# Each fuzz target FUZZ_SECONDS in turn, at a low priority, growing its corpus in
# build-fuzz/corpus/ from one run to the next. Any input that fails is kept in fuzz/regressions/
# and its path printed last.
fuzz: test-deps
	cmake --workflow --preset fuzz
	FUZZ_NICE=1 bash fuzz/run.sh $(FUZZ_DIR) $(FUZZ_SECONDS) $(FUZZ_DIR)/corpus $(FUZZ_TARGETS)

# The game as a web page in build-web/site/, which any static web host serves as it is: SDL's
# libraries built once from Debian's sources with Debian's emscripten (kept in the ports cache,
# ~/.cache/kelvara-ports), the desktop build's assets, our own page.
web: web-deps
	bash scripts/build-web.sh

# Serves the page on http://127.0.0.1:8000/ to play it in a browser here.
serve-web:
	python3 scripts/serve-web.py $(WEB_DIR)/site 8000

# The page played in Debian's headless Chromium: keys, clicks, the ball, the audio, Quit, and
# 60 game frames a second with the browser's frame limit off. build/ gives the button boxes.
web-test: web
	cmake --preset tests
	cmake --build --preset tests --target kelvara_layout_positions
	bash tests/web/run.sh $(WEB_DIR)/site build/tests/kelvara_layout_positions

# The Debian packages, built with Debian's own tools (dpkg-buildpackage, debhelper and debian/)
# from the upstream tarball unpacked in build/ with debian/ beside it, and left there: the
# source package, kelvara_<version>_<arch>.deb, kelvara-data_<version>_all.deb and the debug
# symbols' kelvara-dbgsym_<version>_<arch>.deb. dh configures and builds the game and its assets alone
# (debian/rules), with the game's packages and the packaging tools: nocheck leaves out the unit
# tests, which `make test` runs; DEB_BUILD_OPTIONS= DEB_BUILD_PROFILES= make package runs them
# too, with the test set installed.
package reproducible: export DEB_BUILD_OPTIONS ?= nocheck
package reproducible: export DEB_BUILD_PROFILES ?= nocheck
package:
	@bash scripts/install-deps.sh --package
	bash packaging/build-debs.sh $(GAME_DIR)

# The upstream tarball, build/kelvara_<version>.orig.tar.xz: the tree without debian/.
dist:
	bash packaging/make-dist.sh $(GAME_DIR)

# Builds the packages twice, in folders of different paths minutes apart, and checks that they
# are the same byte for byte.
reproducible:
	@bash scripts/install-deps.sh --package
	bash tests/package/reproducible_test.sh $(GAME_DIR)/reproducible

# The Windows game, cross-built in build-windows/ with the windows preset and SDL's libraries
# built from Debian's sources (ports/, kept outside the tree between builds), with build/'s
# assets: build-windows/kelvara-<version>-windows-x86_64.zip and
# build-windows/kelvara-<version>-setup.exe.
windows: $(GAME_DIR)/build.ninja
	@bash scripts/install-deps.sh --windows
	bash ports/windows/configure.sh windows
	cmake --build --preset windows

# The Windows tests under Wine, in build-windows/ with the windows-tests preset: the headless
# unit tests, the zip's game in a window and heard through a sound server, and the installer.
# The window tests lay the window out with build/'s layout tool.
windows-test: $(GAME_DIR)/build.ninja test-deps
	cmake --build $(GAME_DIR) --target kelvara_layout_positions
	bash ports/windows/configure.sh windows-tests
	cmake --build --preset windows-tests
	cmake --build --preset windows
	ctest --preset windows-tests

# Every benchmark, ending with one table of the figures that have goals; then the Windows
# build's frame intervals beside its plain loop, measured under Wine.
bench: test-deps
	cmake --preset bench
	cmake --build --preset bench
	@$(MAKE) --no-print-directory web
	bash scripts/bench.sh $(GAME_DIR)
	bash ports/windows/configure.sh windows-tests
	cmake --build --preset windows-tests --target kelvara_frame_intervals kelvara_plain_loop
	bash scripts/bench_windows.sh $(WINDOWS_DIR)

# The whole suite again under the sanitizers, soak included, in build-asan/.
sanitize: test-deps
	cmake --preset sanitize
	cmake --build --preset sanitize
	ctest --preset sanitize

# The README's pictures of the real game, taken under Xvfb, into docs/.
screenshots: test-deps $(GAME_DIR)/kelvara
	bash scripts/screenshots.sh $(GAME_DIR) docs

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.hpp' '*.h')

clean:
	rm -rf $(PRESET_DIRS)
