# The two commands: `make run` and `make test`. Both install what is missing,
# configure and build first.
MAKEFLAGS += --no-print-directory
BUILD ?= build
JOBS ?= $(shell nproc)
# Tests wait on screens, browsers and servers as much as they compute: twice
# as many at once as there are processors keeps both busy.
TEST_JOBS ?= $(shell echo $$(( $$(nproc) * 2 )))
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
# WERROR=ON turns compiler warnings into errors, as CI builds; WERROR=OFF
# turns that off. Without either, a build dir keeps what it has (off at
# first): `make web` after `make all WERROR=ON` compiles nothing again.
WERROR ?=
CONFIGURE = cmake -S . $(CMAKE_FLAGS) $(if $(WERROR),-DNUMORA_WERROR=$(WERROR))

.PHONY: all deps-run deps-test deps-web web web-serve class-serve run test test-slow test-all test-sanitized test-threads coverage coverage-web lint fuzz bench format-check format package install-check clean

# Everything, the web site included (into $(BUILD)/web/site).
all: deps-test
	@$(CONFIGURE) -B $(BUILD) -DNUMORA_WEB=ON >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

deps-run:
	@tools/install-deps.sh run

deps-test:
	@tools/install-deps.sh test

deps-web:
	@tools/install-deps.sh web

# The web version: the site in $(BUILD)/web/site/ (any static server, any
# path) and the single file $(BUILD)/web/site/numora.html (from file://, e.g.
# a USB stick). Built again only when one of its sources changed.
web: deps-web
	@$(CONFIGURE) -B $(BUILD) -DNUMORA_WEB=ON >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target web-site

# Serves the built site on http://127.0.0.1:8080/ (PORT=… to change).
PORT ?= 8080
web-serve: web
	@node web/scripts/serve.mjs --dir $(BUILD)/web/site --port $(PORT)

# The class server on this machine with the built site: devices on the same
# network join from the QR code it prints (CLASS_PORT=… for another port;
# the classes' journals go into ~/.local/share/numora-class).
CLASS_PORT ?= 8765
class-serve: web
	@cmake --build $(BUILD) -j $(JOBS) --target numora-class
	@$(BUILD)/class_server/numora-class --site $(BUILD)/web/site --port $(CLASS_PORT)

# The program alone: no test or benchmark tools needed.
run: deps-run
	@$(CONFIGURE) -B $(BUILD)-run -DBUILD_TESTING=OFF -DNUMORA_BENCHMARKS=OFF >/dev/null
	@cmake --build $(BUILD)-run -j $(JOBS) --target numora cues
	@tools/run.sh $(BUILD)-run

# The quick suite; the slow one (a 180-s real run, a billion floats, a
# hundred thousand runs) is `make test-slow`, and CI runs both.
test: all
	@cd $(BUILD) && ctest --output-on-failure -j $(TEST_JOBS) -LE slow

test-slow: all
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -L slow

test-all: all
	@cd $(BUILD) && ctest --output-on-failure -j $(TEST_JOBS)

# The quick suite again under AddressSanitizer and UndefinedBehaviorSanitizer:
# what the sanitizers can see. The browser tests run no sanitized code, and
# the slow suite repeats the quick one's paths at length.
test-sanitized: deps-test
	@$(CONFIGURE) -B $(BUILD)-asan -DNUMORA_SANITIZE=ON -DNUMORA_BENCHMARKS=OFF -DNUMORA_WEB=OFF >/dev/null
	@cmake --build $(BUILD)-asan -j $(JOBS)
	@cd $(BUILD)-asan && LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp ctest --output-on-failure -j $(JOBS) -LE slow

