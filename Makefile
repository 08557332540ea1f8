# The two set-up commands of formix, over CMake.
#   make run   install what is missing, build, start formix-laserjet on a sample
#   make test  install what is missing, build, run every test
#   make bench the benchmarks, formix beside nano, jstar and vim.tiny, into
#              README.md's table (not part of make test)
# Also: make build, make install (PREFIX=/some/where to install elsewhere),
# make deb (the Debian package, in dist/) and make deb-check (lintian on it),
# make test-sanitize, make build-clang, make fuzz (FUZZ_SECONDS=N per
# target), make clean.
#
# make build, make run and make install need only what building and running
# need, and build the programs as a user or packager gets them, in
# RELEASE_DIR; the tests, with warnings as errors, are built in BUILD_DIR.

BUILD_DIR    ?= build
RELEASE_DIR  ?= build-release
SANITIZE_DIR ?= build-sanitize
JOBS         ?= $(shell nproc 2>/dev/null || echo 2)
CLANG_DIR    ?= build-clang
FUZZ_DIR     ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_RUNS    ?= 3000
BENCH_DIR    ?= build-bench
SAMPLE       ?= examples/THREE_PG.MSG
PREFIX       ?=

# The tests run on the optimised build that users get, with warnings as errors.
TEST_CMAKE_FLAGS = -DCMAKE_BUILD_TYPE=Release -DFORMIX_TESTS=ON -DFORMIX_WERROR=ON
# The programs alone, as the compiler at hand builds them.
RELEASE_CMAKE_FLAGS = -DCMAKE_BUILD_TYPE=Release -DFORMIX_TESTS=OFF -DFORMIX_WERROR=OFF -DFORMIX_BENCH=OFF

# Debian packages and a file each one provides, to tell whether it is there;
# one a line. The build makes the OCR-A soft font from fonts-ocr-a with
# FreeType; formix-preview draws with cairo, writes PNG with libpng and
# draws a blank form's PDF with poppler. Each package that building
# needs is also a Build-Depends of debian/control (make deb-check compares).
RUN_PACKAGES  = cmake:/usr/bin/cmake
RUN_PACKAGES += g++:/usr/bin/g++
RUN_PACKAGES += make:/usr/bin/make
RUN_PACKAGES += libfreetype-dev:/usr/include/freetype2/ft2build.h
RUN_PACKAGES += fonts-ocr-a:/usr/share/fonts/truetype/ocr-a/OCRA.ttf
RUN_PACKAGES += libcairo2-dev:/usr/include/cairo/cairo.h
RUN_PACKAGES += libpng-dev:/usr/include/png.h
RUN_PACKAGES += libpoppler-glib-dev:/usr/include/poppler/glib/poppler.h
RUN_PACKAGES += libncurses-dev:/usr/include/term.h
RUN_PACKAGES += pkg-config:/usr/bin/pkg-config
# The sheet preview of the programs shows pictures through libsixel, and in
# kitty's protocol compressed with zlib.
RUN_PACKAGES += libsixel-dev:/usr/include/sixel/sixel.h
RUN_PACKAGES += zlib1g-dev:/usr/include/zlib.h

TEST_PACKAGES  = $(RUN_PACKAGES)
TEST_PACKAGES += libgtest-dev:/usr/include/gtest/gtest.h
TEST_PACKAGES += libgmock-dev:/usr/include/gmock/gmock.h
TEST_PACKAGES += libvterm-dev:/usr/include/vterm.h
TEST_PACKAGES += tesseract-ocr:/usr/bin/tesseract
TEST_PACKAGES += tesseract-ocr-eng:/usr/share/tesseract-ocr/5/tessdata/eng.traineddata
TEST_PACKAGES += clang:/usr/bin/clang++
TEST_PACKAGES += man-db:/usr/bin/man
TEST_PACKAGES += groff-base:/usr/bin/groff
TEST_PACKAGES += binutils:/usr/bin/readelf
TEST_PACKAGES += poppler-utils:/usr/bin/pdfinfo
TEST_PACKAGES += qpdf:/usr/bin/qpdf
TEST_PACKAGES += cups:/usr/lib/cups/backend/socket
TEST_PACKAGES += cups-client:/usr/sbin/lpadmin
TEST_PACKAGES += libbenchmark-dev:/usr/include/benchmark/benchmark.h
TEST_PACKAGES += ncurses-term:/usr/share/terminfo/s/st-256color
TEST_PACKAGES += kitty-terminfo:/usr/share/terminfo/x/xterm-kitty
TEST_PACKAGES += mosh:/usr/bin/mosh-server
TEST_PACKAGES += screen:/usr/bin/screen
TEST_PACKAGES += tmux:/usr/bin/tmux

