# make run [ARGS=--test-devices]   install packages, build, start the program
# make test                        install packages, build, run every test with the test services
# make package                     install packages, build, make the Debian package in $(BUILD)/
BUILD ?= build
ARGS ?=

.PHONY: run test package build deps configure

deps:
	bash scripts/install-deps.sh

configure: deps
	@if [ ! -f $(BUILD)/build.ninja ]; then cmake -S . -B $(BUILD) -G Ninja; fi

build: configure
	cmake --build $(BUILD)

run: build
	./$(BUILD)/bin/vantorel-orvinta $(ARGS)

test: build
	bash scripts/run-tests.sh $(BUILD)

package: build
	cmake --build $(BUILD) --target package
