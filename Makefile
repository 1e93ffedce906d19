# One command each: `make run` builds and starts the game, `make test` runs every test.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

SOAK_DIR ?= build-soak
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 300
FUZZ_SMOKE_SECONDS ?= 30
FUZZ_TARGETS ?= png font wav

.PHONY: deps configure build run suite test soak package screenshots sanitize bench format clean \
	fuzz-build fuzz fuzz-smoke

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) >/dev/null
	@touch $(BUILD_DIR)/.configured

# On an up-to-date tree the package check and the configure are skipped: each runs again only
# when what it depends on is newer than its mark, and cmake --build configures again by itself
# when a CMakeLists.txt changes. CMAKE_FLAGS given on the command line always configure.
DEPS_MARK = $(BUILD_DIR)/.deps-installed
CONFIGURED_MARK = $(BUILD_DIR)/.configured
READY = $(if $(CMAKE_FLAGS),configure,$(CONFIGURED_MARK))

$(DEPS_MARK): scripts/install-deps.sh
	@bash scripts/install-deps.sh
	@mkdir -p $(BUILD_DIR) && touch $@

$(CONFIGURED_MARK): $(DEPS_MARK)
	@cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) >/dev/null
	@touch $@

build: $(READY)
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# The game, its audio probe and the assets, built again only when a file they are made from is
# newer than the last such build: even a build with nothing to do takes seconds to find that
# out, so an up-to-date tree starts the game at once.
GAME_MARK = $(BUILD_DIR)/.game-built
GAME_SOURCES = $(shell find src tools cmake packaging -type f) \
    $(wildcard CMakeLists.txt */CMakeLists.txt */*/CMakeLists.txt)

$(GAME_MARK): $(READY) $(GAME_SOURCES)
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target kelvara kelvara_audio_probe
	@touch $@

# Through the same launcher as an installed game: on SDL's dummy audio driver, with one line
# saying so, when no audio device opens on this machine.
run: $(GAME_MARK)
	$(BUILD_DIR)/kelvara-launcher

# Every test of one build folder; SUITE_ARGS go to ctest.
SUITE_ARGS ?=
suite: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) $(SUITE_ARGS)

# The Debian package, kelvara_<version>_<arch>.deb, in the build folder.
package: build
	cd $(BUILD_DIR) && cpack -G DEB

# The README's pictures of the real game, taken under Xvfb, into docs/.
screenshots: build
	bash scripts/screenshots.sh $(BUILD_DIR) docs

# Every test, then the soak at full length under the sanitizers with a short run of each fuzz
# target beside it. The suite leaves out its own shorter, plain run of the same soak programs.
test:
	@$(MAKE) --no-print-directory suite SUITE_ARGS="--label-exclude soak"
	@$(MAKE) --no-print-directory fuzz-build
	@$(MAKE) --no-print-directory soak SOAK_FUZZ_SMOKE=$(abspath $(FUZZ_DIR))

# The soak and the leak cycles under AddressSanitizer and UndefinedBehaviorSanitizer, in a
# folder of their own that builds only them and the game library. The assets are the plain
# build's, brought up to date there, when that folder has been configured; otherwise this
# folder generates its own. SOAK_FUZZ_SMOKE names a fuzz build whose targets then run their
# smoke test among the soak's: the cycles keep one core for minutes after the soak and its
# replay are done with the other.
SOAK_ASSETS_FROM = $(if $(wildcard $(BUILD_DIR)/CMakeCache.txt),$(abspath $(BUILD_DIR)))
SOAK_FUZZ_SMOKE ?=
# Each target alone on a core: 20 s gives it the processor time of fuzz-smoke's 30 s side by side.
SOAK_FUZZ_SMOKE_SECONDS ?= 20
soak: deps
	@cmake -S . -B $(SOAK_DIR) -DKELVARA_SANITIZE=ON -DKELVARA_SOAK_ONLY=ON \
		-DKELVARA_ASSETS_FROM=$(SOAK_ASSETS_FROM) -DKELVARA_FUZZ_SMOKE_BUILD=$(SOAK_FUZZ_SMOKE) \
		-DKELVARA_FUZZ_SMOKE_SECONDS=$(SOAK_FUZZ_SMOKE_SECONDS) \
		"-DKELVARA_FUZZ_SMOKE_TARGETS=$(FUZZ_TARGETS)" >/dev/null
	@cmake --build $(SOAK_DIR) -j $(JOBS)
	cd $(SOAK_DIR) && ctest --output-on-failure -j $(JOBS)

# The fuzz targets, built with clang's libFuzzer in a folder of their own.
fuzz-build: deps
	@CC=clang CXX=clang++ cmake -S fuzz -B $(FUZZ_DIR) >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS)

# Each fuzz target FUZZ_SECONDS in turn, at a low priority, growing its corpus in
# $(FUZZ_DIR)/corpus/ from one run to the next. Any input that fails is kept in fuzz/regressions/.
fuzz: fuzz-build
	FUZZ_NICE=1 bash fuzz/run.sh $(FUZZ_DIR) $(FUZZ_SECONDS) $(FUZZ_DIR)/corpus $(FUZZ_TARGETS)

# About half a minute of each target from its seeds alone, the targets side by side, in a folder
# thrown away afterwards.
fuzz-smoke: fuzz-build
	@FUZZ_PARALLEL=1 bash fuzz/smoke.sh $(FUZZ_DIR) $(FUZZ_SMOKE_SECONDS) $(FUZZ_TARGETS)

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer, soak included.
sanitize:
	@$(MAKE) --no-print-directory suite BUILD_DIR=build-asan CMAKE_FLAGS="-DKELVARA_SANITIZE=ON"

# Every benchmark, ending with one table of the figures that have goals.
bench: build
	bash scripts/bench.sh $(BUILD_DIR)

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.hpp' '*.h')

clean:
	rm -rf build build-asan $(SOAK_DIR) $(FUZZ_DIR)
