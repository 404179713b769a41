BUILD ?= build
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: deps configure build run test format

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j$$(nproc)

run: build
	$(BUILD)/src/Quadrato

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j$$(nproc)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')
