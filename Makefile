# Vorn: `make run` starts the desktop program, `make test` runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)
export CCACHE_DIR ?= $(HOME)/.cache/vorn-ccache
export CCACHE_SLOPPINESS = pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_BASEDIR = $(CURDIR)

.PHONY: all bootstrap build run test bench clean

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

clean:
	rm -rf $(BUILD)