# The tests that run threads, again under ThreadSanitizer: the map's parts
# and its stop, the kept chains asked from several threads, the simulated
# runs on several workers, the race, and the lab's figures computed in the
# background. Qt's own locks are invisible to it (tests/tsan.supp says why).
THREAD_TESTS = ^(Exact\.KeptPassServesThreadsAskingAtOnce|Map\.Stops|MonteCarlo\.SameSeedSameFiguresWhateverTheThreads|Race\.|lab_model$$|lab_race$$|lab_session$$)
test-threads: deps-test
	@$(CONFIGURE) -B $(BUILD)-tsan -DNUMORA_TSAN=ON -DNUMORA_BENCHMARKS=OFF -DNUMORA_WEB=OFF >/dev/null
	@cmake --build $(BUILD)-tsan -j $(JOBS) --target stats_tests lab_model_test lab_race_test lab_session_test
	@cd $(BUILD)-tsan && TSAN_OPTIONS="suppressions=$(CURDIR)/tests/tsan.supp halt_on_error=1 second_deadlock_stack=1" \
		ctest --output-on-failure --no-tests=error -j $(JOBS) -R '$(THREAD_TESTS)' -E '\.plain_chain$$'

# What the quick suite reaches of the C++ code, line by line (gcovr): a
# figure to read, not a gate. The summary is printed, the pages are in
# $(BUILD)-cov/coverage/index.html. Built without the compiler cache, whose
# shared base folder would leave gcov relative paths it cannot resolve.
coverage: deps-test
	@$(CONFIGURE) -B $(BUILD)-cov -DNUMORA_COVERAGE=ON -DNUMORA_BENCHMARKS=OFF -DNUMORA_WEB=OFF >/dev/null
	@CCACHE_DISABLE=1 cmake --build $(BUILD)-cov -j $(JOBS)
	@find $(BUILD)-cov -name '*.gcda' -delete
	@cd $(BUILD)-cov && ctest -j $(TEST_JOBS) -LE slow >/dev/null || true
	@mkdir -p $(BUILD)-cov/coverage
	@gcovr --root . --object-directory $(BUILD)-cov --exclude 'tests/' --exclude 'bench/' --exclude '$(BUILD)-cov/' \
		--exclude-unreachable-branches --print-summary --html-details $(BUILD)-cov/coverage/index.html \
		--txt $(BUILD)-cov/coverage/summary.txt

# What the unit tests (web/tests/unit, under vitest) reach of the page's
# TypeScript, line by line (c8): a figure to read, not a gate, for the
# modules they load; the browser tests' reach is not counted. The summary is
# printed, the pages are in $(BUILD)/web/coverage/index.html.
coverage-web: web
	@rm -rf $(BUILD)/web/coverage
	@cd web && NUMORA_BUILD_DIR=$(CURDIR)/$(BUILD) npx --no-install c8 --temp-directory $(CURDIR)/$(BUILD)/web/coverage/raw \
		--report-dir $(CURDIR)/$(BUILD)/web/coverage --reporter text-summary --reporter html --reporter text \
		--src src --include 'src/**' --exclude-after-remap vitest run tests/unit --reporter=dot

