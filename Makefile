# The two commands of the README: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all bootstrap configure build test run bench deb test32 program32 clean

all: build

bootstrap:
	@scripts/bootstrap

configure: bootstrap
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) -LE package

run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target ProjectOrvanel
	@$(BUILD)/orvanel

# Benchmarks build in their own tree with the program's own flags, and are never part of `make test`.
bench: bootstrap
	@cmake -S . -B build-bench $(CMAKE_FLAGS) -DORVANEL_BENCH=ON >/dev/null
	@cmake --build build-bench -j $(JOBS)
	@for b in build-bench/bench/bench_*; do [ -x "$$b" ] && "$$b" || exit 1; done
	@scripts/bench-lanes

# The Debian package of the program, from the install rules; its path is the last line printed.
deb: configure
	@scripts/bootstrap package
	@cmake --build $(BUILD) -j $(JOBS) --target ProjectOrvanel orvanel_package_docs
	@cd $(BUILD) && cpack -G DEB | sed -n 's/^CPack: - package: \(.*\) generated\.$$/\1/p' >package/deb-path
	@lintian --fail-on error $$(cat $(BUILD)/package/deb-path)
	@cat $(BUILD)/package/deb-path

# The 32-bit x86 build (multilib compilers, reals in x87 extended precision): every layer below the Qt
# binding with its tests, then the engine's values compared with those of the 64-bit build.
test32: configure
	@scripts/bootstrap i386
	@cmake -S . -B build32 -DCMAKE_TOOLCHAIN_FILE=cmake/i386.cmake $(CMAKE_FLAGS) -DORVANEL_QT=OFF \
	  -DORVANEL_GTEST_SOURCE=/usr/src/googletest -DCMAKE_CROSSCOMPILING_EMULATOR="$$(scripts/i386-emulator)" >/dev/null
	@cmake --build build32 -j $(JOBS)
	@cd build32 && ctest --output-on-failure -j $(JOBS)
	@cmake --build $(BUILD) -j $(JOBS) --target test_engine
	@scripts/compare-engine $(BUILD)/tests/engine/test_engine "$$(scripts/i386-emulator) build32/tests/engine/test_engine"

# The whole 32-bit x86 program with Debian's i386 Qt (installed beside the 64-bit one), then the same
# study's workbook written by both programs and compared cell by cell.
program32: build
	@scripts/bootstrap i386-qt
	@cmake -S . -B build32qt -DCMAKE_TOOLCHAIN_FILE=cmake/i386.cmake $(CMAKE_FLAGS) \
	  -DORVANEL_GTEST_SOURCE=/usr/src/googletest >/dev/null
	@cmake --build build32qt -j $(JOBS) --target ProjectOrvanel
	@scripts/compare-program $(BUILD)/orvanel "$$(scripts/i386-emulator) build32qt/orvanel"

clean:
	rm -rf $(BUILD) build-bench build32 build32qt
