# Thin wrapper over CMake: `make run` builds and starts QRV86 in the folder of your returns,
# `make wage` starts WAGE87, `make test` builds and runs every test (unit, screen, data and
# end-to-end). Both first install the Debian packages a fresh machine lacks (tools/install-deps;
# nothing when all are there). It works from any folder: `make -f <checkout>/Makefile run`.

# The checkout is the folder of this Makefile, wherever make is started.
SOURCE := $(patsubst %/,%,$(dir $(realpath $(lastword $(MAKEFILE_LIST)))))
# A BUILD given on the command line is taken from the folder make is started in.
BUILD ?= $(SOURCE)/build
build := $(abspath $(BUILD))
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# The folder `make run` starts QRV86 in, its drive C:: the saved returns, QRV86.OPT and the
# printed files land there, never among the sources. Created when missing.
DIR ?= $(if $(HOME),$(HOME)/QRV86)

.PHONY: all deps build run wage test unit e2e sanitize bench deb pictures clean

all: build

deps:
	@"$(SOURCE)/tools/install-deps"

# cmake_install.cmake is written only by a configure that succeeded, so a failed one is retried.
$(build)/cmake_install.cmake: | deps
	cmake -S "$(SOURCE)" -B "$(build)" -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(build)/cmake_install.cmake
	cmake --build "$(build)" -j $(JOBS)

# The folder is named first, before the build's lines, and again once QRV86 has ended.
run:
	@dir="$(DIR)"; case $$dir in /*) ;; "") echo "make run: no HOME; say where: DIR=<folder>" >&2; \
	 exit 2 ;; *) dir="$$PWD/$$dir" ;; esac; \
	 echo "QRV86 keeps your returns in $$dir (another folder: make run DIR=...)"
	@$(MAKE) --no-print-directory -f "$(SOURCE)/Makefile" build
	@mkdir -p "$(DIR)"
	cd "$(DIR)" && "$(build)/qrv86"
	@cd "$(DIR)" && echo "Your returns (QRV86's drive C:) are in $$PWD"

# WAGE87 writes no files: it runs in the folder make is started in.
wage: build
	"$(build)/wage87"

# Unit and screen tests under the sanitizers, then everything (end-to-end and the Debian
# package included) on the normal build.
test: sanitize build
	ctest --test-dir "$(build)-asan" --output-on-failure -LE 'e2e|package' -j $(JOBS)
	ctest --test-dir "$(build)" --output-on-failure -j $(JOBS)

unit: build
	ctest --test-dir "$(build)" --output-on-failure -LE e2e -j $(JOBS)

e2e: build
	ctest --test-dir "$(build)" --output-on-failure -L e2e

sanitize: deps
	cmake -S "$(SOURCE)" -B "$(build)-asan" -DCMAKE_BUILD_TYPE=Debug -DQRV_SANITIZE=ON -DQRV_BENCH=OFF
	cmake --build "$(build)-asan" -j $(JOBS)

bench: build
	"$(build)/bench/qrv_bench"
	python3 "$(SOURCE)/bench/process_bench.py" "$(build)/qrv86"
	python3 "$(SOURCE)/bench/taxsim_bench.py" "$(build)/qrv86"

# The Debian package, build/qrv86_<version>-<revision>_amd64.deb. MAINTAINER="Full Name <address>"
# sets its maintainer field and keeps it for later packages (else DEBFULLNAME and DEBEMAIL, else
# git's user.name and user.email).
deb: build
	$(if $(MAINTAINER),cmake -S "$(SOURCE)" -B "$(build)" "-DQRV_PACKAGE_MAINTAINER=$(MAINTAINER)")
	cd "$(build)" && cpack -G DEB

# The pictures of the README and docs/FIRST-RETURN.md, docs/*.png.
pictures: build
	"$(SOURCE)/tools/make-pictures" "$(build)" "$(SOURCE)/docs"

clean:
	rm -rf "$(build)" "$(build)-asan"