# make bench measures the programs beside nano, jstar (joe) and vim.tiny.
BENCH_PACKAGES  = $(TEST_PACKAGES)
BENCH_PACKAGES += nano:/usr/bin/nano
BENCH_PACKAGES += joe:/usr/bin/jstar
BENCH_PACKAGES += vim-tiny:/usr/bin/vim.tiny

# libFuzzer comes with clang's runtime libraries.
FUZZ_PACKAGES  = cmake:/usr/bin/cmake
FUZZ_PACKAGES += make:/usr/bin/make
FUZZ_PACKAGES += clang:/usr/bin/clang++
# The fuzz build configures the programs' libraries as well.
FUZZ_PACKAGES += libfreetype-dev:/usr/include/freetype2/ft2build.h
FUZZ_PACKAGES += libcairo2-dev:/usr/include/cairo/cairo.h
FUZZ_PACKAGES += libncurses-dev:/usr/include/term.h
FUZZ_PACKAGES += pkg-config:/usr/bin/pkg-config
FUZZ_PACKAGES += libsixel-dev:/usr/include/sixel/sixel.h
FUZZ_PACKAGES += zlib1g-dev:/usr/include/zlib.h
FUZZ_PACKAGES += libclang-rt-14-dev:/usr/lib/llvm-14/lib/clang/14.0.6/lib/linux/libclang_rt.fuzzer-x86_64.a

# make deb: the build's packages and Debian's packaging tools.
DEB_PACKAGES  = $(RUN_PACKAGES)
DEB_PACKAGES += dpkg-dev:/usr/bin/dpkg-buildpackage
DEB_PACKAGES += debhelper:/usr/bin/dh

# make deb-check: lintian, and hardening-check of devscripts.
DEB_CHECK_PACKAGES  = lintian:/usr/bin/lintian
DEB_CHECK_PACKAGES += devscripts:/usr/bin/hardening-check

.PHONY: run test build test-build test-sanitize build-clang bench install deb deb-check clean \
        deps-run deps-test deps-bench deps-fuzz deps-deb deps-deb-check fuzz-build fuzz fuzz-ci

