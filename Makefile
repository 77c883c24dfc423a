# make run   builds the program and starts it with the sample data set ready
# make test  builds everything and runs every test
# make test-sanitize  the same under AddressSanitizer and UndefinedBehaviorSanitizer
# make bench builds and runs the benchmarks
# make fuzz  builds the fuzz targets with clang and runs each for FUZZ_SECONDS (60)

JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all run test test-sanitize bench fuzz setup clean

all: build/kirvanel

setup:
	@sh tools/setup.sh

build/kirvanel: setup
	@[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build build --target kirvanel -j $(JOBS)

run: build/kirvanel
	./build/kirvanel '/iexamples\sample.dat'

test: setup
	@[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build build -j $(JOBS)
	cd build && ctest --output-on-failure -j $(JOBS)

test-sanitize: setup
	@[ -f build-sanitize/build.ninja ] || cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKIRVANEL_SANITIZE=ON
	cmake --build build-sanitize -j $(JOBS)
	cd build-sanitize && ctest --output-on-failure -j $(JOBS)

bench: setup
	@[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build build -j $(JOBS)
	sh bench/run.sh

fuzz: setup
	sh tests/fuzz/run.sh

clean:
	rm -rf build build-sanitize build-fuzz
