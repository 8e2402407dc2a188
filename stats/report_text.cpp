/*
 * Turns a finished report into the text that the program prints: an aligned table for reading, CSV
 * for spreadsheets or JSON for other programs. Nothing is computed here beyond percentages, the
 * ratio and the per-step verdict; the figures arrive ready in the report, which is only read. One
 * entry point picks the form, and the form's builder grows one string or JSON object from top to
 * bottom. Table texts go through translation and are padded by display columns, while CSV and JSON
 * keep fixed English keys. A missing value is a word in the table, an empty field in CSV and null
 * in JSON.
 */
#include "stats/report_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <functional>
#include <limits>

#include "charts/charts.h"
#include "engine/comparison.h"
#include "stats/stats_text.h"

namespace numora::stats {

using namespace engine;

// Counts terminal columns, not characters, so that Japanese and Latin texts line up in one table:
// "runs" gives 4 and "ヌモラ" gives 6. Half-width katakana begin at U+FF61, just past the full-width
// range, and count one. The loop sees UTF-16 units, so a character stored as a surrogate pair
// counts one for either half, two together.
int displayWidth(const QString& text) {
    int width = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // CJK, kana, full-width forms and the ideographic space take two columns.
        width += (u >= 0x1100 && u <= 0x115F) || (u >= 0x2E80 && u <= 0xA4CF) || (u >= 0xAC00 && u <= 0xD7A3) ||
                         (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFE30 && u <= 0xFE4F) || (u >= 0xFF00 && u <= 0xFF60) ||
                         (u >= 0xFFE0 && u <= 0xFFE6)
                     ? 2
                     : 1;
    }
    return width;
}

// Fills with blanks up to width display columns: "5" in width 3, aligned right, becomes two blanks
// and the 5. Text already wider is neither cut nor padded, so it pushes the rest of its line to
// the right.
QString padded(const QString& text, int width, bool alignRight) {
    const QString fill(std::max(0, width - displayWidth(text)), QLatin1Char(' '));
    return alignRight ? fill + text : text + fill;
}

