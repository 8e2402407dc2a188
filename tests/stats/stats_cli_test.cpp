// numora-stats as a command: bad arguments, files it must not harm, failed
// writes, the figures in every format, and its two languages.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <string>
#include <thread>
#include <vector>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/exact.h"
#include "engine/monte_carlo.h"
#include "engine/starting_points.h"

namespace numora::stats {
namespace {

using namespace engine;

namespace fs = std::filesystem;

// What one run of the command left behind. The members are filled in this order by the braces in
// Sandbox::run, so a reordering here has to be made there too.
struct Outcome {
    // The exit status, or -1 when there was none; the tests expect 0, 1 or 2, so -1 matches none
    // of them.
    int status;
    std::string out;
    std::string err;
};

// Reads the file byte for byte. One that cannot be opened gives an empty string, which
// Sandbox::run counts on when standard output was redirected and its file was never made.
std::string slurp(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// A private folder for one test: the command's output files and any targets.
class Sandbox {
public:
    // The process id keeps test programs running side by side apart. Within one process every
    // Sandbox has the same path, so only one may exist at a time; the tests with a table therefore
    // make theirs inside the loop.
    Sandbox() : dir_(fs::temp_directory_path() / ("numora-stats-test-" + std::to_string(getpid()))) {
        // Clears what an earlier process with the same id may have left, since listing() has to
        // start from an empty folder.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~Sandbox() { fs::remove_all(dir_); }
    const fs::path& dir() const { return dir_; }

    // Runs numora-stats with args through the shell; stdout goes to a file
    // unless stdoutRedirect says otherwise (e.g. ">/dev/full").
    Outcome run(const std::string& args,
                const std::string& env = "LANG=C.UTF-8 LC_ALL=", const std::string& stdoutRedirect = "") const {
        // Both capture files lie in the sandbox while the command runs, so a test must not use
        // these two names for files of its own.
        const fs::path out = dir_ / "stdout", err = dir_ / "stderr";
        const std::string redirect = stdoutRedirect.empty() ? ">" + out.string() : stdoutRedirect;
        // LANGUAGE is emptied because it can outrank LANG when a program picks its language; an
        // empty LC_ALL likewise leaves the choice to LANG. The arguments are not quoted here: the
        // shell splits them, and '' in args reaches the command as an empty argument.
        const std::string command = "env LANGUAGE= " + env + " " + std::string(NUMORA_STATS) + " " + args + " " +
                                    redirect + " 2>" + err.string();
        const int raw = std::system(command.c_str());
        // std::system gives a wait status, not an exit status, and WEXITSTATUS has a meaning only
        // after a normal exit. A failed std::system returns -1, which also reads as no normal
        // exit.
        Outcome o{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
        // Removed before returning so that a later listing() shows only the test's files and the
        // command's. Removing a file that does not exist is no error, as when stdout went
        // elsewhere.
        fs::remove(out);
        fs::remove(err);
        return o;
    }

    // What is in the folder: names, kinds, sizes and contents.
    std::map<std::string, std::string> listing() const {
        // Keyed by name, so two listings compare equal whatever order the directory is read in.
        std::map<std::string, std::string> all;
        for (const auto& e : fs::directory_iterator(dir_)) {
            // Does not follow links: a link is recorded as a link, even one whose target is gone.
            const fs::file_status st = fs::symlink_status(e.path());
            std::string what = std::to_string(static_cast<int>(st.type()));
            // Only regular files are read; opening a fifo that has no writer would block the test
            // for good.
            if (st.type() == fs::file_type::regular) what += ":" + slurp(e.path());
            if (st.type() == fs::file_type::symlink) what += "->" + fs::read_symlink(e.path()).string();
            all[e.path().filename().string()] = what;
        }
        return all;
    }

private:
    fs::path dir_;
};

// Checks that stderr holds exactly one line, ended by a newline and opened by the program's name.
// The ASSERT leaves only this helper; the calling test goes on.
void expectOneLine(const Outcome& o) {
    // Needed before the next check: with an empty string both find() and size() - 1 give the
    // largest size_t, and the two would agree.
    ASSERT_FALSE(o.err.empty());
    EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << o.err;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(o.err.rfind("numora-stats: ", 0), 0u) << o.err;
}

struct BadCase {
    const char* args;
    // 2 for arguments that cannot be accepted, 1 for a well-formed request that fails on the file
    // system.
    int status;
    const char* says;  // part of the one line on stderr
};

class BadArguments : public testing::TestWithParam<BadCase> {};

TEST_P(BadArguments, OneClearLineAndTheirStatus) {
    const BadCase& c = GetParam();
    Sandbox box;
    const Outcome o = box.run(c.args);
    EXPECT_EQ(o.status, c.status) << o.err;
    EXPECT_EQ(o.out, "");
    expectOneLine(o);
    EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
    // 309-digit numbers and the like never reach the user.
    EXPECT_LT(o.err.size(), 200u) << o.err;
}

// Several values sit just past a limit: 11 is one beyond the far corner's 10, and
// 18446744073709551616 is 2 to the 64th, one more than an unsigned 64-bit seed can hold. A value
// such as -1,3 must be taken as the option's value, not as another option. Only the last case has
// status 1: its argument is well formed but the folder does not exist.
INSTANTIATE_TEST_SUITE_P(
    Table, BadArguments,
    testing::Values(BadCase{"--momo 11,4", 2, "--momo: '11,4'"}, BadCase{"--dog -1,3", 2, "--dog: '-1,3'"},
                    BadCase{"--dog a,b", 2, "--dog"}, BadCase{"--momo 4", 2, "--momo: '4'"},
                    BadCase{"--momo 1,2,3", 2, "--momo"}, BadCase{"--runs 0", 2, "--runs: '0'"},
                    BadCase{"--runs -5", 2, "--runs"}, BadCase{"--runs 100000000000", 2, "--runs"},
                    BadCase{"--runs many", 2, "--runs: 'many'"}, BadCase{"--threads 0", 2, "--threads"},
                    BadCase{"--threads 100000", 2, "--threads"}, BadCase{"--format xml", 2, "--format: 'xml'"},
                    BadCase{"--bogus", 2, "bogus"}, BadCase{"--seed -1", 2, "--seed"},
                    BadCase{"--seed 18446744073709551616", 2, "--seed"}, BadCase{"--seed 1e309", 2, "--seed: '1e309'"},
                    BadCase{"--runs 5 --runs 6", 2, "more than once"}, BadCase{"extra", 2, "extra"},
                    BadCase{"--plot ''", 2, "--plot"}, BadCase{"--momo", 2, "momo"},
                    BadCase{"--plot /nonexistent-numora/dir/map.png", 1, "/nonexistent-numora/dir/map.png"}));

// Targets the plot must refuse: each is left as it was, and so is everything
// else in its folder.
TEST(PlotTarget, RefusesWhatIsNotARegularFile) {
    struct Target {
        const char* name;
        // Creates the target at the given path, where nothing exists yet.
        std::function<void(const fs::path&)> make;
    };
    // The path /proc/self/fd/1 names the standard output of whichever process opens it, so for the
    // command it is its own report.
    const Target targets[] = {
        {"fifo", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
        {"link to a file",
         [](const fs::path& p) {
             // Kept in the same folder as the link, so a write through the link would show up in
             // listing().
             std::ofstream(p.parent_path() / "precious.txt") << "keep me";
             fs::create_symlink(p.parent_path() / "precious.txt", p);
         }},
        {"link to standard output", [](const fs::path& p) { fs::create_symlink("/proc/self/fd/1", p); }},
        {"directory", [](const fs::path& p) { fs::create_directory(p); }},
    };
    for (const Target& t : targets) {
        SCOPED_TRACE(t.name);
        Sandbox box;
        const fs::path target = box.dir() / "map.png";
        t.make(target);
        // Taken after the target is made, so that any difference later is the command's doing.
        const auto before = box.listing();
        const Outcome o = box.run("--runs 50 --plot " + target.string());
        EXPECT_EQ(o.status, 1);
        expectOneLine(o);
        EXPECT_NE(o.err.find("not a regular file"), std::string::npos) << o.err;
        EXPECT_EQ(o.out, "");  // refused before any work
        EXPECT_EQ(box.listing(), before);
    }
}

TEST(PlotTarget, RefusesADeviceAndLeavesIt) {
    // The device numbers are compared as well as the kind, since a superuser's save could
    // otherwise swap the node for another file.
    struct stat before {};
    ASSERT_EQ(stat("/dev/full", &before), 0);
    Sandbox box;
    const Outcome o = box.run("--runs 50 --plot /dev/full");
    EXPECT_EQ(o.status, 1);
    expectOneLine(o);
    struct stat after {};
    ASSERT_EQ(stat("/dev/full", &after), 0);
    EXPECT_TRUE(S_ISCHR(after.st_mode));
    EXPECT_EQ(after.st_rdev, before.st_rdev);
}

TEST(PlotTarget, ReplacesARegularFileWhole) {
    Sandbox box;
    const fs::path png = box.dir() / "map.png";
    std::ofstream(png) << "old";
    const Outcome o = box.run("--runs 200 --format csv --plot " + png.string());
    ASSERT_EQ(o.status, 0) << o.err;
    // The eight bytes every PNG file begins with; a plot appended to or written over part of the
    // old text would not start this way.
    EXPECT_EQ(slurp(png).substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_NE(o.out.find("momotaro_x,momotaro_y,dog_x,dog_y,exact_both"), std::string::npos);
    EXPECT_EQ(box.listing().size(), 1u);  // no temporary file left behind
}

// A file the user may not write is refused like every other protected
// target, whoever runs the program (the tests run as the superuser, who the
// system lets write anything): the old file stays, in both languages.
TEST(PlotTarget, RefusesAFileNobodyMayWrite) {
    const struct {
        const char* env;
        mode_t mode;
        const char* says;
    } cases[] = {
        {"LANG=C.UTF-8 LC_ALL=", 0444, "protected against writing"},
        {"LANG=C.UTF-8 LC_ALL=", 0400, "protected against writing"},
        {"LANG=ja_JP.UTF-8 LC_ALL=", 0444, "書き込みが禁止"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        Sandbox box;
        const fs::path png = box.dir() / "map.png";
        std::ofstream(png) << "old plot";
        // Protected only after the text is in; the temporary stream above has closed its file by
        // the end of its statement.
        ASSERT_EQ(chmod(png.c_str(), c.mode), 0);
        const auto before = box.listing();
        const Outcome o = box.run("--runs 50 --plot " + png.string(), c.env);
        EXPECT_EQ(o.status, 1);
        expectOneLine(o);
        EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(box.listing(), before);
        // listing() does not record permissions, so they are checked apart. The mask 07777 drops
        // the file type and keeps the mode bits.
        struct stat st {};
        ASSERT_EQ(stat(png.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.mode);
    }
}

// A save killed midway leaves its temporary file beside the target; the next
// save there removes it, and only it: not another file's, not one whose name
// merely looks alike, not one a running save still holds.
TEST(PlotTarget, RemovesLeftoversOfItsOwnKilledSaves) {
    Sandbox box;
    const fs::path png = box.dir() / "map.png";
    std::ofstream(png) << "old";
    // A leftover is a dot, the target's name, a dot and six letters or digits. a1B2c has five,
    // a1B2c34 seven, and a1-2c3 holds a dash, so these stay. held00 fits the pattern and is spared
    // only by its lock.
    const struct {
        const char* name;
        bool removed;
    } files[] = {
        {".map.png.a1B2c3", true},   {".map.png.ZZZZZZ", true},  {".map.png.a1B2c", false},
        {".map.png.a1B2c34", false}, {"map.png.a1B2c3", false},  {".other.png.a1B2c3", false},
        {".map.png.a1-2c3", false},  {".map.png.held00", false},
    };
    for (const auto& f : files) std::ofstream(box.dir() / f.name) << "half a plot";
    // A save in progress holds its file locked.
    const int held = open((box.dir() / ".map.png.held00").c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    // An flock lock belongs to this opening of the file, so the command, opening the file for
    // itself, cannot get the lock.
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    const Outcome o = box.run("--runs 50 --plot " + png.string());
    // Closing gives up the lock, so it has to wait until the command has ended.
    close(held);
    ASSERT_EQ(o.status, 0) << o.err;
    const auto after = box.listing();
    for (const auto& f : files) EXPECT_EQ(after.count(f.name), f.removed ? 0u : 1u) << f.name;
    EXPECT_EQ(slurp(png).substr(0, 4), "\x89PNG");
}

// Standard output that cannot take the report: a full disk, a closed stream.
TEST(FailedWrites, AreReportedWithTheReason) {
    struct Row {
        const char* name;
        const char* args;
        const char* redirect;
        const char* reason;
    };
    // Opening /dev/full succeeds and each write to it fails for lack of space; >&- starts the
    // command with descriptor 1 closed. The reasons are the system's own English error texts,
    // hence the C locale below.
    const Row rows[] = {
        {"full disk, table", "--runs 20", ">/dev/full", "No space left on device"},
        {"full disk, json", "--runs 20 --map --format json", ">/dev/full", "No space left on device"},
        {"full disk, help", "--help", ">/dev/full", "No space left on device"},
        {"closed", "--runs 20", ">&-", "Bad file descriptor"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Sandbox box;
        const Outcome o = box.run(row.args, "LANG=C.UTF-8 LC_ALL=", row.redirect);
        EXPECT_EQ(o.status, 1);
        expectOneLine(o);
        EXPECT_NE(o.err.find(row.reason), std::string::npos) << o.err;
        // The redirection replaced the capture file, so the folder must still be as empty as it
        // was made.
        EXPECT_TRUE(box.listing().empty());
    }
}

// The same figures in every format, computed here from the library.
TEST(Formats, AgreeWithTheLibrary) {
    const LatticePoint momo{2, 3}, dog{7, 5};
    const ExactFigures both = exactFigures(kBothMove, momo, dog);
    const ExactFigures one = exactFigures(kOneMoves, momo, dog);
    // The same points, 300 runs and seed 9 as the command gets, so its simulated figures can be
    // matched almost to the last digit and not just statistically.
    const Simulation sim = simulate(momo, dog, 300, 9, 1);
    const std::string common = "--momo 2,3 --dog 7,5 --runs 300 --seed 9 --per-step --threads 2";
    Sandbox box;

    const Outcome json = box.run(common + " --format json");
    ASSERT_EQ(json.status, 0) << json.err;
    const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object();
    EXPECT_EQ(o["momotaro"].toArray(), (QJsonArray{2, 3}));
    // A string, because a JSON number read as a double is exact only up to 2 to the 53rd, and a
    // seed may need all 64 bits.
    EXPECT_EQ(o["seed"].toString(), "9");
    EXPECT_NEAR(o["both_search"]["exact_meetings_per_run"].toDouble(), both.meetingsPerRun, 1e-9);
    EXPECT_NEAR(o["only_dog_searches"]["exact_meetings_per_run"].toDouble(), one.meetingsPerRun, 1e-9);
    EXPECT_NEAR(o["both_search"]["meetings_per_1000_steps"].toDouble(), both.meetingsPer1000Steps, 1e-9);
    EXPECT_NEAR(o["only_dog_searches"]["steps_to_first_meeting"].toDouble(), one.expectedStepsToMeet, 1e-9);
    EXPECT_NEAR(o["both_search"]["mean"].toDouble(), sim.both.mean, 1e-12);
    // The median is dereferenced unchecked: points and runs chosen here must give at least one
    // meeting.
    EXPECT_NEAR(o["both_search"]["first_meeting_median_s"].toDouble(), *sim.both.medianFirstMeetingSeconds, 1e-9);
    for (const auto& [mode, e] : {std::pair{"both_search", both}, std::pair{"only_dog_searches", one}}) {
        EXPECT_NEAR(o[mode]["exact_first_meeting_s"].toDouble(), e.expectedSecondsToMeet, 1e-9) << mode;
        EXPECT_NEAR(o[mode]["exact_first_meeting_in_run_mean_s"].toDouble(), e.meanSecondsToMeetInRun, 1e-9) << mode;
        EXPECT_NEAR(o[mode]["exact_share_without_meeting"].toDouble(), e.chanceOfNoMeetingInRun, 1e-12) << mode;
    }

    const Outcome csv = box.run(common + " --format csv");
    ASSERT_EQ(csv.status, 0) << csv.err;
    // Figure name to its two cells: first is the both column, second dog_only.
    std::map<std::string, std::pair<std::string, std::string>> rows;
    const QStringList lines = QString::fromStdString(csv.out).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.first(), "figure,both,dog_only");
    for (const QString& line : lines) {
        const QStringList cells = line.split(',');
        ASSERT_EQ(cells.size(), 3) << line.toStdString();  // one table, three columns throughout
        rows[cells[0].toStdString()] = {cells[1].toStdString(), cells[2].toStdString()};
    }
    EXPECT_EQ(rows["momotaro_x"].first, "2");
    EXPECT_EQ(rows["dog_y"].second, "5");
    EXPECT_EQ(rows["runs"].first, "300");
    EXPECT_EQ(rows["seed"].first, "9");
    // A missing name yields an empty cell, on which std::stod throws, so the test fails rather
    // than comparing with 0.
    EXPECT_NEAR(std::stod(rows["exact_meetings_per_run"].first), both.meetingsPerRun, 1e-6);
    EXPECT_NEAR(std::stod(rows["exact_meetings_per_run"].second), one.meetingsPerRun, 1e-6);
    EXPECT_NEAR(std::stod(rows["meetings_per_1000_steps"].first), both.meetingsPer1000Steps, 1e-6);
    EXPECT_NEAR(std::stod(rows["mean"].second), sim.one.mean, 1e-6);
    EXPECT_NEAR(std::stod(rows["exact_first_meeting_s"].first), both.expectedSecondsToMeet, 1e-6);
    EXPECT_NEAR(std::stod(rows["exact_first_meeting_s"].second), one.expectedSecondsToMeet, 1e-6);

    const Outcome table = box.run(common);
    ASSERT_EQ(table.status, 0) << table.err;
    // The table prints rounded figures, so each expected value is rounded the same way and sought
    // as text: three decimals for meetings, one for seconds, two for steps.
    for (const double v :
         {both.meetingsPerRun, one.meetingsPerRun, both.meetingsPer1000Steps, one.meetingsPer1000Steps})
        EXPECT_NE(table.out.find(QString::number(v, 'f', 3).toStdString()), std::string::npos) << v;
    for (const double seconds : {both.expectedSecondsToMeet, one.expectedSecondsToMeet})
        EXPECT_NE(table.out.find(QString::number(seconds, 'f', 1).toStdString()), std::string::npos) << seconds;
    EXPECT_NE(table.out.find(QString::number(both.expectedStepsToMeet, 'f', 2).toStdString()), std::string::npos);
}

// A run with no meeting, and a single run: no invented figures.
TEST(Formats, NoMeetingAndOneRun) {
    // Far corners: the first seed whose single run meets in neither mode.
    // About one seed in 40,000 does, so every core tries seeds of its own
    // (thread t those of t modulo the threads) and the lowest found is kept.
    const LatticePoint momo{0, 0}, dog{10, 10};
    // The largest value stands for nothing found yet, so that any seed counts as lower.
    std::atomic<std::uint64_t> found{std::numeric_limits<std::uint64_t>::max()};
    {
        // hardware_concurrency() may return 0; at least one searcher is needed, and a step of 0
        // would try the same seed forever.
        const unsigned threads = std::max(1U, std::thread::hardware_concurrency());
        // Joined when the enclosing block ends, so found is final once it is read below.
        std::vector<std::jthread> searchers;
        for (unsigned t = 0; t < threads; ++t)
            searchers.emplace_back([&, t] {
                // With 4 threads, thread 1 tries 1, 5, 9 and so on. It stops on reaching the
                // lowest seed found so far, and not before, so no lower seed is skipped and the
                // result does not depend on timing.
                for (std::uint64_t s = t; s < found.load(); s += threads) {
                    const Simulation run = simulate(momo, dog, 1, s, 1);
                    // One run adds 1 to the zero-meetings count of a mode that never met; the sum
                    // is 2 only when neither mode did.
                    if (run.both.runsWithCount[0] + run.one.runsWithCount[0] < 2) continue;
                    // Lowers found to s unless another thread has gone lower. A failed exchange
                    // reloads was: if s is 40 and another thread has just stored 30, was becomes
                    // 30, the loop ends and 30 stays.
                    for (std::uint64_t was = found.load(); s < was && !found.compare_exchange_weak(was, s);) {
                    }
                    return;
                }
            });
    }
    const std::uint64_t seed = found.load();
    const std::string args = "--momo 0,0 --dog 10,10 --runs 1 --seed " + std::to_string(seed);
    Sandbox box;
    const Outcome json = box.run(args + " --format json");
    ASSERT_EQ(json.status, 0) << json.err;
    const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object();
    for (const char* mode : {"both_search", "only_dog_searches"}) {
        // isNull() is false for a key that is absent, so the figure must be present and explicitly
        // null.
        EXPECT_TRUE(o[mode]["first_meeting_mean_s"].isNull()) << mode;
        EXPECT_TRUE(o[mode]["first_meeting_median_s"].isNull()) << mode;
        EXPECT_TRUE(o[mode]["ci95"].isNull()) << mode;
    }
    const Outcome table = box.run(args);
    // Both columns of the first-meeting rows say none, and the interval rows
    // say why there is none.
    for (const char* row : {"first meeting, mean (s)", "first meeting, median (s)", "  95 % interval"}) {
        const std::size_t at = table.out.find(row);
        ASSERT_NE(at, std::string::npos) << row;
        const std::string line = table.out.substr(at, table.out.find('\n', at) - at);
        // Only the interval's label begins with a space.
        const char* says = row[0] == ' ' ? "needs 30 runs" : "none";
        const std::size_t first = line.find(says);
        ASSERT_NE(first, std::string::npos) << line;
        // Looks past the first match for a second one, since each mode has its own column.
        EXPECT_NE(line.find(says, first + 1), std::string::npos) << line;
    }
}

TEST(Formats, FirstMeetingTimesLieOnTheClockGrid) {
    Sandbox box;
    const Outcome json = box.run("--momo 5,5 --dog 5,6 --runs 7 --format json");
    ASSERT_EQ(json.status, 0);
    const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object();
    const double median = o["both_search"]["first_meeting_median_s"].toDouble();
    // Seven runs give a middle one, but an even number of meetings gives a midpoint: 1.2 and 1.4
    // make 1.3, which times 10 is 13.
    EXPECT_NEAR(median * 10, std::round(median * 10),
                1e-9);  // a multiple of 0.1: halfway between two 0.2-s steps at most
    // Times 7 turns the mean back into the sum over the seven runs, and times 5 counts it in 0.2-s
    // steps: a mean of 1.2 gives 8.4 s, or 42 steps. This needs a meeting in every run.
    EXPECT_NEAR(std::fmod(o["only_dog_searches"]["first_meeting_mean_s"].toDouble() * 7 * 5, 1.0), 0.0, 1e-6);
}

// The comma is tried in full width too, and in one point mixed with plain characters. No seed is
// given, so equal output also needs the default seed to be the same for both commands.
TEST(Arguments, FullWidthDigitsReadAsTheirTwins) {
    Sandbox box;
    const Outcome wide = box.run("--momo ４，４ --dog ６,４ --runs ５０ --format csv");
    const Outcome plain = box.run("--momo 4,4 --dog 6,4 --runs 50 --format csv");
    ASSERT_EQ(wide.status, 0) << wide.err;
    EXPECT_EQ(wide.out, plain.out);
}

// Without --momo or --dog the figures are those of the points the answer
// shows first in every front-end, and the help names those as the defaults.
TEST(Arguments, DefaultPointsAreTheAnswersFirst) {
    Sandbox box;
    const Outcome json = box.run("--runs 1 --threads 1 --format json");
    ASSERT_EQ(json.status, 0) << json.err;
    const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object();
    EXPECT_EQ(o["momotaro"].toArray(), (QJsonArray{kFirstMomo.x, kFirstMomo.y}));
    EXPECT_EQ(o["dog"].toArray(), (QJsonArray{kFirstDog.x, kFirstDog.y}));
    const Outcome help = box.run("--help");
    ASSERT_EQ(help.status, 0) << help.err;
    for (const LatticePoint p : {kFirstMomo, kFirstDog}) {
        // The closing bracket ends the number: for a point 4,4 the text "default 4,4)" does not
        // match a default of 4,40.
        const std::string said = "default " + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
        EXPECT_NE(help.out.find(said), std::string::npos) << said;
    }
}

TEST(Language, JapaneseUnderAJapaneseLocaleEnglishOtherwise) {
    struct Row {
        const char* env;
        const char* args;
        std::vector<const char*> says;
    };
    // Option names stay the same in both languages, the en_GB row shows English for a locale other
    // than C, and the last row covers an error message.
    const Row rows[] = {
        {"LANG=ja_JP.UTF-8 LC_ALL=", "--help", {"使い方", "オプション", "桃太郎の初期位置", "--momo", "--plot"}},
        {"LANG=C.UTF-8 LC_ALL=", "--help", {"Usage", "Options", "Momotaro's starting point", "--momo", "--plot"}},
        {"LANG=ja_JP.UTF-8 LC_ALL=",
         "--runs 40",
         {"実験 1 回で会う回数（期待値）", "２人が動くとき", "１人が動くとき"}},
        {"LANG=en_GB.UTF-8 LC_ALL=", "--runs 40", {"exact meetings per run", "both move"}},
        {"LANG=ja_JP.UTF-8 LC_ALL=", "--runs 0", {"整数ではありません"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.env) + " " + row.args);
        Sandbox box;
        const Outcome o = box.run(row.args, row.env);
        // Both streams are searched together, so that reports and the error on stderr go through
        // one check.
        for (const char* text : row.says)
            EXPECT_NE((o.out + o.err).find(text), std::string::npos) << text << "\n" << o.out << o.err;
    }
}

}  // namespace
}  // namespace numora::stats
