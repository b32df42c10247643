# Thin front door: CMake builds the host, npm holds the test tools.
# `make run` and `make test` install what is missing first.

BUILD := build
CMAKE_FLAGS := -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: run test build deps serve lint install clean

run: deps build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display found: run it under a virtual one with 'xvfb-run -a dbus-run-session make run'."; exit 1; \
	fi
	./$(BUILD)/tavelune

# Lint is one layer of the tests (tools/run-tests.sh runs `make lint`).
test: deps build
	./tools/run-tests.sh

deps:
	./tools/install-deps.sh

build:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j2

serve:
	node tools/serve.mjs

lint:
	find host -name '*.cpp' -o -name '*.h' | xargs -r clang-format --dry-run --Werror
	npx eslint page tests tools bench host/tests desktop
	npx prettier --check --log-level warn .

install: build
	cmake --install $(BUILD) $(if $(PREFIX),--prefix $(PREFIX))

clean:
	rm -rf $(BUILD) test-output
