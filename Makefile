# Thin wrapper over CMake: `make run` builds and starts QRV86, `make wage` starts WAGE87,
# `make test` builds and runs every test (unit, screen, data and end-to-end). Both first install
# the Debian packages a fresh machine lacks (tools/install-deps; nothing when all are there).
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps build run wage test unit e2e sanitize bench deb pictures clean

all: build

deps:
	@tools/install-deps

# cmake_install.cmake is written only by a configure that succeeded, so a failed one is retried.
$(BUILD)/cmake_install.cmake: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/cmake_install.cmake
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/qrv86

wage: build
	$(BUILD)/wage87

# Unit and screen tests under the sanitizers, then everything (end-to-end and the Debian
# package included) on the normal build.
test: sanitize build
	ctest --test-dir $(BUILD)-asan --output-on-failure -LE 'e2e|package' -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

unit: build
	ctest --test-dir $(BUILD) --output-on-failure -LE e2e -j $(JOBS)

e2e: build
	ctest --test-dir $(BUILD) --output-on-failure -L e2e

sanitize: deps
	cmake -S . -B $(BUILD)-asan -DCMAKE_BUILD_TYPE=Debug -DQRV_SANITIZE=ON -DQRV_BENCH=OFF
	cmake --build $(BUILD)-asan -j $(JOBS)

bench: build
	$(BUILD)/bench/qrv_bench
	python3 bench/process_bench.py $(BUILD)/qrv86
	python3 bench/taxsim_bench.py $(BUILD)/qrv86

# The Debian package, build/qrv86_<version>-<revision>_amd64.deb. MAINTAINER="Full Name <address>"
# sets its maintainer field and keeps it for later packages (else DEBFULLNAME and DEBEMAIL, else
# git's user.name and user.email).
deb: build
	$(if $(MAINTAINER),cmake -S . -B $(BUILD) "-DQRV_PACKAGE_MAINTAINER=$(MAINTAINER)")
	cd $(BUILD) && cpack -G DEB

# The README's pictures of QRV86, docs/main-menu.png and docs/form-1040.png.
pictures: build
	tools/make-pictures $(BUILD) docs

clean:
	rm -rf $(BUILD) $(BUILD)-asan
