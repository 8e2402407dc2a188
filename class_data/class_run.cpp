/*
 * Makes runs from device records and from rows of two counts, tells whether two runs are the same,
 * and turns a class's name and day into a title, a file name and a handout heading. classTitle and
 * handoutClass pick digits out of a day by position, which holds only because validDay has
 * accepted the text first. classFileName starts from classTitle and replaces and cuts what it
 * gives.
 */
#include "class_data/class_run.h"

#include <algorithm>
#include <utility>

namespace numora::engine {

ClassRun classRunOf(const RunRecord& record) {
    ClassRun run;
    // A mode that is not kOneMoves becomes kBothMove, so the run has one of the two known modes.
    run.mode = record.mode == kOneMoves ? kOneMoves : kBothMove;
    run.meetings = std::clamp<int>(record.meetings, 0, kMaxClassCount);
    run.who = record.who;
    run.momo = record.momo;
    run.dog = record.dog;
    run.seconds = record.seconds;
    run.finished = record.finished;
    run.dogTicks = record.dogTicks;
    run.momoTicks = record.momoTicks;
    run.className = record.className;
    run.day = record.day;
    run.id = record.id;
    if (record.firstMeetingTicks > 0) run.firstMeetingTicks = record.firstMeetingTicks;
    return run;
}

bool sameRun(const ClassRun& a, const ClassRun& b) {
    // When only one of the two has an id, the comparison below runs and fails on the id itself.
    if (!a.id.empty() && !b.id.empty()) return a.id == b.id;
    ClassRun x = a, y = b;
    x.included = y.included = false;
    return x == y;
}

ClassRuns runsOfRows(const ClassRows& rows) {
    ClassRuns runs;
    for (const ClassRow& r : rows) {
        for (const auto& [count, mode] : {std::pair{r.both, kBothMove}, std::pair{r.one, kOneMoves}}) {
            if (!count) continue;
            ClassRun run;
            run.mode = mode;
            run.meetings = *count;
            runs.push_back(run);
        }
    }
    return runs;
}

ClassRows rowsOfRuns(const ClassRuns& runs) {
    ClassRows rows;
    for (const ClassRun& r : runs) {
        // The pairing is not restored: a row of 3 and 5 sent through runsOfRows and back becomes
        // two rows, one with 3 and one with 5.
        ClassRow row;
        (r.mode == kOneMoves ? row.one : row.both) = r.meetings;
        rows.push_back(row);
    }
    return rows;
}

namespace {

bool digitsAt(std::string_view s, std::size_t at, std::size_t n, int& value) {
    value = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (i >= s.size() || s[i] < '0' || s[i] > '9') return false;
        value = value * 10 + (s[i] - '0');
    }
    return true;
}

bool leapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Blanks at either end dropped.
std::string_view trimmedName(std::string_view s) {
    const auto blank = [](std::string_view t, bool front) {
        for (const std::string_view b : {" ", "\t", "\xE3\x80\x80"})
            if (front ? t.starts_with(b) : t.ends_with(b)) return b.size();
        return std::size_t{0};
    };
    // blank gives the length in bytes of the blank it found, as one of the three takes three
    // bytes, and 0 ends the loop.
    for (std::size_t n; (n = blank(s, true)) > 0;) s.remove_prefix(n);
    for (std::size_t n; (n = blank(s, false)) > 0;) s.remove_suffix(n);
    return s;
}

}  // namespace

bool validDay(std::string_view day) {
    int y = 0, m = 0, d = 0;
    if (day.size() != 10 || day[4] != '-' || day[7] != '-') return false;
    if (!digitsAt(day, 0, 4, y) || !digitsAt(day, 5, 2, m) || !digitsAt(day, 8, 2, d)) return false;
    if (y < 1900 || y > 2999 || m < 1 || m > 12 || d < 1) return false;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // For February 2024 this gives 28 + 1, so the 29th passes; 1900 is no leap year and stops at
    // 28.
    return d <= kDays[m - 1] + (m == 2 && leapYear(y) ? 1 : 0);
}

std::string classTitle(const ClassInfo& info) {
    std::string name(trimmedName(info.name));
    std::string day;
    if (validDay(info.day)) {
        // Reading the two digits as a number drops a leading zero: 2024-01-14 is shown as 1月14日.
        const int m = (info.day[5] - '0') * 10 + (info.day[6] - '0');
        const int d = (info.day[8] - '0') * 10 + (info.day[9] - '0');
        day = std::to_string(m) + "月" + std::to_string(d) + "日";
    }
    if (name.empty()) return day;
    if (day.empty()) return name;
    return name + " " + day;
}

std::string classFileName(const ClassInfo& info, bool tabSeparated) {
    std::string title = classTitle(info);
    std::string name;
    for (const char c : title) {
        const auto u = static_cast<unsigned char>(c);
        // Tested as unsigned, since the bytes of a Japanese character can be negative as char and
        // would count as control characters.
        const bool refused = u < 0x20 || u == 0x7F || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
        if (refused) name += "_";
        else name += c;
    }
    name = std::string(trimmedName(name));
    if (name.size() > 100) {
        // name[100] is the first byte left out. While it continues a character the cut moves back:
        // forty characters of three bytes are cut at 99, which keeps 33 whole ones.
        std::size_t end = 100;
        while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
        name.resize(end);
    }
    if (name.empty()) name = "クラスの結果";
    return name + (tabSeparated ? ".tsv" : ".csv");
}

HandoutClass handoutClass(const ClassInfo& info, std::string_view today) {
    HandoutClass c{std::string(trimmedName(info.name))};
    const std::string_view day = validDay(info.day) ? std::string_view(info.day) : today;
    if (validDay(day)) {
        c.month = (day[5] - '0') * 10 + (day[6] - '0');
        c.day = (day[8] - '0') * 10 + (day[9] - '0');
    }
    return c;
}

}  // namespace numora::engine
