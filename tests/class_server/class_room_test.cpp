// A class's hand-ins grouped under one sync: what many devices hand in
// between two syncs is in the class once each when the sync is done, a run
// sent twice before its sync counts once, and a class opened again from its
// journal holds every run the sync confirmed, with the controls between them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "class_server/class_room.h"
#include "class_server/journal.h"
#include "simulation/run_trace_json.h"
#include "tests/simulation/recorded_runs.h"

namespace numora::classroom {
namespace {

struct TemporaryFolder {
    std::filesystem::path path;
    TemporaryFolder() {
        std::string t = (std::filesystem::temp_directory_path() / "class-room-test-XXXXXX").string();
        path = mkdtemp(t.data());
    }
    ~TemporaryFolder() { std::filesystem::remove_all(path); }
};

nlohmann::json traceOf(std::uint64_t seed, int stopAfterTicks) {
    return runTraceToJson(testing::recordRun({.name = "", .seed = seed, .stopAfterTicks = stopAfterTicks}));
}

std::vector<std::string> runIds(const ClassRoom& room) {
    std::vector<std::string> ids;
    for (const HandedRun& run : room.runs()) ids.push_back(run.runId);
    return ids;
}

TEST(JournalGroups, RecordsWrittenTogetherAreSyncedTogether) {
    const TemporaryFolder folder;
    std::optional<Journal> journal = Journal::open(folder.path / "journal", nullptr, nullptr);
    ASSERT_TRUE(journal);
    EXPECT_FALSE(journal->unsynced());
    ASSERT_TRUE(journal->write(R"({"t":"a"})"));
    ASSERT_TRUE(journal->write(R"({"t":"b"})"));
    EXPECT_TRUE(journal->unsynced());
    EXPECT_FALSE(journal->write("two\nlines"));
    ASSERT_TRUE(journal->sync());
    EXPECT_FALSE(journal->unsynced());
    ASSERT_TRUE(journal->append(R"({"t":"c"})"));
    journal.reset();
    std::vector<std::string> records;
    ASSERT_TRUE(Journal::open(folder.path / "journal", &records, nullptr));
    EXPECT_EQ(records, (std::vector<std::string>{R"({"t":"a"})", R"({"t":"b"})", R"({"t":"c"})"}));
}

// One sync's worth of hand-ins from several devices, as the server groups
// them: each row a device's hand-in in the order it arrives, with what the
// class answers before the sync.
TEST(ClassRoomGroups, HandInsBetweenTwoSyncsCountOnceEachAndReadBack) {
    const TemporaryFolder folder;
    std::unique_ptr<ClassRoom> room = ClassRoom::create(folder.path, "3年1組", nullptr);
    ASSERT_TRUE(room);
    nlohmann::json forged = traceOf(7, 25);
    forged["result"]["meetings"] = forged["result"]["meetings"].get<int>() + 1;
    struct Row {
        std::string device, runId;
        nlohmann::json trace;
        HandIn::Kind kind;
        bool again;
    };
    const std::vector<Row> table = {
        {"device-aaaaaaaaaaaaaaaa", "run-aaaaaaaaaaaaaaaa-1", traceOf(1, -1), HandIn::Kind::Written, false},
        {"device-bbbbbbbbbbbbbbbb", "run-bbbbbbbbbbbbbbbb-1", traceOf(2, 30), HandIn::Kind::Written, false},
        // The first device's run again before its sync: answered from the
        // record waiting for the same sync, not written twice.
        {"device-aaaaaaaaaaaaaaaa", "run-aaaaaaaaaaaaaaaa-1", traceOf(1, -1), HandIn::Kind::Written, true},
        {"device-cccccccccccccccc", "run-cccccccccccccccc-1", forged, HandIn::Kind::Refused, false},
        {"device-cccccccccccccccc", "run-cccccccccccccccc-1", forged, HandIn::Kind::Refused, true},
        {"device-bbbbbbbbbbbbbbbb", "run-bbbbbbbbbbbbbbbb-2", traceOf(3, 12), HandIn::Kind::Written, false},
    };
    const SteadyTime now = std::chrono::steady_clock::now();
    for (const std::string device : {"device-aaaaaaaaaaaaaaaa", "device-bbbbbbbbbbbbbbbb", "device-cccccccccccccccc"})
        ASSERT_EQ(room->join(device, "", Sync::Later), ClassRoom::Join::Joined);
    for (const Row& row : table) {
        const HandIn answer = room->handIn(row.device, row.runId, row.trace, now, Sync::Later);
        EXPECT_EQ(answer.kind, row.kind) << row.runId;
        EXPECT_EQ(answer.again, row.again) << row.runId;
    }
    // A control between the hand-ins syncs what came before it too.
    ASSERT_TRUE(room->setPaused(true));
    EXPECT_EQ(room->handIn("device-aaaaaaaaaaaaaaaa", "run-aaaaaaaaaaaaaaaa-2", traceOf(4, 5), now, Sync::Later).reason,
              "paused");
    ASSERT_TRUE(room->commit());
    const std::vector<std::string> expected = {"run-aaaaaaaaaaaaaaaa-1", "run-bbbbbbbbbbbbbbbb-1",
                                               "run-bbbbbbbbbbbbbbbb-2"};
    EXPECT_EQ(runIds(*room), expected);
    ASSERT_EQ(room->refused().size(), 1u);

    const std::filesystem::path classFolder = room->folder();
    room.reset();
    std::string error;
    const std::unique_ptr<ClassRoom> reopened = ClassRoom::reopen(classFolder, &error);
    ASSERT_TRUE(reopened) << error;
    EXPECT_EQ(runIds(*reopened), expected);
    EXPECT_EQ(reopened->devices().size(), 3u);
    ASSERT_EQ(reopened->refused().size(), 1u);
    EXPECT_EQ(reopened->refused().front().runId, "run-cccccccccccccccc-1");
    EXPECT_TRUE(reopened->paused());
    EXPECT_TRUE(reopened->commit()) << "nothing waits: nothing is lost";
}

}  // namespace
}  // namespace numora::classroom
