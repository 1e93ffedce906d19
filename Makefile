# One command each: `make run` builds and starts the game, `make test` runs every test.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

SOAK_DIR ?= build-soak
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 300
FUZZ_SMOKE_SECONDS ?= 30
FUZZ_TARGETS ?= png font wav

.PHONY: deps configure build run suite test soak package sanitize bench format clean \
	fuzz-build fuzz fuzz-smoke

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# Through the same launcher as an installed game: on SDL's dummy audio driver, with one line
# saying so, when no audio device opens on this machine.
run: build
	$(BUILD_DIR)/kelvara-launcher

# Every test of one build folder.
suite: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# The Debian package, kelvara_<version>_<arch>.deb, in the build folder.
package: build
	cd $(BUILD_DIR) && cpack -G DEB

# Every test, then the soak at full length under the sanitizers, then a short run of each
# fuzz target.
test: suite
	@$(MAKE) --no-print-directory soak
	@$(MAKE) --no-print-directory fuzz-smoke

# The soak and the leak cycles under AddressSanitizer and UndefinedBehaviorSanitizer, in a
# folder of their own that builds only them, the game library and the assets.
soak: deps
	@cmake -S . -B $(SOAK_DIR) -DKELVARA_SANITIZE=ON -DKELVARA_SOAK_ONLY=ON >/dev/null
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

# About half a minute of each target from its seeds alone, in a folder thrown away afterwards.
fuzz-smoke: fuzz-build
	@work=$$(mktemp -d) && trap 'rm -rf "$$work"' EXIT && \
		bash fuzz/run.sh $(FUZZ_DIR) $(FUZZ_SMOKE_SECONDS) "$$work" $(FUZZ_TARGETS)

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer, soak included.
sanitize:
	@$(MAKE) --no-print-directory suite BUILD_DIR=build-asan CMAKE_FLAGS="-DKELVARA_SANITIZE=ON"

# Every benchmark, ending with one table of the figures that have goals.
bench: build
	bash scripts/bench.sh $(BUILD_DIR)

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.hpp')

clean:
	rm -rf build build-asan $(SOAK_DIR) $(FUZZ_DIR)
