// The class's runs from the shared table of class inputs
// (tests/data/class_inputs.json, runCases), which the answer page's module
// in WebAssembly reads too: each text to its runs with every field, the
// flags against the class's starting points, and the figures with the
// flagged runs left out and included. Then what the table does with runs:
// a paste added or replacing, the same block twice, a device's runs taken
// once by identity, the class's own file read back whole.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "class_data/class_json.h"
#include "class_data/class_runs.h"
#include "class_data/run_checks.h"

namespace numora::engine {
namespace {

ClassJson sharedTable() {
    std::ifstream f(NUMORA_CLASS_INPUTS);
    std::stringstream s;
    s << f.rdbuf();
    return ClassJson::parse(s.str(), nullptr, false);
}

void expectFigures(const ClassJson& want, const ClassFigures& got, const std::string& what) {
    for (const auto& [name, mode] : {std::pair{"both", &got.both}, std::pair{"one", &got.one}}) {
        const ClassJson& w = want[name];
        EXPECT_EQ(mode->counted, w["counted"].get<int>()) << what << " " << name;
        EXPECT_EQ(mode->leftOut, w["leftOut"].get<int>()) << what << " " << name;
        if (w["mean"].is_null()) {
            EXPECT_FALSE(mode->mean.has_value()) << what << " " << name;
        } else {
            ASSERT_TRUE(mode->mean.has_value()) << what << " " << name;
            // As the table shows it, to two decimals.
            EXPECT_NEAR(*mode->mean, w["mean"].get<double>(), 0.005) << what << " " << name;
        }
    }
}

TEST(SharedClassRuns, TextsYieldTheirRunsFlagsAndFigures) {
    const ClassJson table = sharedTable();
    ASSERT_TRUE(table.is_object());
    const ClassJson& cases = table["runCases"];
    ASSERT_GE(cases.size(), 8u);
    for (const ClassJson& c : cases) {
        const std::string name = c["name"].get<std::string>();
        SCOPED_TRACE(name);
        const ClassJson& want = c["expect"];
        const ReadRuns read = readClassRuns(c["text"].get<std::string>());
        EXPECT_EQ(errorName(read.error), want["error"].get<std::string>());
        if (want.contains("line")) {
            EXPECT_EQ(read.line, want["line"].get<int>());
        }
        if (want.contains("cell")) {
            EXPECT_EQ(read.cell, want["cell"].get<std::string>());
        }
        if (read.error != ClassTableError::None) continue;
        EXPECT_EQ(formatName(read.format), want["format"].get<std::string>());
        if (want.contains("repeatedHeaders")) {
            EXPECT_EQ(read.repeatedHeaders, want["repeatedHeaders"].get<int>());
        }
        if (want.contains("class")) {
            EXPECT_EQ(classInfoJson(read.info), want["class"]);
        }
        if (want.contains("runs")) {
            EXPECT_EQ(runsJson(read.runs), want["runs"]);
        }
        if (want.contains("runCount")) {
            EXPECT_EQ(read.runs.size(), want["runCount"].get<std::size_t>());
        }
        const CheckRules rules =
            checkRules({c["start"]["momo"][0], c["start"]["momo"][1]}, {c["start"]["dog"][0], c["start"]["dog"][1]});
        const std::vector<RunCheck> checks = checkRuns(read.runs, rules);
        for (std::size_t i = 0; i < checks.size(); ++i) {
            std::vector<std::string> flags;
            for (const FlagReason& f : checks[i].flags) flags.emplace_back(flagName(f.flag));
            const std::string at = std::to_string(i);
            const std::vector<std::string> expected = want["flags"].contains(at)
                                                          ? want["flags"][at].get<std::vector<std::string>>()
                                                          : std::vector<std::string>{};
            EXPECT_EQ(flags, expected) << "run " << i;
            EXPECT_EQ(checks[i].counted, flags.empty()) << "run " << i;
        }
        if (!want.contains("figures")) continue;
        expectFigures(want["figures"]["out"], classFigures(read.runs, checks), "flagged runs left out");
        if (!want["figures"].contains("in")) continue;
        ClassRuns included = read.runs;
        for (ClassRun& r : included) r.included = true;
        const ClassFigures in = classFigures(included, checkRuns(included, rules));
        expectFigures(want["figures"]["in"], in, "flagged runs included");
        EXPECT_EQ(in.included, in.flagged);
    }
}

}  // namespace
}  // namespace numora::engine

