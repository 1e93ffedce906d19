# One command each: `make run` builds and starts the game, `make test` runs every test.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# Ninja shows a build's progress on one line, without Make's "Entering directory" lines.
GENERATOR ?= Ninja

ASAN_DIR ?= build-asan
SOAK_DIR ?= build-soak
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 300
FUZZ_SMOKE_SECONDS ?= 30
FUZZ_TARGETS ?= png font wav

.PHONY: deps test-deps configure configure-game build run suite test soak package reproducible \
	screenshots sanitize bench format clean fuzz-build fuzz fuzz-smoke

# The game's packages; test-deps adds those of the tests, benchmarks, fuzzing and packaging.
deps:
	@bash scripts/install-deps.sh

test-deps:
	@bash scripts/install-deps.sh --test

# The generator a folder was configured with, empty when it has not been.
generator_of = $(shell sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' $(1)/CMakeCache.txt 2>/dev/null)
# $(call cmake_configure,FOLDER,SOURCE,FLAGS[,ENVIRONMENT]) configures quietly with GENERATOR.
# cmake refuses to switch a configured folder to another generator, so one configured with
# another keeps it, and the user is told how to change it.
cmake_configure = $(if $(filter-out $(GENERATOR),$(call generator_of,$(1))),\
	echo "$(1)/ keeps the generator it was made with ($(call generator_of,$(1))):\
	remove it (make clean) to build there with $(GENERATOR)" >&2;) \
	$(4) cmake -S $(2) -B $(1) $(if $(call generator_of,$(1)),,-G "$(GENERATOR)") $(3) >/dev/null

# The game alone (`make run`) needs fewer packages than the tests, so a build folder keeps two
# sets of marks: the game's, and those of everything, which stand for the game's too. Asking
# for the tests and benchmarks by name makes their configure fail on whatever they miss.
# On an up-to-date tree the package check and the configure are skipped: each runs again only
# when what it depends on is newer than its mark, and cmake --build configures again by itself
# when a CMakeLists.txt changes. CMAKE_FLAGS given on the command line always configure.
DEPS_MARK = $(BUILD_DIR)/.deps-installed
GAME_DEPS_MARK = $(BUILD_DIR)/.deps-installed-game
CONFIGURED_MARK = $(BUILD_DIR)/.configured
GAME_CONFIGURED_MARK = $(BUILD_DIR)/.configured-game
READY = $(if $(CMAKE_FLAGS),configure,$(CONFIGURED_MARK))
GAME_READY = $(if $(CMAKE_FLAGS),configure-game,$(GAME_CONFIGURED_MARK))
TEST_CMAKE_FLAGS = -DKELVARA_TESTS=ON -DKELVARA_BENCHMARKS=ON

$(DEPS_MARK): scripts/install-deps.sh
	@bash scripts/install-deps.sh --test
	@mkdir -p $(BUILD_DIR) && touch $@ $(GAME_DEPS_MARK)

$(GAME_DEPS_MARK): scripts/install-deps.sh
	@bash scripts/install-deps.sh
	@mkdir -p $(BUILD_DIR) && touch $@

configure $(CONFIGURED_MARK): $(DEPS_MARK)
	@$(call cmake_configure,$(BUILD_DIR),.,$(TEST_CMAKE_FLAGS) $(CMAKE_FLAGS))
	@touch $(CONFIGURED_MARK) $(GAME_CONFIGURED_MARK)

configure-game $(GAME_CONFIGURED_MARK): $(GAME_DEPS_MARK)
	@$(call cmake_configure,$(BUILD_DIR),.,$(CMAKE_FLAGS))
	@touch $(GAME_CONFIGURED_MARK)

build: $(READY)
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# The game, its audio probe and the assets, built again only when a file they are made from is
# newer than the last such build: even a build with nothing to do takes seconds to find that
# out, so an up-to-date tree starts the game at once.
GAME_MARK = $(BUILD_DIR)/.game-built
GAME_SOURCES = $(shell find src tools cmake packaging -type f) debian/changelog \
    $(wildcard CMakeLists.txt */CMakeLists.txt */*/CMakeLists.txt)

$(GAME_MARK): $(GAME_READY) $(GAME_SOURCES)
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

# The Debian packages, built with Debian's own tools (dpkg-buildpackage, debhelper and debian/)
# from a copy of the source in the build folder, and left there: kelvara_<version>_<arch>.deb,
# kelvara-data_<version>_all.deb and the debug symbols' kelvara-dbgsym_<version>_<arch>.deb.
# It builds the game and its assets alone, with the game's packages and the packaging tools.
package:
	@bash scripts/install-deps.sh --package
	@bash packaging/build-debs.sh $(BUILD_DIR)

# Builds the packages twice, in folders of different paths minutes apart, and checks that they
# are the same byte for byte.
reproducible:
	@bash scripts/install-deps.sh --package
	@bash tests/package/reproducible_test.sh $(BUILD_DIR)/reproducible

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
soak: test-deps
	@$(call cmake_configure,$(SOAK_DIR),.,-DKELVARA_SANITIZE=ON -DKELVARA_SOAK_ONLY=ON \
		-DKELVARA_ASSETS_FROM=$(SOAK_ASSETS_FROM) -DKELVARA_FUZZ_SMOKE_BUILD=$(SOAK_FUZZ_SMOKE) \
		-DKELVARA_FUZZ_SMOKE_SECONDS=$(SOAK_FUZZ_SMOKE_SECONDS) \
		"-DKELVARA_FUZZ_SMOKE_TARGETS=$(FUZZ_TARGETS)")
	@cmake --build $(SOAK_DIR) -j $(JOBS)
	cd $(SOAK_DIR) && ctest --output-on-failure -j $(JOBS)

# The fuzz targets, built with clang's libFuzzer in a folder of their own.
fuzz-build: test-deps
	@$(call cmake_configure,$(FUZZ_DIR),fuzz,,CC=clang CXX=clang++)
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
	@$(MAKE) --no-print-directory suite BUILD_DIR=$(ASAN_DIR) CMAKE_FLAGS="-DKELVARA_SANITIZE=ON"

# Every benchmark, ending with one table of the figures that have goals.
bench: build
	bash scripts/bench.sh $(BUILD_DIR)

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.hpp' '*.h')

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(SOAK_DIR) $(FUZZ_DIR)
