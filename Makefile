# Scrapline build wrapper. `make play` and `make test` are the two commands a
# fresh Debian or Ubuntu machine needs.
JOBS   ?= $(shell nproc)
WERROR ?= $(if $(CI),ON,OFF)
XVFB   := $(if $(DISPLAY),,xvfb-run -a -s "-screen 0 1280x720x24")
PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: deps build play test bench asan clean install uninstall package

deps:
	@bash scripts/install-deps.sh

build/release/CMakeCache.txt:
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DSL_WERROR=$(WERROR)

build: deps build/release/CMakeCache.txt
	cmake --build build/release -j $(JOBS)

play: build
	./build/release/scrapline

test: build
	cd build/release && $(XVFB) ctest --output-on-failure -j $(JOBS) --timeout 300

# The game, its data, desktop entry, icons, metadata and manual below PREFIX
# (DESTDIR is put in front, for staging); the files written are listed in
# build/release/install_manifest.txt, which `make uninstall` reads.
install: build
	DESTDIR="$(DESTDIR)" cmake --install build/release --prefix "$(PREFIX)"

uninstall:
	DESTDIR="$(DESTDIR)" cmake -DMANIFEST=build/release/install_manifest.txt -P cmake/uninstall.cmake

# A Debian package in build/release/: scrapline_<version>_<arch>.deb
package: build
	cd build/release && cpack -G DEB

bench: deps
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DSL_BENCH=ON
	cmake --build build/bench -j $(JOBS)
	@for b in build/bench/bench/bench_*; do echo "== $$b"; $$b; done

asan: deps
	cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DSL_SANITIZE=ON -DSL_WERROR=$(WERROR)
	cmake --build build/asan -j $(JOBS)
	cd build/asan && LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp $(XVFB) ctest --output-on-failure -j $(JOBS) --timeout 900 -LE 'render|gui'
	@# The GL driver keeps allocations for the life of the process in frames
	@# no suppression can name; leak checks there would only report them.
	cd build/asan && ASAN_OPTIONS=detect_leaks=0 $(XVFB) ctest --output-on-failure -j $(JOBS) --timeout 900 -L 'render|gui'

clean:
	rm -rf build
