# The two commands: `make run` and `make test`. Both install what is missing first.
JOBS ?= $(shell nproc)
SECONDS ?= 600
PREFIX ?= /usr/local

.PHONY: deps build run test test-dev test-asan test-plain install package reproducible fuzz bench bench-hardened clean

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
	@$(MAKE) --no-print-directory bench-hardened

# The release build again with the hardening the package is built with (debian/rules), beside
# the release one.
HARDENING = DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_LDFLAGS_MAINT_APPEND="-Wl,-z,ibt -Wl,-z,shstk" \
    DEB_CXXFLAGS_MAINT_APPEND="-fstack-clash-protection -fcf-protection" dpkg-buildflags --get
bench-hardened: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target read_and_process
	@cmake --preset release -B build-hardened \
	    -DCMAKE_CXX_FLAGS="$$($(HARDENING) CXXFLAGS) $$($(HARDENING) CPPFLAGS)" \
	    -DCMAKE_EXE_LINKER_FLAGS="$$($(HARDENING) LDFLAGS)" >/dev/null
	@cmake --build build-hardened -j $(JOBS) --target read_and_process
	@bench/compare-hardened build-release/bin/read_and_process build-hardened/bin/read_and_process

# The programs, desktop entries, icons, manual pages and documents under PREFIX (DESTDIR honoured).
install: build
	@cmake --install build --prefix $(PREFIX)

# The Debian source and binary packages (dpkg-buildpackage, from debian/) in build-deb/, checked
# by lintian and hardening-check. DEB_BUILD_OPTIONS=nocheck leaves the unit tests out.
package:
	@bash scripts/install-deps package
	@JOBS=$(JOBS) bash scripts/build-package build-deb
	@lintian --pedantic --display-info build-deb/tv-colour_*.changes && echo "lintian: nothing to report"
	@bash scripts/check-hardening build-deb/tv-colour_*_$$(dpkg --print-architecture).deb

# Two package builds of the last commit in different folders must give the same .deb files.
reproducible:
	@bash scripts/install-deps package
	@JOBS=$(JOBS) bash scripts/check-reproducible

# Fuzzes every reader for SECONDS seconds each (clang and libFuzzer).
fuzz: deps
	@bash fuzz/run-fuzz $(SECONDS)

clean:
	rm -rf build build-release build-asan build-fuzz build-plain build-hardened build-deb
