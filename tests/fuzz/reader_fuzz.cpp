// libFuzzer target: arbitrary bytes through one reader's checks, the one
// named NUMORA_FUZZ_TARGET.
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/fuzz_targets.h"

namespace {

// Picks one reader's check by name while compiling, then runs it on each fuzzer input and aborts
// when it returns a message.
constexpr const numora::fuzz::Target& target() {
    for (const auto& t : numora::fuzz::kTargets)
        if (t.name == NUMORA_FUZZ_TARGET) return t;
    // Reaching this throw in constant evaluation is a compile error, so an unknown name fails the
    // build.
    throw "no such target";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static constexpr const numora::fuzz::Target& t = target();
    const std::string broken = t.check({reinterpret_cast<const char*>(data), size});
    if (!broken.empty()) {
        std::fprintf(stderr, "%s rule broken: %s\n", NUMORA_FUZZ_TARGET, broken.c_str());
        // Aborting makes libFuzzer report a crash and save the input.
        std::abort();
    }
    return 0;
}
