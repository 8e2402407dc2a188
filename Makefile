# The two commands: `make run` and `make test`. Both install what is missing,
# configure and build first.
MAKEFLAGS += --no-print-directory
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps configure build run test test-sanitized fuzz bench package install-check clean

all: build

deps:
	@tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@tools/run.sh $(BUILD)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitized: deps
	@cmake -S . -B $(BUILD)-asan $(CMAKE_FLAGS) -DNUMORA_SANITIZE=ON >/dev/null
	@cmake --build $(BUILD)-asan -j $(JOBS)
	@cd $(BUILD)-asan && LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp ctest --output-on-failure -j $(JOBS)

# Fuzzes the reading and validation of answers for FUZZ_SECONDS with clang's
# libFuzzer. A crash input lands in tests/fuzz/crashes, which the regular
# tests replay.
FUZZ_SECONDS ?= 60
FUZZ_SOURCES = simulation/number_reading.cpp simulation/run_control.cpp simulation/operations.cpp simulation/readouts.cpp
fuzz: deps
	@mkdir -p $(BUILD)-fuzz/corpus
	@clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -Isimulation \
		$(FUZZ_SOURCES) tests/fuzz/answer_fuzz.cpp -o $(BUILD)-fuzz/answer_fuzz
	@$(BUILD)-fuzz/answer_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=5 -max_len=4096 -print_final_stats=1 \
		-artifact_prefix=tests/fuzz/crashes/ $(BUILD)-fuzz/corpus tests/fuzz/corpus

# A Debian package (.deb) in $(BUILD)/.
package: build
	@cd $(BUILD) && cpack -G DEB

# Installs into a temporary prefix and checks what landed, then builds the
# package and lists it.
install-check: build
	@tools/install_check.sh $(BUILD)

bench: build
	@$(BUILD)/bench/numora-bench

clean:
	@rm -rf $(BUILD)
