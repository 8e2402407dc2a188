// libFuzzer target: arbitrary bytes as typed answers.
#include <cstdio>
#include <cstdlib>

#include "answer_checks.h"

// Passes each input to checkAnswers and aborts on a broken rule, since libFuzzer counts an abort
// as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string broken = numora::fuzz::checkAnswers(data, size);
    if (!broken.empty()) {
        std::fprintf(stderr, "answer rule broken: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