namespace {

// QString::number ignores the locale: the decimal sign is a point and digits are not grouped, so a
// value never brings a comma into a CSV line. An infinite value comes out as "inf".
QString fixed(double v, int decimals = 3) { return QString::number(v, 'f', decimals); }

QString point(LatticePoint p) { return QStringLiteral("%1,%2").arg(p.x).arg(p.y); }

// Only searching together meeting has no finite ratio; the tables show it as inf.
double ratioOf(const MapCell& c) {
    // The infinity goes on through fixed into the table's ratio grid and the CSV map; the JSON map
    // carries no ratio.
    return meetingRatio(c.both, c.one).value_or(std::numeric_limits<double>::infinity());
}

using Faster = FasterPerStep;
// Judged by expected steps to the first meeting, not by meetings per run. All three output forms
// take the verdict from here, so they cannot disagree about a cell.
Faster perStepFaster(const MapCell& c) { return fasterPerStep(c.stepsBoth, c.stepsOne); }

// For the table only: the word is translated, so it must not reach CSV or JSON.
QString optionalFixed(const std::optional<double>& v, int decimals) {
    return v ? fixed(*v, decimals) : NumoraStats::tr("none");
}

// A summary without an interval says how many runs one needs, instead of showing made-up bounds.
QString interval(const ModeSummary& s) {
    if (!s.ci95) return NumoraStats::tr("needs %1 runs").arg(kMinRunsForInterval);
    return QStringLiteral("[%1, %2]").arg(fixed(s.ci95->first), fixed(s.ci95->second));
}

// The index is the number of meetings, and the two modes' lists may differ in length. A count past
// the end of a list means that no run had that many, so it gives 0 rather than reading outside.
long long runsWith(const ModeSummary& s, std::size_t count) {
    return count < s.runsWithCount.size() ? s.runsWithCount[count] : 0;
}

QString table(const Report& r) {
    QString out;
    const ModeSummary& both = r.simulated.both;
    const ModeSummary& one = r.simulated.one;
    // The two-text arg fills %1 and %2 in one go; the later calls then fill the lowest marker
    // left, so runs must come before the seed.
    out += NumoraStats::tr("Momotaro %1, the dog %2; %3 runs of each mode, seed %4")
               .arg(point(r.momo), point(r.dog))
               .arg(r.runs)
               .arg(r.seed) +
           "\n\n";
    // A line is 36 + 1 + 22 + 1 + 24 = 84 columns: the name on the left, both modes' values
    // aligned right.
    const auto row = [&](const QString& name, const QString& a, const QString& b) {
        out += padded(name, 36, false) + " " + padded(a, 22, true) + " " + padded(b, 24, true) + "\n";
    };
    row(QString(), charts::bothName(), charts::oneName());
    row(NumoraStats::tr("exact meetings per run"), fixed(r.exactBoth.meetingsPerRun), fixed(r.exactOne.meetingsPerRun));
    row(NumoraStats::tr("simulated mean"), fixed(both.mean), fixed(one.mean));
    row(NumoraStats::tr("  95 % interval"), interval(both), interval(one));
    row(NumoraStats::tr("  standard deviation"), fixed(both.standardDeviation), fixed(one.standardDeviation));
    //: The exact expected seconds to the first meeting for walkers that go on past 180 s until they meet.
    row(NumoraStats::tr("first meeting, unlimited (s)"), fixed(r.exactBoth.expectedSecondsToMeet, 1),
        fixed(r.exactOne.expectedSecondsToMeet, 1));
    row(NumoraStats::tr("first meeting, mean (s)"), optionalFixed(both.meanFirstMeetingSeconds, 1),
        optionalFixed(one.meanFirstMeetingSeconds, 1));
    // An indented row belongs to the row above it. Two rows share this label, so only their place
    // tells the in-run mean from the share of runs without a meeting; keep them next to their
    // simulated twins.
    row(NumoraStats::tr("  exact"), fixed(r.exactBoth.meanSecondsToMeetInRun, 1),
        fixed(r.exactOne.meanSecondsToMeetInRun, 1));
    row(NumoraStats::tr("first meeting, median (s)"), optionalFixed(both.medianFirstMeetingSeconds, 1),
        optionalFixed(one.medianFirstMeetingSeconds, 1));
    // Shares are fractions in the report and become percent only in the table: 0.0123 is shown as
    // 1.23 %. CSV and JSON keep the fraction.
    row(NumoraStats::tr("runs without a meeting"), fixed(100 * both.shareWithoutMeeting, 2) + " %",
        fixed(100 * one.shareWithoutMeeting, 2) + " %");
    row(NumoraStats::tr("  exact"), fixed(100 * r.exactBoth.chanceOfNoMeetingInRun, 2) + " %",
        fixed(100 * r.exactOne.chanceOfNoMeetingInRun, 2) + " %");
    if (r.perStep) {
        row(NumoraStats::tr("steps to the first meeting"), fixed(r.exactBoth.expectedStepsToMeet, 2),
            fixed(r.exactOne.expectedStepsToMeet, 2));
        row(NumoraStats::tr("meetings per 1000 steps (long run)"), fixed(r.exactBoth.meetingsPer1000Steps),
            fixed(r.exactOne.meetingsPer1000Steps));
    }
    out +=
        "\n" +
        NumoraStats::tr("paired runs: searching together met more often in %1 %, fewer times in %2 %, as often in %3 %")
            .arg(fixed(100 * r.simulated.paired.bothMoreOften, 1), fixed(100 * r.simulated.paired.bothFewer, 1),
                 fixed(100 * r.simulated.paired.equal, 1)) +
        "\n\n";
    const QString meetings = NumoraStats::tr("meetings"), runsBoth = NumoraStats::tr("runs (both)"),
                  runsOne = NumoraStats::tr("runs (dog only)");
    // The minimum widths are those of the English headings (8, 11 and 15 columns); a wider
    // translation widens its column, and the numbers below follow because they use the same
    // widths.
    const int w0 = std::max(8, displayWidth(meetings)), w1 = std::max(11, displayWidth(runsBoth)),
              w2 = std::max(15, displayWidth(runsOne));
    out += padded(meetings, w0, true) + "  " + padded(runsBoth, w1, true) + "  " + padded(runsOne, w2, true) + "\n";
    // Runs to the longer list, so the last counts of either mode are shown; runsWith supplies 0
    // for the shorter one.
    const std::size_t top = std::max(both.runsWithCount.size(), one.runsWithCount.size());
    for (std::size_t c = 0; c < top; ++c)
        out += padded(QString::number(c), w0, true) + "  " + padded(QString::number(runsWith(both, c)), w1, true) +
               "  " + padded(QString::number(runsWith(one, c)), w2, true) + "\n";

    if (r.map) {
        // Prints one 11 x 11 grid, with cell choosing what to show of a map cell. The four blanks
        // before the x heading match the three columns of the y label and the blank after it.
        const auto grid = [&](const QString& title, const std::function<QString(const MapCell&)>& cell) {
            out += "\n" + title + " " +
                   NumoraStats::tr("(the dog's start: x across, y down; Momotaro at %1)").arg(point(r.momo)) + "\n    ";
            for (int x = 0; x <= 10; ++x) out += padded(QString::number(x), 6, true);
            out += "\n";
            for (int y = 0; y <= 10; ++y) {
                out += padded(QString::number(y), 3, true) + " ";
                // The map is stored row by row: the dog at 6,4 is at index 4 * 11 + 6 = 50.
                for (int x = 0; x <= 10; ++x)
                    out += padded(cell((*r.map)[static_cast<std::size_t>(y * 11 + x)]), 6, true);
                out += "\n";
            }
        };
        grid(NumoraStats::tr("exact meetings per run, both move"), [](const MapCell& c) { return fixed(c.both, 2); });
        grid(NumoraStats::tr("exact meetings per run, only the dog moves"),
             [](const MapCell& c) { return fixed(c.one, 2); });
        grid(NumoraStats::tr("ratio both / dog only"), [](const MapCell& c) { return fixed(ratioOf(c), 2); });
        const chart::Words words = charts::chartWords();
        const QString bothMark = QString::fromStdString(words.letterBoth),
                      oneMark = QString::fromStdString(words.letterOne);
        grid(NumoraStats::tr("per step, the faster: %1 both move, %2 only the dog moves").arg(bothMark, oneMark),
             [&](const MapCell& c) {
                 // Any verdict other than the two modes is shown as a tie.
                 const Faster f = perStepFaster(c);
                 return f == Faster::Both ? bothMark : f == Faster::One ? oneMark : QStringLiteral("=");
             });
    }
    return out;
}

// One line per figure with three fields: key, both, dog only. Values are joined without quoting,
// so none may hold a comma; that is why a starting point takes two rows, x and y, instead of the
// "4,4" that point gives.
QString csvFigures(const Report& r) {
    const ModeSummary& both = r.simulated.both;
    const ModeSummary& one = r.simulated.one;
    QString out = QStringLiteral("figure,both,dog_only\n");
    const auto row = [&](const char* name, const QString& a, const QString& b) {
        out += QLatin1String(name) + "," + a + "," + b + "\n";
    };
    // Settings common to both modes are repeated in both columns, so these rows keep three fields
    // too.
    const auto same = [&](const char* name, const QString& v) { row(name, v, v); };
    const auto opt = [](const std::optional<double>& v, int decimals) { return v ? fixed(*v, decimals) : QString(); };
    same("momotaro_x", QString::number(r.momo.x));
    same("momotaro_y", QString::number(r.momo.y));
    same("dog_x", QString::number(r.dog.x));
    same("dog_y", QString::number(r.dog.y));
    same("runs", QString::number(r.runs));
    same("seed", QString::number(r.seed));
    row("exact_meetings_per_run", fixed(r.exactBoth.meetingsPerRun, 6), fixed(r.exactOne.meetingsPerRun, 6));
    row("mean", fixed(both.mean, 6), fixed(one.mean, 6));
    row("ci95_low", both.ci95 ? fixed(both.ci95->first, 6) : QString(),
        one.ci95 ? fixed(one.ci95->first, 6) : QString());
    row("ci95_high", both.ci95 ? fixed(both.ci95->second, 6) : QString(),
        one.ci95 ? fixed(one.ci95->second, 6) : QString());
    row("standard_deviation", fixed(both.standardDeviation, 6), fixed(one.standardDeviation, 6));
    row("first_meeting_mean_s", opt(both.meanFirstMeetingSeconds, 3), opt(one.meanFirstMeetingSeconds, 3));
    row("first_meeting_median_s", opt(both.medianFirstMeetingSeconds, 1), opt(one.medianFirstMeetingSeconds, 1));
    row("share_without_meeting", fixed(both.shareWithoutMeeting, 6), fixed(one.shareWithoutMeeting, 6));
    row("exact_first_meeting_s", fixed(r.exactBoth.expectedSecondsToMeet, 6),
        fixed(r.exactOne.expectedSecondsToMeet, 6));
    row("exact_first_meeting_in_run_mean_s", fixed(r.exactBoth.meanSecondsToMeetInRun, 6),
        fixed(r.exactOne.meanSecondsToMeetInRun, 6));
    row("exact_share_without_meeting", fixed(r.exactBoth.chanceOfNoMeetingInRun, 6),
        fixed(r.exactOne.chanceOfNoMeetingInRun, 6));
    // A paired share compares the two modes and belongs to neither; it stands in the first value
    // column and the other stays empty.
    row("paired_both_more", fixed(r.simulated.paired.bothMoreOften, 6), QString());
    row("paired_both_fewer", fixed(r.simulated.paired.bothFewer, 6), QString());
    row("paired_equal", fixed(r.simulated.paired.equal, 6), QString());
    // Counts that no run had still get a row here, unlike in JSON. The number of these rows varies
    // with the results, so the rows that follow have to be found by key, not by position.
    const std::size_t top = std::max(both.runsWithCount.size(), one.runsWithCount.size());
    for (std::size_t c = 0; c < top; ++c)
        out += QStringLiteral("runs_with_%1_meetings,%2,%3\n").arg(c).arg(runsWith(both, c)).arg(runsWith(one, c));
    if (r.perStep) {
        row("steps_to_first_meeting", fixed(r.exactBoth.expectedStepsToMeet, 6),
            fixed(r.exactOne.expectedStepsToMeet, 6));
        row("meetings_per_1000_steps", fixed(r.exactBoth.meetingsPer1000Steps, 6),
            fixed(r.exactOne.meetingsPer1000Steps, 6));
    }
    return out;
}

const char* fasterName(const MapCell& c) { return engine::fasterName(perStepFaster(c)); }

// Needs a report with a map, as it is read without a check; formatReport sees to that. Index 50
// gives the dog's start back as x = 50 % 11 = 6 and y = 50 / 11 = 4.
QString csvMap(const Report& r) {
    QString out = QStringLiteral(
        "momotaro_x,momotaro_y,dog_x,dog_y,exact_both,exact_dog_only,ratio,steps_both,steps_dog_only,per_step_"
        "faster\n");
    for (int i = 0; i < 121; ++i) {
        const MapCell& c = (*r.map)[static_cast<std::size_t>(i)];
        // Each arg call fills the lowest marker left, so the order of the calls is the order of
        // the columns in the heading.
        out += QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8,%9,")
                   .arg(r.momo.x)
                   .arg(r.momo.y)
                   .arg(i % 11)
                   .arg(i / 11)
                   .arg(fixed(c.both, 6), fixed(c.one, 6), fixed(ratioOf(c), 6), fixed(c.stepsBoth, 6),
                        fixed(c.stepsOne, 6)) +
               QLatin1String(fasterName(c)) + "\n";
    }
    return out;
}

QJsonValue orNull(const std::optional<double>& v) { return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null); }

