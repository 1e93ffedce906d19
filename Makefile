# One command each: `make run` builds and starts the game, `make test` runs every test.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

SOAK_DIR ?= build-soak

.PHONY: deps configure build run suite test soak package screenshots sanitize bench format clean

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

# The README's pictures of the real game, taken under Xvfb, into docs/.
screenshots: build
	bash scripts/screenshots.sh $(BUILD_DIR) docs

# Every test, then the soak at full length under the sanitizers.
test: suite
	@$(MAKE) --no-print-directory soak

# The soak and the leak cycles under AddressSanitizer and UndefinedBehaviorSanitizer, in a
# folder of their own that builds only them, the game library and the assets.
soak: deps
	@cmake -S . -B $(SOAK_DIR) -DKELVARA_SANITIZE=ON -DKELVARA_SOAK_ONLY=ON >/dev/null
	@cmake --build $(SOAK_DIR) -j $(JOBS)
	cd $(SOAK_DIR) && ctest --output-on-failure -j $(JOBS)

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer, soak included.
sanitize:
	@$(MAKE) --no-print-directory suite BUILD_DIR=build-asan CMAKE_FLAGS="-DKELVARA_SANITIZE=ON"

# Every benchmark, ending with one table of the figures that have goals.
bench: build
	bash scripts/bench.sh $(BUILD_DIR)

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.hpp')

clean:
	rm -rf build build-asan $(SOAK_DIR)
