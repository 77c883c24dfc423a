# make run   builds the program and starts it with the sample data set ready
# make test  builds everything and runs every test
# make test-sanitize  the same under AddressSanitizer and UndefinedBehaviorSanitizer
# make bench builds and runs the benchmarks
# make fuzz  builds the fuzz targets with clang and runs each for FUZZ_SECONDS (60)
# make lint  the layer check, the layout (clang-format) and the naming rules (clang-tidy)
# WERROR=ON  turns every compiler warning into an error (CI does so)
# make install    installs the program, its manual page and the examples under
#                 PREFIX (default /usr/local), below DESTDIR when given
# make uninstall  removes exactly those files again
# make package    builds the Debian package build/package/kirvanel_1.9_*.deb

PREFIX ?= /usr/local
DESTDIR ?=
# The build tree that install, uninstall and package take the program from.
BUILD ?= build

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
WERROR ?= OFF
CONFIGURE = -G Ninja -DKIRVANEL_WERROR=$(WERROR)

.PHONY: all run test test-sanitize bench lint fuzz setup clean install uninstall package

all: build/kirvanel

setup:
	@sh tools/setup.sh

build/kirvanel: setup
	@[ -f build/build.ninja ] || cmake -S . -B build $(CONFIGURE) -DCMAKE_BUILD_TYPE=Release
	cmake --build build --target kirvanel -j $(JOBS)

run: build/kirvanel
	./build/kirvanel '/iexamples\sample.dat'

test: setup
	@[ -f build/build.ninja ] || cmake -S . -B build $(CONFIGURE) -DCMAKE_BUILD_TYPE=Release
	cmake --build build -j $(JOBS)
	cd build && ctest --output-on-failure -j $(JOBS)

test-sanitize: setup
	@[ -f build-sanitize/build.ninja ] || cmake -S . -B build-sanitize $(CONFIGURE) -DCMAKE_BUILD_TYPE=Debug -DKIRVANEL_SANITIZE=ON
	cmake --build build-sanitize -j $(JOBS)
	cd build-sanitize && ctest --output-on-failure -j $(JOBS)

bench: setup
	@[ -f build/build.ninja ] || cmake -S . -B build $(CONFIGURE) -DCMAKE_BUILD_TYPE=Release
	cmake --build build -j $(JOBS)
	sh bench/run.sh

lint: setup
	@[ -f build/build.ninja ] || cmake -S . -B build $(CONFIGURE) -DCMAKE_BUILD_TYPE=Release
	sh tools/check_layers.sh
	clang-format --dry-run --Werror src/*/*.cpp src/*/*.h tests/*/*.cpp tests/*/*.h tests/fuzz/targets/*.cpp bench/*.cpp bench/*.h tools/*.cpp
	run-clang-tidy -quiet -p build -j $(JOBS) '/src/' > build/clang-tidy.log 2>&1 || { grep -B2 -A4 'error:' build/clang-tidy.log; exit 1; }
	@echo "lint: layers, layout and names in order"

install: $(BUILD)/kirvanel
	@DESTDIR="$(DESTDIR)" sh tools/install.sh install "$(BUILD)" "$(PREFIX)"

# The list of what to remove comes from the build tree: a tree without the
# program is built first, without a word.
uninstall:
	@[ -x "$(BUILD)/kirvanel" ] || $(MAKE) --no-print-directory "$(BUILD)/kirvanel" >/dev/null
	@DESTDIR="$(DESTDIR)" sh tools/install.sh uninstall "$(BUILD)" "$(PREFIX)"

package: $(BUILD)/kirvanel
	cd "$(BUILD)" && cpack --config CPackConfig.cmake

fuzz: setup
	sh tests/fuzz/run.sh

clean:
	rm -rf build build-sanitize build-fuzz
