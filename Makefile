# Two commands set everything up: `make play` and `make test`.
# Each installs the Debian packages it is missing, configures, builds and runs.

PACKAGES := cmake g++ make pkg-config ccache libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev \
            libsqlite3-dev libpng-dev nlohmann-json3-dev libgtest-dev libgmock-dev \
            libbenchmark-dev fonts-dejavu-core fonts-noto-color-emoji openmpi-bin libopenmpi-dev
export CCACHE_BASEDIR := $(CURDIR)
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

# The contact sheet's montage.
SHEET_PACKAGES := imagemagick fonts-dejavu-core
SHEET_DIR ?= build/contact-sheet

# The browser build: Debian's Emscripten, with the libraries built from Debian's own sources
# into WEB_DEPS, outside the checkout so every clone on this machine reuses them. Each version of
# the script that builds them has its own prefix: checkouts at different commits would otherwise
# build over each other's libraries, even while one of them is using them.
WEB_PACKAGES := emscripten cmake make pkg-config ccache dpkg-dev tcl python3 python3-fonttools \
                nlohmann-json3-dev fonts-dejavu-core fonts-noto-color-emoji
WEB_TEST_PACKAGES := chromium
WEB_DEPS ?= $(or $(XDG_CACHE_HOME),$(HOME)/.cache)/vexo-slots/web-deps-$(shell sha256sum tools/build-web-deps.sh | cut -c1-12)
# Debian's emcc finds its JavaScript modules under NODE_PATH; pkg-config sees only the web libraries.
WEB_ENV := NODE_PATH=/usr/share/nodejs EMSDK_PYTHON=/usr/bin/python3 EMCC_SKIP_SANITY_CHECK=1 \
           PKG_CONFIG_LIBDIR=$(WEB_DEPS)/lib/pkgconfig PKG_CONFIG_PATH=

.PHONY: play test build build-test deps bench rtp machine-readme contact-sheet clean web web-deps web-serve web-test web-test-deps web-test-if-ready

play: build
	./build/slots $(ARGS)

test: build-test
	ctest --test-dir build-test --output-on-failure -j $(JOBS) --timeout 1200
	@$(MAKE) --no-print-directory web-test-if-ready

build: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXO_TESTS=OFF
	cmake --build build -j $(JOBS)

build-test: deps
	cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DVEXO_SANITIZE=ON -DVEXO_BENCH=OFF
	cmake --build build-test -j $(JOBS)

# What a machine file returns: make rtp FILE=data/machines/fruit_fiesta.json [ARGS="--report r.html"]
rtp: deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DVEXO_TESTS=OFF
	cmake --build build-bench -j $(JOBS) --target slots-rtp
	./build-bench/slots-rtp $(FILE) $(ARGS)

# Rewrites the settings tables of data/machines/README.md from the components' field tables.
machine-readme: build-test
	VEXO_WRITE_README=1 ./build-test/vexo_tests --gtest_filter='MachineFileReference.TheReadmeShowsTheFieldTables'

# Every machine in every state and every lobby window, landscape and portrait, on one labelled
# picture: make contact-sheet [SHEET_DIR=/tmp/shots] -> SHEET_DIR/contact-sheet.png, shots in SHEET_DIR/sheet/.
contact-sheet: build
	@sh tools/install-deps.sh $(SHEET_PACKAGES)
	JOBS=$(JOBS) tools/contact-sheet.sh $(SHEET_DIR)

bench: deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DVEXO_TESTS=OFF
	cmake --build build-bench -j $(JOBS) --target vexo_bench
	./build-bench/vexo_bench

deps:
	@sh tools/install-deps.sh $(PACKAGES)

web: web-deps
	@# Libraries built again since the last configure: CMake would keep what it found of the old ones.
	@[ ! -f build-web-obj/CMakeCache.txt ] || [ build-web-obj/CMakeCache.txt -nt $(WEB_DEPS)/.done ] \
	  || rm build-web-obj/CMakeCache.txt
	$(WEB_ENV) emcmake cmake -S . -B build-web-obj -DCMAKE_BUILD_TYPE=Release -DVEXO_TESTS=OFF -DVEXO_BENCH=OFF \
	  -DVEXO_WEB_OUT=$(CURDIR)/build-web -DCMAKE_FIND_ROOT_PATH=$(WEB_DEPS) >/dev/null
	$(WEB_ENV) cmake --build build-web-obj -j $(JOBS) --target slots
	@echo "The page is in build-web/: $$(du -cb build-web/* | tail -1 | cut -f1) bytes," \
	  "$$(cat build-web/* | gzip -9 | wc -c) gzipped. make web-serve serves it."

web-deps:
	@sh tools/install-deps.sh $(WEB_PACKAGES)
	@JOBS=$(JOBS) tools/build-web-deps.sh $(WEB_DEPS)

web-serve: web
	@echo "Serving build-web/ on http://127.0.0.1:8080/"
	cd build-web && python3 -m http.server 8080 --bind 127.0.0.1

# Chromium from Debian and the DevTools client from npm (checked against the lock file; no
# install scripts run, and nothing downloads a browser).
web-test-deps:
	@sh tools/install-deps.sh $(WEB_TEST_PACKAGES)
	@command -v npm >/dev/null 2>&1 || sh tools/install-deps.sh nodejs npm
	@if [ ! -f tests/web/node_modules/.installed ] || [ tests/web/package-lock.json -nt tests/web/node_modules/.installed ]; then \
	  cd tests/web && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error && touch node_modules/.installed; \
	fi

web-test: web web-test-deps
	node tests/web/phone-test.mjs build-web build-web-shots

# make test plays the browser build too when this machine is ready for it (Chromium, Emscripten and
# the web libraries already built) and says why not otherwise; it never builds those itself unless
# WEB_TEST=always, which .ci/run sets: there the browser test runs or the run fails.
web-test-if-ready:
	@if [ "$(WEB_TEST)" = always ]; then \
	  $(MAKE) --no-print-directory web-test; \
	elif ! command -v chromium >/dev/null 2>&1; then \
	  echo "Browser test skipped: Chromium is not installed (make web-test installs it)."; \
	elif ! command -v emcc >/dev/null 2>&1 || ! tools/build-web-deps.sh --check $(WEB_DEPS); then \
	  echo "Browser test skipped: the web libraries are not built yet (make web-test builds them once, 10 to 15 minutes)."; \
	else \
	  $(MAKE) --no-print-directory web-test; \
	fi

clean:
	rm -rf build build-test build-bench build-web build-web-obj build-web-shots
