# SPDX-License-Identifier: GPL-3.0-or-later
BUILD ?= build
ASAN_BUILD ?= build-asan
WINDOWS_BUILD ?= build-windows
WEB_BUILD ?= build-web
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

PREFIX ?= /usr/local

# Folders are configured for Ninja, as Qt's own instructions and Qt Creator build; a folder already
# configured keeps the generator it was made with.
export CMAKE_GENERATOR ?= Ninja

# The release that test-debian runs the suite in: a Debian codename or suite name.
RELEASE ?= trixie

.PHONY: deps configure build run test test-asan test-debian windows test-windows test-sources web package-web test-package-web run-web test-web install package bench format

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j$$(nproc)

run: build
	$(BUILD)/src/Quadrato

# The suite, then the same suite built with AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer.
test: build
	ctest --test-dir $(BUILD) --output-on-failure -j$$(nproc)
	@$(MAKE) --no-print-directory test-asan

test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DQUADRATO_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j$$(nproc)
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j$$(nproc)

# The whole suite again in a minimal root of another Debian release, made with debootstrap and
# kept for the next run: the package is installed, started and purged there, in that root only,
# and so is the package for a school's server, played through Apache and nginx. First, that a
# command in the root sees nothing of this machine beyond it.
test-debian:
	@scripts/install-deps debootstrap
	tests/scripts/check-in-debian $(RELEASE)
	scripts/in-debian $(RELEASE) env QUADRATO_INSTALL_CHECK=1 make test
	QUADRATO_IN_DEBIAN_KEEP=$(WEB_BUILD) scripts/in-debian $(RELEASE) env QUADRATO_INSTALL_CHECK=1 make test-package-web

# Quadrato.exe for 64-bit Windows, its zip, its installer and its MSI, signed where
# QUADRATO_SIGN_PKCS12 names a certificate, cross-built with MinGW-w64 against
# a static Qt built once from Debian's source; in a Debian 13 root where this Debian's Qt is older.
windows:
	@scripts/windows $(WINDOWS_BUILD)

# The same, then the suite's tests that pass under Wine: the rules, the controls, the deferred
# controls and the message box.
test-windows:
	@scripts/windows $(WINDOWS_BUILD) test

# The release built again from its source archive alone, in a scratch folder, with the toolkit
# built afresh from the archive's own Debian source and no network: the same files. Long
# (the toolkit is built again), so not part of test-windows.
test-sources:
	@scripts/windows $(WINDOWS_BUILD) sources

# The static site for the browser in build-web/quadrato/, with its zip beside it, built with Emscripten against a
# static Qt for WebAssembly built once from Debian's source; in a Debian 13 root where this
# Debian's Qt is older.
web:
	@scripts/web $(WEB_BUILD)

# The same, and the site for a school's Debian server: build-web/quadrato-web_VERSION_all.deb.
package-web:
	@scripts/web $(WEB_BUILD) package

# The same, then served on 127.0.0.1 until interrupted; the address is printed.
run-web:
	@scripts/web $(WEB_BUILD) serve

# The site built, then played in this machine's browsers: headless Chromium over its DevTools
# protocol, headless Firefox ESR over WebDriver BiDi, and WebKit's MiniBrowser over WebDriver on
# a private X server; and served by Apache and nginx over HTTPS.
# The package for a school's server, checked with lintian and, where QUADRATO_INSTALL_CHECK=1
# asks, installed, played through Apache and nginx and purged: test-web does it here, test-debian
# in the Debian root.
test-package-web: package-web
	@scripts/install-deps chromium python3-websocket apache2 nginx libnginx-mod-http-brotli-static libnss3-tools \
	    openssl lintian
	PYTHONPATH=$(CURDIR)/scripts:$(CURDIR)/tests /usr/bin/python3 -B tests/web/package_in_chromium.py \
	    $(WEB_BUILD)/quadrato-web_*_all.deb

test-web: package-web
	@scripts/install-deps chromium firefox-esr webkit2gtk-driver python3-websocket brotli openssl libnss3-tools \
	    apache2 nginx libnginx-mod-http-brotli-static
	@cmake -S tests/web -B build-web-tests -DQUADRATO_SITE=$(CURDIR)/$(WEB_BUILD)/quadrato >/dev/null
	ctest --test-dir build-web-tests --output-on-failure -j$$(nproc)

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

package: build
	cd $(BUILD) && cpack

# Start-up against the toolkit's floor, on a private X server, and the cost of a click; then the
# start-up of Quadrato.exe under Wine against the same floor built with its Qt; then the site's
# first visit in headless Chromium, and the bytes it fetches, against the floor built for the browser.
bench: deps
	@cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DQUADRATO_BENCH=ON >/dev/null
	@cmake --build build-bench -j$$(nproc)
	@scripts/bench build-bench
	@echo
	@echo "Quadrato.exe under Wine, against the floor built with the same Qt:"
	@scripts/windows $(WINDOWS_BUILD) bench
	@echo
	@echo "The site in headless Chromium, against the floor built with the same Qt for WebAssembly:"
	@scripts/web $(WEB_BUILD) bench
	@scripts/install-deps chromium python3-websocket brotli
	@PYTHONPATH=$(CURDIR)/scripts /usr/bin/python3 -B bench/in-browser $(WEB_BUILD)/quadrato/index.html $(WEB_BUILD)/build/bench/floor_plain.html $${BENCH_RUNS:-21}

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')
