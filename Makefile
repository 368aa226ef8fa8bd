# The two commands: `make run` and `make test`. Both install what is missing first.
JOBS ?= $(shell nproc)
SECONDS ?= 600
PREFIX ?= /usr/local

.PHONY: deps build run test test-dev test-asan test-plain install package fuzz bench clean

deps:
	@bash scripts/install-deps

build: deps
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev -j $(JOBS)

run: build
	@cd build/samples && ../bin/tessaly scene.bmp

test: test-dev test-asan test-plain

test-dev: build
	@ctest --preset dev -j $(JOBS)

# The libraries and readers again under AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan -j $(JOBS)

# The readers, the engine and the view's paints again without the fast paths (TV_NO_SIMD).
test-plain: deps
	@cmake --preset plain >/dev/null
	@cmake --build --preset plain -j $(JOBS)
	@ctest --preset plain -j $(JOBS)

# Benchmarks of readers, engine, paints and Dromaly's frame rate, with Qt's reader and Pillow
# beside them; the importer against QImage::load, and a refused bomb's peak memory.
bench: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@bench/compare-peers build-release/bin/read_and_process
	@bash bench/run-skellion-bench build-release/bin/skellion_present
	@python3 bench/magnified-export-peak build-release/bin/plexwick
	@build-release/bin/import_load build-release/bench-import build-release/bin/tessaly
	@bash bench/run-cloud-bench build-release/bin/dromaly_cloud

# The programs, desktop entries, icons, manual pages and documents under PREFIX (DESTDIR honoured).
install: build
	@cmake --install build --prefix $(PREFIX)

# The Debian package, from the release build: build-release/tv-colour_<version>_<arch>.deb.
package: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@cd build-release && cpack -G DEB

# Fuzzes every reader for SECONDS seconds each (clang and libFuzzer).
fuzz: deps
	@bash fuzz/run-fuzz $(SECONDS)

clean:
	rm -rf build build-release build-asan build-fuzz build-plain
