// The class's journal: every record written before a cut reads back, at
// whatever byte the cut falls; a journal opened again after a cut goes on
// with a record of its own; names are plain text of a sensible length.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "class_server/class_room.h"
#include "class_server/journal.h"

namespace numora::classroom {
namespace {

// Reads in binary so that byte offsets match what was written. A file that can't be opened gives
// an empty string, the same as an empty file.
std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct TemporaryFolder {
    std::filesystem::path path;
    TemporaryFolder() {
        // mkdtemp overwrites the six X's in place, so the template has to be a writable string.
        std::string t = (std::filesystem::temp_directory_path() / "journal-test-XXXXXX").string();
        path = mkdtemp(t.data());
    }
    ~TemporaryFolder() { std::filesystem::remove_all(path); }
};

// In these raw strings \t stays a backslash and a t, so no record holds a real tab or line break.
// The name adds multi-byte UTF-8 text, so cuts and changes are counted in bytes.
const std::vector<std::string> kRecords = {
    R"({"t":"class","id":"a"})",
    R"({"t":"device","device":"d","name":"桃太郎"})",
    R"({"t":"run","runId":"r1","with\ttab":"x"})",
    R"({"t":"run","runId":"r2"})",
};

std::string journalOf(const std::vector<std::string>& records) {
    std::string bytes;
    for (const std::string& r : records) bytes += journalLine(r);
    return bytes;
}

TEST(Journal, ACutAtEveryByteOfTheLastRecordKeepsEveryRecordBeforeIt) {
    const std::string whole = journalOf(kRecords);
    // The length of the journal without its last record is the offset where that record starts.
    const std::size_t lastStart = journalOf({kRecords.begin(), kRecords.end() - 1}).size();
    EXPECT_EQ(readJournal(whole), kRecords);
    // The first cut leaves nothing of the last record, and the final one lacks just its closing
    // byte. The full length is left out because there all four records read back.
    for (std::size_t cut = lastStart; cut < whole.size(); ++cut) {
        std::size_t valid = 0;
        const std::vector<std::string> read = readJournal(std::string_view(whole).substr(0, cut), &valid);
        EXPECT_EQ(read, std::vector<std::string>(kRecords.begin(), kRecords.end() - 1)) << "cut at " << cut;
        // However much of the torn record is left, valid stays at the end of the last whole one.
        EXPECT_EQ(valid, lastStart) << "cut at " << cut;
    }
}

TEST(Journal, AChangedByteEndsTheJournalBeforeItsRecord) {
    const std::string whole = journalOf(kRecords);
    const std::size_t lastStart = journalOf({kRecords.begin(), kRecords.end() - 1}).size();
    for (std::size_t at = lastStart; at < whole.size() - 1; ++at) {
        std::string bad = whole;
        // Flipping the lowest bit guarantees a different byte, for example 'a' (0x61) becomes
        // 0x60.
        bad[at] = static_cast<char>(bad[at] ^ 0x01);
        EXPECT_EQ(readJournal(bad).size(), kRecords.size() - 1) << "byte " << at;
    }
}

TEST(Journal, OpenedAgainAfterACutItGoesOnWithWholeRecords) {
    const TemporaryFolder folder;
    const std::filesystem::path path = folder.path / "journal";
    const std::string whole = journalOf(kRecords);
    const std::size_t lastStart = journalOf({kRecords.begin(), kRecords.end() - 1}).size();
    for (const std::size_t cut : {lastStart + 1, lastStart + 10, whole.size() - 1}) {
        // The temporary stream closes at the end of this statement, so the cut bytes are in the
        // file before the journal opens it.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << whole.substr(0, cut);
        std::vector<std::string> records;
        std::string error;
        {
            // The inner block destroys the journal before the file is read back below.
            std::optional<Journal> journal = Journal::open(path, &records, &error);
            ASSERT_TRUE(journal) << error;
            EXPECT_EQ(records.size(), kRecords.size() - 1);
            ASSERT_TRUE(journal->append(R"({"t":"after"})"));
        }
        std::vector<std::string> expected(kRecords.begin(), kRecords.end() - 1);
        expected.push_back(R"({"t":"after"})");
        EXPECT_EQ(readJournal(readAll(path)), expected) << "cut at " << cut;
    }
}

TEST(Journal, RefusesARecordWithALineBreak) {
    const TemporaryFolder folder;
    std::optional<Journal> journal = Journal::open(folder.path / "journal", nullptr, nullptr);
    ASSERT_TRUE(journal);
    EXPECT_FALSE(journal->append("two\nlines"));
    // A refused record must leave no bytes behind, and opening a new journal writes none either.
    EXPECT_TRUE(readAll(folder.path / "journal").empty());
}

TEST(ClassNames, ArePlainTextOfASensibleLength) {
    // Length counts characters, not bytes: 23 full-width digits are cut to 20, which is 60 bytes.
    // Trimming must also follow the cut: in the last row the 20th character is a space, so 19
    // letters remain. Tabs and line breaks inside a name vanish without leaving a space, and
    // broken UTF-8 is dropped.
    const std::vector<std::pair<std::string, std::string>> table = {
        {"", ""},
        {"  3番 ", "3番"},
        {"\u3000桃太郎\u3000", "桃太郎"},
        {"<b>犬</b>", "<b>犬</b>"},  // kept as text; the pages show it as text
        {"a\u0007b\tc\nd", "abcd"},
        {"x\u202Ey", "xy"},
        {"\xff\xfe名前", "名前"},
        {"\xe3\x81", ""},
        {"１２３４５６７８９０１２３４５６７８９０１２３", "１２３４５６７８９０１２３４５６７８９０"},
        {"abcdefghijklmnopqrs tuv", "abcdefghijklmnopqrs"},
    };
    for (const auto& [given, shown] : table) EXPECT_EQ(cleanName(given), shown) << given;
}

}  // namespace
}  // namespace numora::classroom