namespace numora::engine {
namespace {

const std::string kHeader = runRecordHeader() + "\n";

ClassRun recorded(std::int16_t mode, int meetings, const std::string& id) {
    RunRecord r;
    r.mode = mode;
    r.momo = {4, 4};
    r.dog = {6, 4};
    r.meetings = meetings;
    r.seconds = 180;
    r.finished = true;
    r.dogTicks = r.momoTicks = 901;
    r.who = "3番";
    r.className = "2年3組";
    r.day = "2027-01-14";
    r.id = id;
    return classRunOf(r);
}

std::string recordText(const ClassRuns& runs) {
    std::string text = kHeader;
    for (const ClassRun& r : runs) {
        RunRecord rec;
        rec.mode = r.mode;
        rec.meetings = r.meetings;
        rec.momo = r.momo.value_or(LatticePoint{});
        rec.dog = r.dog.value_or(LatticePoint{});
        rec.seconds = r.seconds.value_or(0);
        rec.finished = r.finished.value_or(false);
        rec.dogTicks = r.dogTicks.value_or(0);
        rec.momoTicks = r.momoTicks.value_or(0);
        rec.who = r.who;
        rec.className = r.className;
        rec.day = r.day;
        rec.id = r.id;
        rec.firstMeetingTicks = r.firstMeetingTicks.value_or(0);
        text += runRecordRow(rec) + "\n";
    }
    return text;
}

// A paste adds unless replace is chosen, says what it did, and tells the
// same block pasted again apart: by identity always, by every field for
// runs without one (then only when the table holds the whole block).
TEST(ClassRunsPaste, AddsOrReplacesAndTellsTheSameBlockApart) {
    using O = PastedRuns::Outcome;
    const ClassRuns two{recorded(kBothMove, 9, "a1"), recorded(kOneMoves, 6, "a2")};
    const ClassRuns pairs = runsOfRows({{9, 6}});
    struct Case {
        const char* what;
        ClassRuns before;
        std::string text;
        PasteOptions options;
        O outcome;
        int added, alreadyThere, removed;
        std::size_t after;
    };
    PasteOptions replace;
    replace.replace = true;
    PasteOptions again;
    again.addRepeated = true;
    PasteOptions intoOne;
    intoOne.mode = kOneMoves;
    const Case cases[] = {
        {"into an empty table", {}, recordText(two), {}, O::Added, 2, 0, 0, 2},
        {"the same block again, by identity", two, recordText(two), {}, O::AlreadyInTable, 0, 2, 0, 2},
        {"asked to add it again, identities still once", two, recordText(two), again, O::AlreadyInTable, 0, 2, 0, 2},
        {"a block holding one new run",
         two,
         recordText({two[0], recorded(kBothMove, 9, "b1")}),
         {},
         O::Added,
         1,
         1,
         0,
         3},
        {"replacing", two, recordText({recorded(kBothMove, 4, "c1")}), replace, O::Replaced, 1, 0, 2, 1},
        {"pairs of counts again", pairs, "9\t6\n", {}, O::AlreadyInTable, 0, 2, 0, 2},
        {"pairs again, asked to add", pairs, "9\t6\n", again, O::Added, 2, 0, 0, 4},
        {"one equal count of another group is added with the block", pairs, "9\t7\n", {}, O::Added, 2, 0, 0, 4},
        {"one column without a header, into the second", {}, "5\n6\n", intoOne, O::Added, 2, 0, 0, 2},
        {"nothing but blanks", two, " \n", {}, O::NothingToPaste, 0, 0, 0, 2},
        {"a word among counts", two, "9\t6\n多い\t7\n", {}, O::BadCell, 0, 0, 0, 2},
        {"a group column without a header asks", two, "1\t9\t6\n", {}, O::NeedsColumns, 0, 0, 0, 2},
    };
    for (const Case& c : cases) {
        const PastedRuns p = pasteRuns(c.before, c.text, c.options);
        EXPECT_EQ(outcomeName(p.outcome), outcomeName(c.outcome)) << c.what;
        EXPECT_EQ(p.added, c.added) << c.what;
        EXPECT_EQ(p.alreadyThere, c.alreadyThere) << c.what;
        EXPECT_EQ(p.removed, c.removed) << c.what;
        EXPECT_EQ(p.runs.size(), c.after) << c.what;
        if (c.outcome != O::Added && c.outcome != O::Replaced) {
            EXPECT_EQ(p.runs, c.before) << c.what;
        }
    }
    PasteOptions oneMode;
    oneMode.mode = kOneMoves;
    const PastedRuns single = pasteRuns({}, "5\n", oneMode);
    ASSERT_EQ(single.runs.size(), 1u);
    EXPECT_EQ(single.runs[0].mode, kOneMoves);
    const PastedRuns wide = pasteRuns({}, "1\t9\t6\n");
    EXPECT_EQ(namingName(wide.read.table.naming), "wide");
}

// "Already taken" by identity: after a new class, or a table whose rows now
// hold equal counts, the device's runs are taken; pressed again, none twice.
TEST(ClassRunsTake, TakesEachRunOnceByItsIdentity) {
    using O = TakenRuns::Outcome;
    const ClassRuns device{recorded(kBothMove, 3, "d1"), recorded(kOneMoves, 3, "d2"), recorded(kOneMoves, 3, "d3")};
    const std::string text = recordText(device);
    const TakenClassRuns first = takeRuns({}, text);
    EXPECT_EQ(first.outcome, O::Taken);
    EXPECT_EQ(first.added, 3);
    const TakenClassRuns again = takeRuns(first.runs, text);
    EXPECT_EQ(again.outcome, O::AlreadyTaken);
    EXPECT_EQ(again.alreadyTaken, 3);
    EXPECT_EQ(again.runs, first.runs);
    // A new class whose rows hold equal counts, typed in: every run is taken.
    const TakenClassRuns newClass = takeRuns(runsOfRows({{3, 3}, {std::nullopt, 3}}), text);
    EXPECT_EQ(newClass.outcome, O::Taken);
    EXPECT_EQ(newClass.added, 3);
    // One run more on the device: only it is taken.
    ClassRuns more = device;
    more.push_back(recorded(kBothMove, 8, "d4"));
    const TakenClassRuns fourth = takeRuns(first.runs, recordText(more));
    EXPECT_EQ(fourth.added, 1);
    EXPECT_EQ(fourth.runs.back().id, "d4");
    // An older record without identities: taken while the table holds fewer equal runs.
    const std::string old =
        kHeader.substr(0, kHeader.find("\t終わり方")) + "\n3\t\t4\t4\t6\t4\t180\n3\t\t4\t4\t6\t4\t180\n";
    const TakenClassRuns oldFirst = takeRuns({}, old);
    EXPECT_EQ(oldFirst.added, 2);
    EXPECT_EQ(takeRuns(oldFirst.runs, old).outcome, O::AlreadyTaken);
    EXPECT_EQ(takeRuns({}, "").outcome, O::NoRuns);
    EXPECT_EQ(takeRuns({}, kHeader + "多い\t\t4\t4\t6\t4\t180\n").outcome, O::BadRecord);
}

// A device shared by two classes the same day: each takes its own runs
// alone, and runs of an older record, which name no class, go to either.
TEST(ClassRunsTake, TakesOnlyTheRunsOfTheClass) {
    using O = TakenRuns::Outcome;
    ClassRun other = recorded(kOneMoves, 5, "e2");
    other.className = "2年4組";
    ClassRun otherDay = recorded(kBothMove, 7, "e3");
    otherDay.day = "2027-01-15";
    ClassRun unnamed = recorded(kBothMove, 2, "e4");
    unnamed.className.clear();
    unnamed.day.clear();
    const std::string text = recordText({recorded(kBothMove, 9, "e1"), other, otherDay, unnamed});
    const auto ids = [](const ClassRuns& runs) {
        std::vector<std::string> out;
        for (const ClassRun& r : runs) out.push_back(r.id);
        return out;
    };
    struct Case {
        const char* what;
        ClassInfo info;
        std::vector<std::string> taken;
    };
    const Case cases[] = {
        {"the class that recorded first", {"2年3組", "2027-01-14"}, {"e1", "e4"}},
        {"the second class the same day", {"2年4組", "2027-01-14"}, {"e2", "e4"}},
        {"the first class the next day", {"2年3組", "2027-01-15"}, {"e3", "e4"}},
        {"a class with a name and no day", {"2年3組", ""}, {"e1", "e3", "e4"}},
        {"a class with neither", {}, {"e1", "e2", "e3", "e4"}},
        {"a class with none of the runs", {"3年1組", "2027-01-14"}, {"e4"}},
    };
    for (const Case& c : cases) {
        const TakenClassRuns t = takeRuns({}, text, c.info);
        EXPECT_EQ(t.outcome, O::Taken) << c.what;
        EXPECT_EQ(ids(t.runs), c.taken) << c.what;
        // Taken again, the class's runs are there: nothing twice, the others not counted.
        const TakenClassRuns again = takeRuns(t.runs, text, c.info);
        EXPECT_EQ(again.outcome, O::AlreadyTaken) << c.what;
        EXPECT_EQ(again.alreadyTaken, static_cast<int>(c.taken.size())) << c.what;
    }
    ClassRun alone = recorded(kOneMoves, 5, "f1");
    alone.className = "2年4組";
    EXPECT_EQ(takeRuns({}, recordText({alone}), {"2年3組", "2027-01-14"}).outcome, O::NoRuns);
}

// The program's own file holds every field and the class; read back, the
// same runs, class and format. A 7-column tab-separated file saved and read
// back keeps its positions and seconds.
TEST(ClassRunsFile, ReadsBackWholeWithEveryColumn) {
    ClassRuns runs{recorded(kBothMove, 9, "e1"), recorded(kOneMoves, 6, "e2")};
    runs[0].firstMeetingTicks = 87;
    runs[1].included = true;
    runs[1].who = "佐藤, \"花子\"";
    ClassRun bare;
    bare.mode = kOneMoves;
    bare.meetings = 4;
    runs.push_back(bare);
    const ClassInfo info{"2年3組", "2027-01-14"};
    for (const char delimiter : {',', '\t'}) {
        const std::string file = formatClassFile(info, runs, delimiter);
        const ReadRuns back = readClassRuns(file);
        ASSERT_EQ(back.error, ClassTableError::None) << delimiter;
        EXPECT_EQ(back.format, RunsFormat::ClassFile) << delimiter;
        EXPECT_EQ(back.delimiter, delimiter);
        EXPECT_EQ(back.info, info);
        ClassRuns expected = runs;
        // The run without a class takes the file's.
        expected[2].className = info.name;
        expected[2].day = info.day;
        EXPECT_EQ(runsJson(back.runs), runsJson(expected)) << delimiter;
    }
    const std::string seven =
        "２人が動くとき\t１人が動くとき\t桃太郎 x\t桃太郎 y\t犬 x\t犬 "
        "y\t秒\n9\t\t4\t4\t6\t4\t180\n\t3\t5\t4\t6\t4\t60\n";
    const ReadRuns first = readClassRuns(seven);
    ASSERT_EQ(first.format, RunsFormat::Record);
    const ReadRuns saved = readClassRuns(formatClassFile(first.info, first.runs, first.delimiter));
    EXPECT_EQ(saved.runs, first.runs);
    EXPECT_EQ(saved.delimiter, '\t');
    EXPECT_EQ(classFileHeader('\t'), runRecordHeader() + "\t含める");
}

// Each run's first meeting, as its record kept it, read from a record and a
// class file, and written back; a class file of before it was kept still a
// class file; the class's mean time to it over the counted runs that met.
TEST(ClassRunsFile, KeepsEachRunsFirstMeetingAndTheClassMeansIt) {
    ClassRuns runs{recorded(kBothMove, 9, "f1"), recorded(kBothMove, 7, "f2"), recorded(kOneMoves, 6, "f3"),
                   recorded(kOneMoves, 0, "f4")};
    runs[0].firstMeetingTicks = 50;   // 10 s
    runs[1].firstMeetingTicks = 101;  // 20.2 s
    runs[2].firstMeetingTicks = 150;  // 30 s
    const ReadRuns record = readClassRuns(recordText(runs));
    ASSERT_EQ(record.error, ClassTableError::None);
    EXPECT_EQ(record.format, RunsFormat::Record);
    EXPECT_EQ(runsJson(record.runs), runsJson(runs));
    const ReadRuns file = readClassRuns(formatClassFile({}, runs, ','));
    EXPECT_EQ(file.format, RunsFormat::ClassFile);
    EXPECT_EQ(runsJson(file.runs), runsJson(runs));

    // A class file written before: every column but the first meeting's.
    const std::string written = formatClassFile({}, runs, '\t');
    std::string older;
    const std::size_t dropped = 14;  // the column after 記録番号
    for (std::size_t start = 0; start < written.size();) {
        const std::size_t end = written.find('\n', start);
        std::string line = written.substr(start, end - start + 1);
        std::size_t at = 0;
        for (std::size_t i = 0; i < dropped; ++i) at = line.find('\t', at) + 1;
        line.erase(at, line.find('\t', at) + 1 - at);
        older += line;
        start = end + 1;
    }
    ASSERT_EQ(older.find(kRecordFirstMeetingHeader), std::string::npos);
    const ReadRuns before = readClassRuns(older);
    ASSERT_EQ(before.error, ClassTableError::None);
    EXPECT_EQ(before.format, RunsFormat::ClassFile);
    ASSERT_EQ(before.runs.size(), runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_FALSE(before.runs[i].firstMeetingTicks.has_value()) << i;
        EXPECT_EQ(before.runs[i].meetings, runs[i].meetings) << i;
    }

    // The mean over the counted runs that met; a run left out is not in it.
    std::vector<RunCheck> checks(runs.size());
    for (RunCheck& c : checks) c.counted = true;
    ClassFigures f = classFigures(runs, checks);
    EXPECT_EQ(f.both.firstMeetings, 2);
    ASSERT_TRUE(f.both.meanSecondsToFirstMeeting.has_value());
    EXPECT_NEAR(*f.both.meanSecondsToFirstMeeting, 15.1, 1e-9);
    EXPECT_EQ(f.one.firstMeetings, 1);
    EXPECT_NEAR(f.one.meanSecondsToFirstMeeting.value_or(0), 30.0, 1e-9);
    checks[1].counted = false;
    checks[1].flags = {FlagReason{}};
    f = classFigures(runs, checks);
    EXPECT_EQ(f.both.firstMeetings, 1);
    EXPECT_NEAR(f.both.meanSecondsToFirstMeeting.value_or(0), 10.0, 1e-9);
    EXPECT_FALSE(classFigures(before.runs, {}).both.meanSecondsToFirstMeeting.has_value());
}

// A name typed on a device that a spreadsheet would take for a formula is
// written as text (after an apostrophe the spreadsheet hides) and reads back
// as it was typed.
TEST(ClassRunsFile, WritesNoCellASpreadsheetRunsAsAFormula) {
    for (const std::string name : {"=HYPERLINK(\"http://x\",\"a\")", "+81", "-1", "@SUM(A1)", "'=quoted"}) {
        ClassRuns runs{recorded(kBothMove, 9, "f1")};
        runs[0].who = name;
        runs[0].className = name;
        for (const char delimiter : {',', '\t'}) {
            const std::string file = formatClassFile({"2年3組", "2027-01-14"}, runs, delimiter);
            const std::string written = file.substr(file.find("\r\n") + 2);
            std::size_t start = 0;
            for (std::size_t end = written.find(delimiter); end != std::string::npos;
                 start = end + 1, end = written.find(delimiter, start)) {
                std::string cell = written.substr(start, end - start);
                if (!cell.empty() && cell[0] == '"') cell.erase(0, 1);
                EXPECT_TRUE(cell.empty() || std::string_view("=+-@").find(cell[0]) == std::string_view::npos)
                    << name << ": " << cell;
            }
            EXPECT_EQ(readClassRuns(file).runs, runs) << name << " " << delimiter;
        }
    }
}

TEST(ClassRunsFile, NamesAClassAndItsFile) {
    struct Case {
        ClassInfo info;
        std::string title, file;
    };
    const Case cases[] = {
        {{"2年3組", "2027-01-14"}, "2年3組 1月14日", "2年3組 1月14日.csv"},
        {{"", "2027-01-14"}, "1月14日", "1月14日.csv"},
        {{"2年3組", ""}, "2年3組", "2年3組.csv"},
        {{"", ""}, "", "クラスの結果.csv"},
        {{"a/b:c*?", "2027-02-30"}, "a/b:c*?", "a_b_c__.csv"},
        {{"　2年3組 ", "x"}, "2年3組", "2年3組.csv"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(classTitle(c.info), c.title) << c.info.name;
        EXPECT_EQ(classFileName(c.info), c.file) << c.info.name;
    }
    EXPECT_EQ(classFileName({"2年3組", "2027-01-14"}, true), "2年3組 1月14日.tsv");
    EXPECT_LE(classFileName({std::string(300, 'x'), ""}).size(), 104u);
}

// A handout is headed with the class's own day where it has one, today's
// where it has none (or a slip), and no date where neither is one.
TEST(ClassRunsFile, HeadsAHandoutWithTheClassAndItsDay) {
    struct Case {
        ClassInfo info;
        std::string today;
        HandoutClass want;
    };
    const Case cases[] = {
        {{"2年3組", "2027-01-14"}, "2027-01-20", {"2年3組", 1, 14}},
        {{"", "2027-12-03"}, "2027-01-20", {"", 12, 3}},
        {{"　2年3組 ", ""}, "2027-01-20", {"2年3組", 1, 20}},
        {{"1組", "2027-02-30"}, "2028-02-29", {"1組", 2, 29}},
        {{"", ""}, "today", {"", 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(handoutClass(c.info, c.today), c.want) << c.info.name << " " << c.info.day;
}

}  // namespace
}  // namespace numora::engine
