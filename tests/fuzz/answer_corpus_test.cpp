// Replays the fuzzing corpus and every crash the fuzzer ever found.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "answer_checks.h"

namespace {

// Runs checkAnswers, the same check the libFuzzer target uses, over the files kept in two folders,
// so old findings stay covered by an ordinary test run.
TEST(AnswerCorpus, EveryKeptInputKeepsTheRules) {
    int replayed = 0;
    for (const char* folder : {NUMORA_FUZZ_DIR "/corpus", NUMORA_FUZZ_DIR "/crashes"}) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (!entry.is_regular_file() || entry.path().filename() == ".gitkeep") continue;
            // Binary mode keeps the bytes as stored, line ends included.
            std::ifstream f(entry.path(), std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
            EXPECT_EQ(numora::fuzz::checkAnswers(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), "")
                << entry.path();
            ++replayed;
        }
    }
    // Guards against passing on nearly empty folders.
    EXPECT_GT(replayed, 10);
}

}  // namespace