# $(1): the list; $(2): further apt-get options.
define ensure_packages
	@missing=""; \
	for entry in $(1); do \
	  pkg=$${entry%%:*}; file=$${entry#*:}; \
	  [ -e "$$file" ] || missing="$$missing $$pkg"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; \
	    DEBIAN_FRONTEND=noninteractive apt-get update -qq && \
	    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $(2)$$missing; \
	  else \
	    echo "formix needs these Debian packages. Install them with:"; \
	    echo "  sudo apt-get install -y $(2)$$missing"; \
	    exit 1; \
	  fi; \
	fi
endef

deps-run:
	$(call ensure_packages,$(RUN_PACKAGES))

deps-test:
	$(call ensure_packages,$(TEST_PACKAGES))

deps-bench:
	$(call ensure_packages,$(BENCH_PACKAGES))

deps-fuzz:
	$(call ensure_packages,$(FUZZ_PACKAGES))

deps-deb:
	$(call ensure_packages,$(DEB_PACKAGES))

# devscripts recommends much that hardening-check does not need.
deps-deb-check:
	$(call ensure_packages,$(DEB_CHECK_PACKAGES),--no-install-recommends)

build: deps-run
	cmake -S . -B $(RELEASE_DIR) $(RELEASE_CMAKE_FLAGS)
	cmake --build $(RELEASE_DIR) -j $(JOBS)

# The data files lie in data/ and, made by the build (OCR-A.FNT), in the
# build's data/, reached through PATH as an installed formix would reach its
# data directory; the printer bytes land in LPT1.PRN here.
run: deps-run
	cmake -S . -B $(RELEASE_DIR) $(RELEASE_CMAKE_FLAGS) >/dev/null
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target formix-laserjet soft_font
	PATH="$(CURDIR)/data:$(abspath $(RELEASE_DIR))/data:$$PATH" $(RELEASE_DIR)/formix-laserjet $(SAMPLE)

test-build: deps-test
	cmake -S . -B $(BUILD_DIR) $(TEST_CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: test-build
	ctest --test-dir $(BUILD_DIR) --output-on-failure --no-tests=error -j $(JOBS)

test-sanitize: deps-test
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=Debug -DFORMIX_TESTS=ON -DFORMIX_WERROR=ON -DFORMIX_SANITIZE=ON
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizer/leaks.supp \
	  ctest --test-dir $(SANITIZE_DIR) --output-on-failure --no-tests=error -j $(JOBS)

# The second compiler: everything must build with clang as well.
build-clang: deps-test
	CXX=clang++ cmake -S . -B $(CLANG_DIR) $(TEST_CMAKE_FLAGS)
	cmake --build $(CLANG_DIR) -j $(JOBS)

# The programs built the default way, as a package builds them, measured
# beside the peers; each figure is printed with its goal, and the table goes
# into README.md.
bench: deps-bench
	cmake -S . -B $(BENCH_DIR) -DFORMIX_TESTS=OFF -DFORMIX_BENCH=ON
	cmake --build $(BENCH_DIR) -j $(JOBS) --target formix_benchmarks formix-laserjet
	$(BENCH_DIR)/bench/formix_benchmarks --markdown $(BENCH_DIR)/benchmarks.md
	bench/put_in_readme $(BENCH_DIR)/benchmarks.md README.md

# The fuzz targets of tests/fuzz, built with clang's libFuzzer, ASan and UBSan.
# make fuzz runs each for FUZZ_SECONDS and keeps what fails in
# tests/fuzz/regressions/; make fuzz-ci runs each for FUZZ_RUNS inputs.
fuzz-build: deps-fuzz
	cmake -S . -B $(FUZZ_DIR) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DFORMIX_FUZZ=ON -DFORMIX_TESTS=OFF -DFORMIX_SOFT_FONT=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target formix_fuzz_targets

fuzz: fuzz-build
	tests/fuzz/run_fuzzers $(FUZZ_DIR) --seconds $(FUZZ_SECONDS)

fuzz-ci: fuzz-build
	tests/fuzz/run_fuzzers $(FUZZ_DIR) --runs $(FUZZ_RUNS)

# Installed programs carry no debug data. They look for their data files in
# the data directory they were built for, so PREFIX goes to the build as well
# (and stays in it for later builds and installs).
install: deps-run
	cmake -S . -B $(RELEASE_DIR) $(RELEASE_CMAKE_FLAGS) \
	  $(if $(PREFIX),-DCMAKE_INSTALL_PREFIX="$(PREFIX)" -DFORMIX_DATA_DIR="$(PREFIX)/share/formix")
	cmake --build $(RELEASE_DIR) -j $(JOBS)
	cmake --install $(RELEASE_DIR) --strip

# The Debian package, built from a copy of the tree (so that neither the
# tree nor its parent directory gets the packaging's files) and left in dist/.
DEB_STAGE = dist/stage
deb: deps-deb
	rm -rf $(DEB_STAGE) && mkdir -p $(DEB_STAGE)/formix
	tar -c --exclude=./dist --exclude='./build*' --exclude=./.git --exclude='./obj-*' --exclude=./LPT1.PRN . | \
	  tar -x -C $(DEB_STAGE)/formix
	cd $(DEB_STAGE)/formix && dpkg-buildpackage -us -uc -b -j$(JOBS)
	rm -f dist/formix_* dist/formix-dbgsym_*
	mv $(DEB_STAGE)/formix_* $(DEB_STAGE)/formix-dbgsym_* dist/
	rm -rf $(DEB_STAGE)
	@ls dist/formix_*

# lintian on the package that make deb left, errors and warnings refused; and
# every package that building needs named in Build-Depends.
deb-check: deps-deb-check
	lintian --pedantic --fail-on error,warning --display-info dist/formix_*.changes
	@build_depends=$$(sed -n '/^Build-Depends:/,/^[A-Z]/p' debian/control); missing=""; \
	for entry in $(RUN_PACKAGES); do \
	  pkg=$${entry%%:*}; \
	  case "$$pkg" in g++|make) continue ;; esac; \
	  printf '%s\n' "$$build_depends" | grep -qE "(^|[ ,])$$pkg([ ,(]|$$)" || missing="$$missing $$pkg"; \
	done; \
	[ -z "$$missing" ] || { echo "debian/control: Build-Depends lacks$$missing"; exit 1; }

clean:
	rm -rf $(BUILD_DIR) $(RELEASE_DIR) $(SANITIZE_DIR) $(CLANG_DIR) $(BENCH_DIR) $(FUZZ_DIR) dist
