// Replays each reader's corpus (its seeds and every input its fuzzer found
// a fault with) through the same checks, one test per reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/fuzz/fuzz_targets.h"

namespace {

using numora::fuzz::Target;

class ReaderCorpus : public ::testing::TestWithParam<Target> {};

TEST_P(ReaderCorpus, EveryKeptInputKeepsTheRules) {
    int replayed = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(NUMORA_FUZZ_DIR) / GetParam().name)) {
        std::ifstream f(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        EXPECT_EQ(GetParam().check(bytes), "") << entry.path();
        ++replayed;
    }
    EXPECT_GE(replayed, 10);
}

INSTANTIATE_TEST_SUITE_P(Readers, ReaderCorpus, ::testing::ValuesIn(numora::fuzz::kTargets),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
