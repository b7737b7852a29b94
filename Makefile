# Vorn: `make run` starts the desktop program, `make test` runs every test, `make fuzz` fuzzes
# the parsers of outside text (clang, a build tree of its own).
BUILD ?= build
FUZZ_BUILD ?= build-fuzz
JOBS ?= $(shell nproc)
export CCACHE_DIR ?= $(HOME)/.cache/vorn-ccache
export CCACHE_SLOPPINESS = pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_BASEDIR = $(CURDIR)

.PHONY: all bootstrap build run test bench fuzz clean

all: build

bootstrap:
	@scripts/bootstrap

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: bootstrap $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	scripts/run-desktop $(BUILD)

test: build
	scripts/pg-test-server ctest --test-dir $(BUILD) -LE bench -j $(JOBS) --output-on-failure --timeout 600

bench: build
	@scripts/bootstrap bench
	scripts/pg-test-server ctest --test-dir $(BUILD) -L bench --output-on-failure -V

# FUZZ_S seconds per target at most (default 1800), FUZZ_JOBS targets at a time (default 1).
export FUZZ_S FUZZ_JOBS
fuzz:
	@scripts/bootstrap fuzz
	@test -f $(FUZZ_BUILD)/build.ninja || cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DVORN_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target vorn_fuzz_alvos
	scripts/fuzz $(FUZZ_BUILD)

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD)