# Fuzzes the reading and validation of answers, and every reader of outside
# data (each one's folder in tests/fuzz), with clang's libFuzzer: each for
# its share of FUZZ_SECONDS. What the fuzzers add to a corpus stays in the
# build dir; a crash input lands in tests/fuzz/crashes or the reader's
# folder, which the regular tests replay. FUZZ_SEED fixes where the search
# starts, so that CI's minute is the same search every time and fails on a
# change, not on chance; other seeds (0: a new one each time) and more
# FUZZ_SECONDS are for finding more.
FUZZ_SECONDS ?= 60
FUZZ_SEED ?= 1
FUZZ_READERS = class_table class_runs kept_rows run_record class_message run_trace
FUZZ_SHARE = $$(( $(FUZZ_SECONDS) / 7 > 0 ? $(FUZZ_SECONDS) / 7 : 1 ))
FUZZ_FLAGS = -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
fuzz: deps-test
	@CXX=clang++ CC=clang cmake -S . -B $(BUILD)-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUMORA_FUZZER=ON \
		$(if $(WERROR),-DNUMORA_WERROR=$(WERROR)) -DNUMORA_BENCHMARKS=OFF "-DCMAKE_CXX_FLAGS=$(FUZZ_FLAGS)" >/dev/null
	@cmake --build $(BUILD)-fuzz -j $(JOBS) --target answer_fuzz $(FUZZ_READERS:%=%_fuzz)
	@mkdir -p $(BUILD)-fuzz/corpus $(FUZZ_READERS:%=$(BUILD)-fuzz/corpus-%)
	@$(BUILD)-fuzz/tests/fuzz/answer_fuzz -seed=$(FUZZ_SEED) -max_total_time=$(FUZZ_SHARE) -timeout=5 -max_len=4096 -print_final_stats=1 \
		-artifact_prefix=tests/fuzz/crashes/ $(BUILD)-fuzz/corpus tests/fuzz/corpus
	@for r in $(FUZZ_READERS); do \
		$(BUILD)-fuzz/tests/fuzz/$${r}_fuzz -seed=$(FUZZ_SEED) -max_total_time=$(FUZZ_SHARE) -timeout=5 -print_final_stats=1 \
			-artifact_prefix=tests/fuzz/$$r/ $(BUILD)-fuzz/corpus-$$r tests/fuzz/$$r || exit 1; \
	done

# A Debian package (.deb) in $(BUILD)/.
package: all
	@cd $(BUILD) && cpack -G DEB

# Installs into a temporary prefix and checks what landed, then builds the
# package and lists it.
install-check: all
	@tools/install_check.sh $(BUILD)

# The benchmarks are built only when asked for: they need Google Benchmark
# and X11, which a plain build does without.
bench: deps-test
	@$(CONFIGURE) -B $(BUILD) -DNUMORA_BENCHMARKS=ON >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)
	@$(BUILD)/bench/numora-bench

# Every C++ file as .clang-format lays it out, and the web half as Prettier
# lays it out and ESLint passes it with the compiler's types, warnings as
# errors; and the TypeScript compiler over the node side's checked
# JavaScript. Changes nothing in the tree. The types of the pages take in
# what the build generates (the layout table, the texts), so the web build
# comes first; the compiler checks the pages' types in every site build too.
CXX_SOURCES = $(shell git ls-files '*.cpp' '*.h')
format-check: web
	@clang-format --dry-run -Werror $(CXX_SOURCES)
	@cd web && npx --no-install prettier --check --log-level warn .
	@cd web && npx --no-install eslint --max-warnings 0 .
	@cd web && npx --no-install tsc -p tsconfig.node.json

# Static analysis of the program's own C++ (not the tests): clang-tidy's
# checks for real faults (.clang-tidy says which and why), and clazy's for
# the Qt code. Any finding fails; changes nothing.
LINT_DIRS = simulation engine class_data class_server lab stats chart_description charts main_window problem_window \
	form_window form_layout sound checked_file translations resources tools web/core_module web/answer_module
LINT_QT_DIRS = class_server lab stats charts main_window problem_window form_window sound checked_file translations resources
lint: all
	@run-clang-tidy-14 -p $(BUILD) -quiet -j $(JOBS) '$(CURDIR)/($(subst $(eval) ,|,$(strip $(LINT_DIRS))))/' >$(BUILD)/clang-tidy.log 2>&1 \
		|| { grep -E 'warning:|error:' $(BUILD)/clang-tidy.log | sort -u; exit 1; }
	@git ls-files $(foreach d,$(LINT_QT_DIRS),'$(d)/*.cpp') | xargs -P $(JOBS) -n 4 clazy-standalone -p $(BUILD) --checks=level1 --ignore-dirs='/usr/'

# Lays out every C++ file and the web half's sources.
format: deps-web
	@clang-format -i $(CXX_SOURCES)
	@cd web && npx --no-install prettier --write --log-level warn .

clean:
	@rm -rf $(BUILD) $(BUILD)-run $(BUILD)-asan $(BUILD)-tsan $(BUILD)-cov $(BUILD)-fuzz