// The caller must pass the exact figures and the summary of the same mode; r is used only for the
// per-step switch. QJsonObject sorts its keys, so the order of these lines does not show in the
// output.
QJsonObject jsonMode(const Report& r, const ExactFigures& e, const ModeSummary& s) {
    QJsonObject o;
    o["exact_meetings_per_run"] = e.meetingsPerRun;
    o["mean"] = s.mean;
    o["ci95"] = s.ci95 ? QJsonValue(QJsonArray{s.ci95->first, s.ci95->second}) : QJsonValue(QJsonValue::Null);
    o["standard_deviation"] = s.standardDeviation;
    o["first_meeting_mean_s"] = orNull(s.meanFirstMeetingSeconds);
    o["first_meeting_median_s"] = orNull(s.medianFirstMeetingSeconds);
    o["share_without_meeting"] = s.shareWithoutMeeting;
    o["exact_first_meeting_s"] = e.expectedSecondsToMeet;
    o["exact_first_meeting_in_run_mean_s"] = e.meanSecondsToMeetInRun;
    o["exact_share_without_meeting"] = e.chanceOfNoMeetingInRun;
    QJsonObject counts;
    // Only counts that occurred are written, so a missing key means 0 runs. Keys are text and sort
    // as text: "10" comes before "2".
    for (std::size_t c = 0; c < s.runsWithCount.size(); ++c)
        if (s.runsWithCount[c] > 0) counts[QString::number(c)] = static_cast<double>(s.runsWithCount[c]);
    o["count_distribution"] = counts;
    if (r.perStep) {
        o["steps_to_first_meeting"] = e.expectedStepsToMeet;
        o["meetings_per_1000_steps"] = e.meetingsPer1000Steps;
    }
    return o;
}

