// The classes kept between sessions: several named classes read back whole
// and kept apart, an older store of one class's pairs, damaged stores read
// as far as they can be.
#include <gtest/gtest.h>

#include "class_data/class_json.h"
#include "class_data/class_store.h"

namespace numora::engine {
namespace {

// Builds a finished run whose start points and length are fixed, so the runs in a test differ only
// in mode, meetings and id.
ClassRun run(std::int16_t mode, int meetings, std::string id) {
    ClassRun r;
    r.mode = mode;
    r.meetings = meetings;
    r.momo = LatticePoint{4, 4};
    r.dog = LatticePoint{6, 4};
    r.seconds = 180;
    r.finished = true;
    r.id = std::move(id);
    return r;
}

TEST(ClassStore, KeepsTwoNamedClassesApartAcrossAWriteAndARead) {
    ClassStore store;
    ASSERT_TRUE(addClass(store, {"2年3組", "2027-01-14"}));
    store.classes[0].runs = {run(kBothMove, 9, "a"), run(kOneMoves, 6, "b")};
    // Copying the runs into saved leaves the first class with nothing unsaved. The second class
    // gets a run but no saved copy, so the two must give opposite answers from hasUnsavedRuns
    // after the read.
    store.classes[0].saved = store.classes[0].runs;
    ASSERT_TRUE(addClass(store, {"2年4組", "2027-01-14"}));
    // Adding a class also makes it the current one, here index 1, and the written store has to
    // carry that index back.
    EXPECT_EQ(store.current, 1);
    EXPECT_TRUE(store.classes[1].runs.empty());  // a second class starts clean
    store.classes[1].runs = {run(kBothMove, 11, "c")};
    const ClassStore back = readClassStore(writeClassStore(store));
    EXPECT_FALSE(back.damaged);
    EXPECT_FALSE(back.blank);
    EXPECT_FALSE(back.older);
    ASSERT_EQ(back.classes.size(), 2u);
    EXPECT_EQ(back.classes, store.classes);
    EXPECT_EQ(back.current, 1);
    EXPECT_FALSE(hasUnsavedRuns(back.classes[0]));
    EXPECT_TRUE(hasUnsavedRuns(back.classes[1]));
}

TEST(ClassStore, ReadsAnOlderStoreAsOneClassAndDamagedStoresAsFarAsTheyGo) {
    struct Case {
        const char* what;
        std::string text;
        std::size_t classes;
        std::size_t runs;  // of the first class
        bool blank, older, damaged;
        int unreadableRuns;
    };
    // These runs give only mode and meetings. The whole store must still read as undamaged, so a
    // run may leave out its other fields.
    const std::string good = R"({"version":2,"current":0,"classes":[{"name":"2年3組","day":"2027-01-14","runs":[)"
                             R"({"mode":"both","meetings":9},{"mode":"one","meetings":6}],"saved":[]}]})";
    // In an older store each count in a pair becomes a run: [9,6] gives two and [null,7] one,
    // hence 3. Cut after [9,6], the two runs before the cut stay and the store is marked damaged.
    // In the case with 3 unreadable runs, an unknown mode, a negative count and a start point of
    // [11,0] each cost one run, and the good run beside them is kept.
    const Case cases[] = {
        {"nothing kept yet", "  \n", 0, 0, true, false, false, 0},
        {"a whole store", good, 1, 2, false, false, false, 0},
        {"an older store of pairs", R"({"rows":[[9,6],[null,7]],"rowCount":2,"saved":[]})", 1, 3, false, true, false,
         0},
        {"an older store cut short", R"({"rows":[[9,6],[nu)", 1, 2, false, true, true, 0},
        {"a run that is no run",
         R"({"classes":[{"name":"x","runs":[{"mode":"both","meetings":9},{"mode":"three","meetings":1},)"
         R"({"mode":"one","meetings":-4},{"mode":"one","meetings":5,"momo":[11,0]}]}]})",
         1, 1, false, false, true, 3},
        {"a class that is no class", R"({"classes":[7,{"name":"x"}]})", 1, 0, false, false, true, 0},
        {"not JSON at all", "garbage", 0, 0, false, false, true, 0},
        {"deep nesting", std::string(100000, '[') + std::string(100000, ']'), 0, 0, false, false, true, 0},
    };
    for (const Case& c : cases) {
        const ClassStore s = readClassStore(c.text);
        EXPECT_EQ(s.classes.size(), c.classes) << c.what;
        // Several cases expect no class at all, and indexing an empty vector is undefined.
        if (!s.classes.empty()) {
            EXPECT_EQ(s.classes[0].runs.size(), c.runs) << c.what;
        }
        EXPECT_EQ(s.blank, c.blank) << c.what;
        EXPECT_EQ(s.older, c.older) << c.what;
        EXPECT_EQ(s.damaged, c.damaged) << c.what;
        EXPECT_EQ(s.unreadableRuns, c.unreadableRuns) << c.what;
    }
    // A current class out of range opens the first.
    EXPECT_EQ(readClassStore(R"({"classes":[{"name":"a"}],"current":5})").current, 0);
}

TEST(ClassStore, RefusesAClassPastTheLimit) {
    ClassStore store;
    for (int i = 0; i < kMaxStoredClasses; ++i) ASSERT_TRUE(addClass(store, {std::to_string(i), ""}));
    EXPECT_FALSE(addClass(store, {"one more", ""}));
    EXPECT_EQ(store.classes.size(), static_cast<std::size_t>(kMaxStoredClasses));
    // The refused class must leave the selection on the last one accepted, as well as the size
    // unchanged.
    EXPECT_EQ(store.current, kMaxStoredClasses - 1);
}

}  // namespace
}  // namespace numora::engine
