# The two set-up commands of formix, over CMake.
#   make run   install what is missing, build, start formix-laserjet on a sample
#   make test  install what is missing, build, run every test
#   make bench the benchmarks, formix beside nano (not part of make test)
# Also: make build, make test-sanitize, make build-clang, make install
# (PREFIX=/some/where to install elsewhere), make fuzz (FUZZ_SECONDS=N per
# target), make clean.

BUILD_DIR    ?= build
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

# Debian packages and a file each one provides, to tell whether it is there.
# The build makes the OCR-A soft font from fonts-ocr-a with FreeType.
RUN_PACKAGES  = cmake:/usr/bin/cmake g++:/usr/bin/g++ make:/usr/bin/make \
                libfreetype-dev:/usr/include/freetype2/ft2build.h \
                fonts-ocr-a:/usr/share/fonts/truetype/ocr-a/OCRA.ttf \
                libncurses-dev:/usr/include/term.h pkg-config:/usr/bin/pkg-config
TEST_PACKAGES = $(RUN_PACKAGES) libgtest-dev:/usr/include/gtest/gtest.h \
                libgmock-dev:/usr/include/gmock/gmock.h libvterm-dev:/usr/include/vterm.h \
                tesseract-ocr:/usr/bin/tesseract \
                tesseract-ocr-eng:/usr/share/tesseract-ocr/5/tessdata/eng.traineddata \
                clang:/usr/bin/clang++ man-db:/usr/bin/man groff-base:/usr/bin/groff \
                binutils:/usr/bin/readelf libcairo2-dev:/usr/include/cairo/cairo.h \
                poppler-utils:/usr/bin/pdfinfo cups:/usr/lib/cups/backend/socket \
                cups-client:/usr/sbin/lpadmin libbenchmark-dev:/usr/include/benchmark/benchmark.h \
                ncurses-term:/usr/share/terminfo/x/xterm-kitty mosh:/usr/bin/mosh-server \
                screen:/usr/bin/screen tmux:/usr/bin/tmux
# make bench measures the programs beside nano.
BENCH_PACKAGES = $(TEST_PACKAGES) nano:/usr/bin/nano
# libFuzzer comes with clang's runtime libraries.
FUZZ_PACKAGES = cmake:/usr/bin/cmake make:/usr/bin/make clang:/usr/bin/clang++ \
                libclang-rt-14-dev:/usr/lib/llvm-14/lib/clang/14.0.6/lib/linux/libclang_rt.fuzzer-x86_64.a

.PHONY: run test build test-sanitize build-clang bench install clean deps-run deps-test deps-bench \
        deps-fuzz fuzz-build fuzz fuzz-ci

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
	    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq$$missing; \
	  else \
	    echo "formix needs these Debian packages. Install them with:"; \
	    echo "  sudo apt-get install -y$$missing"; \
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

build: deps-test
	cmake -S . -B $(BUILD_DIR) $(TEST_CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The data files lie in data/ and, made by the build (OCR-A.FNT), in the
# build's data/, reached through PATH as an installed formix would reach its
# data directory; the printer bytes land in LPT1.PRN here.
run: deps-run
	@[ -f $(BUILD_DIR)/CMakeCache.txt ] || cmake -S . -B $(BUILD_DIR) -DFORMIX_TESTS=OFF
	cmake --build $(BUILD_DIR) -j $(JOBS) --target formix-laserjet soft_font
	PATH="$(CURDIR)/data:$(abspath $(BUILD_DIR))/data:$$PATH" $(BUILD_DIR)/formix-laserjet $(SAMPLE)

test: build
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

# The optimised programs, measured beside nano; each figure is printed with its goal.
bench: deps-bench
	cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=Release -DFORMIX_TESTS=OFF -DFORMIX_BENCH=ON
	cmake --build $(BENCH_DIR) -j $(JOBS) --target formix_benchmarks formix-laserjet
	$(BENCH_DIR)/bench/formix_benchmarks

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
install: deps-test
	cmake -S . -B $(BUILD_DIR) $(TEST_CMAKE_FLAGS) \
	  $(if $(PREFIX),-DCMAKE_INSTALL_PREFIX="$(PREFIX)" -DFORMIX_DATA_DIR="$(PREFIX)/share/formix")
	cmake --build $(BUILD_DIR) -j $(JOBS)
	cmake --install $(BUILD_DIR) --strip

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(CLANG_DIR) $(BENCH_DIR) $(FUZZ_DIR)