QString json(const Report& r) {
    QJsonObject o;
    o["momotaro"] = QJsonArray{r.momo.x, r.momo.y};
    o["dog"] = QJsonArray{r.dog.x, r.dog.y};
    o["runs"] = static_cast<double>(r.runs);
    // A seed can exceed what a JSON number holds exactly; as text it stays exact.
    o["seed"] = QString::number(r.seed);
    o["both_search"] = jsonMode(r, r.exactBoth, r.simulated.both);
    o["only_dog_searches"] = jsonMode(r, r.exactOne, r.simulated.one);
    o["paired"] = QJsonObject{{"both_more", r.simulated.paired.bothMoreOften},
                              {"both_fewer", r.simulated.paired.bothFewer},
                              {"equal", r.simulated.paired.equal}};
    // Unlike CSV, JSON gives the map beside the figures, not instead of them.
    if (r.map) {
        QJsonArray cells;
        for (int i = 0; i < 121; ++i) {
            const MapCell& c = (*r.map)[static_cast<std::size_t>(i)];
            cells.append(QJsonObject{{"dog", QJsonArray{i % 11, i / 11}},
                                     {"exact_both", c.both},
                                     {"exact_dog_only", c.one},
                                     {"steps_both", c.stepsBoth},
                                     {"steps_dog_only", c.stepsOne},
                                     {"per_step_faster", fasterName(c)}});
        }
        o["map"] = cells;
    }
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Indented));
}

}  // namespace

// With a map, CSV holds the map alone, since the two tables have different columns and one output
// keeps one heading.
QString formatReport(const Report& r, Format format) {
    switch (format) {
    case Format::Table: return table(r);
    case Format::Csv: return r.map ? csvMap(r) : csvFigures(r);
    case Format::Json: return json(r);
    }
    // Reached only by a value outside the three forms, which gives empty text.
    return {};
}

}  // namespace numora::stats
