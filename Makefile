# Two commands set everything up: `make play` and `make test`.
# Each installs the Debian packages it is missing, configures, builds and runs.

PACKAGES := cmake g++ make pkg-config ccache libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev \
            libsqlite3-dev libpng-dev nlohmann-json3-dev libgtest-dev libgmock-dev \
            libbenchmark-dev fonts-dejavu-core fonts-noto-color-emoji
export CCACHE_BASEDIR := $(CURDIR)
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: play test build build-test deps bench rtp clean

play: build
	./build/slots $(ARGS)

test: build-test
	ctest --test-dir build-test --output-on-failure -j $(JOBS) --timeout 600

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

bench: deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DVEXO_TESTS=OFF
	cmake --build build-bench -j $(JOBS) --target vexo_bench
	./build-bench/vexo_bench

deps:
	@sh tools/install-deps.sh $(PACKAGES)

clean:
	rm -rf build build-test build-bench
