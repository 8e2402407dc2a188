/*
 * Computes the exact figures for the 121 starts of the dog and writes a Report as a text table,
 * CSV or JSON. write picks one of the three writers, which only read the report and leave out the
 * simulated, per-step or map sections when it has none. The map is a flat array indexed y * 11 +
 * x; computeMap fills it in that order and the writers turn an index back with i % 11 and i / 11,
 * so both sides must change together.
 */
#include "report.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace numora::stats {
namespace {

// snprintf stops at the buffer's end, so a very large value is cut short rather than written past
// it.
std::string fixed(double v, int decimals = 3) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    return buffer;
}

std::string point(LatticePoint p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

// Fewer expected steps win: 40 for both and 50 for one gives 'B'. '=' needs the two doubles to be
// exactly equal, not just equal as printed.
char perStepWinner(const MapCell& c) { return c.stepsOne < c.stepsBoth ? 'W' : (c.stepsOne > c.stepsBoth ? 'B' : '='); }

void writeTable(std::ostream& out, const Report& r) {
    out << "Momotaro " << point(r.momo) << ", dog " << point(r.dog) << "; " << r.runs << " runs of each mode, seed " << r.seed
        << "\n\n";
    // Pads to fixed columns of 34, 22 and 22 characters. With blanks and the newline that is 81,
    // well inside the buffer; a far longer cell would lose its end and the newline.
    const auto row = [&](const std::string& name, const std::string& both, const std::string& one) {
        char line[160];
        std::snprintf(line, sizeof line, "%-34s %22s %22s\n", name.c_str(), both.c_str(), one.c_str());
        out << line;
    };
    row("", "both search", "only the dog searches");
    row("exact meetings per run", fixed(r.exactBoth.meetingsPerRun), fixed(r.exactOne.meetingsPerRun));
    // summarize gives zeros for no runs, which would read like measured results, so these rows are
    // skipped.
    if (r.runs > 0) {
        row("simulated mean", fixed(r.both.mean), fixed(r.one.mean));
        row("  95 % interval", "[" + fixed(r.both.ciLow) + ", " + fixed(r.both.ciHigh) + "]",
            "[" + fixed(r.one.ciLow) + ", " + fixed(r.one.ciHigh) + "]");
        row("  standard deviation", fixed(r.both.standardDeviation), fixed(r.one.standardDeviation));
        row("first meeting, mean (s)", fixed(r.both.meanFirstMeetingSeconds, 1), fixed(r.one.meanFirstMeetingSeconds, 1));
        row("first meeting, median (s)", fixed(r.both.medianFirstMeetingSeconds, 1),
            fixed(r.one.medianFirstMeetingSeconds, 1));
        row("runs without a meeting", fixed(100 * r.both.shareWithoutMeeting, 2) + " %",
            fixed(100 * r.one.shareWithoutMeeting, 2) + " %");
    }
    if (r.perStep) {
        row("steps to the first meeting", fixed(r.exactBoth.expectedStepsToMeet, 2), fixed(r.exactOne.expectedStepsToMeet, 2));
        row("meetings per 1000 steps", fixed(r.exactBoth.meetingsPer1000Steps), fixed(r.exactOne.meetingsPer1000Steps));
    }
    if (r.runs > 0) {
        out << "\npaired runs: searching together met more often in " << fixed(100 * r.paired.bothMoreOften, 1)
            << " %, fewer times in " << fixed(100 * r.paired.bothFewer, 1) << " %, as often in "
            << fixed(100 * r.paired.equal, 1) << " %\n\nmeetings  runs (both)  runs (dog only)\n";
        // The highest count seen in either mode sets the number of rows, so both columns cover the
        // same range. If one mode reaches 3 and the other 5, rows 0 to 5 are printed.
        int top = 0;
        for (const auto& [count, n] : r.both.countDistribution) top = std::max(top, count);
        for (const auto& [count, n] : r.one.countDistribution) top = std::max(top, count);
        for (int c = 0; c <= top; ++c) {
            // Looks up with find because the summary is const, and operator[] would insert. A
            // count no run reached is shown as 0, keeping the rows without gaps.
            const auto get = [c](const ModeSummary& s) {
                const auto it = s.countDistribution.find(c);
                return it == s.countDistribution.end() ? 0LL : it->second;
            };
            char line[80];
            std::snprintf(line, sizeof line, "%8d  %11lld  %15lld\n", c, get(r.both), get(r.one));
            out << line;
        }
    }
    if (r.map) {
        // Takes the cell formatter as auto since each lambda passed in has its own type. A
        // formatter must return six characters, or the columns no longer stand under their
        // numbers.
        const auto grid = [&](const char* title, auto cell) {
            out << "\n" << title << " (dog's start: x across, y down; Momotaro at " << point(r.momo) << ")\n    ";
            // One blank fewer before 10 keeps each heading six characters wide, like the cells.
            // The four blanks before it match the row label.
            for (int x = 0; x <= 10; ++x) out << (x < 10 ? "     " : "    ") << x;
            out << "\n";
            for (int y = 0; y <= 10; ++y) {
                char label[8];
                std::snprintf(label, sizeof label, "%3d ", y);
                out << label;
                // Row y = 2, column x = 3 reads element 2 * 11 + 3 = 25.
                for (int x = 0; x <= 10; ++x) out << cell((*r.map)[static_cast<std::size_t>(y * 11 + x)]);
                out << "\n";
            }
        };
        const auto number = [](double v) {
            char b[16];
            std::snprintf(b, sizeof b, "%6.2f", v);
            return std::string(b);
        };
        grid("exact meetings per run, both search", [&](const MapCell& c) { return number(c.both); });
        grid("exact meetings per run, only the dog searches", [&](const MapCell& c) { return number(c.one); });
        // A start where the dog alone has no expected meetings would divide by zero; 0.00 is
        // printed there in place of a ratio.
        grid("ratio both / dog only", [&](const MapCell& c) { return number(c.one > 0 ? c.both / c.one : 0.0); });
        // Judged by the steps to a meeting and not by meetings per run, so a letter may disagree
        // with the ratio grid above.
        grid("per step, the faster: B both search, W waiting", [&](const MapCell& c) {
            return std::string("     ") + perStepWinner(c);
        });
    }
}

// Writes up to two tables: figures in three columns, then, after a blank line, the map in eight
// columns under its own header. A reader has to split at that blank line.
void writeCsv(std::ostream& out, const Report& r) {
    out << "figure,both,dog_only\n";
    out << "exact_meetings_per_run," << fixed(r.exactBoth.meetingsPerRun, 6) << "," << fixed(r.exactOne.meetingsPerRun, 6) << "\n";
    if (r.runs > 0) {
        out << "mean," << fixed(r.both.mean, 6) << "," << fixed(r.one.mean, 6) << "\n";
        out << "ci95_low," << fixed(r.both.ciLow, 6) << "," << fixed(r.one.ciLow, 6) << "\n";
        out << "ci95_high," << fixed(r.both.ciHigh, 6) << "," << fixed(r.one.ciHigh, 6) << "\n";
        out << "standard_deviation," << fixed(r.both.standardDeviation, 6) << "," << fixed(r.one.standardDeviation, 6) << "\n";
        out << "first_meeting_mean_s," << fixed(r.both.meanFirstMeetingSeconds, 3) << "," << fixed(r.one.meanFirstMeetingSeconds, 3) << "\n";
        out << "first_meeting_median_s," << fixed(r.both.medianFirstMeetingSeconds, 3) << ","
            << fixed(r.one.medianFirstMeetingSeconds, 3) << "\n";
        // The paired shares describe both modes together, so the last column stays empty; the
        // trailing comma keeps three fields in the row.
        out << "paired_both_more," << fixed(r.paired.bothMoreOften, 6) << ",\n";
        out << "paired_both_fewer," << fixed(r.paired.bothFewer, 6) << ",\n";
        out << "paired_equal," << fixed(r.paired.equal, 6) << ",\n";
        // Walks the counts rather than either map, so a count found in both modes gets a single
        // row, in rising order. One found in neither gets no row, and one found in only one mode
        // gets 0 for the other.
        for (int c = 0; c <= 1000; ++c) {
            const auto b = r.both.countDistribution.find(c);
            const auto o = r.one.countDistribution.find(c);
            if (b == r.both.countDistribution.end() && o == r.one.countDistribution.end()) continue;
            out << "runs_with_" << c << "_meetings," << (b == r.both.countDistribution.end() ? 0 : b->second) << ","
                << (o == r.one.countDistribution.end() ? 0 : o->second) << "\n";
        }
    }
    if (r.perStep) {
        out << "steps_to_first_meeting," << fixed(r.exactBoth.expectedStepsToMeet, 6) << "," << fixed(r.exactOne.expectedStepsToMeet, 6) << "\n";
        out << "meetings_per_1000_steps," << fixed(r.exactBoth.meetingsPer1000Steps, 6) << ","
            << fixed(r.exactOne.meetingsPer1000Steps, 6) << "\n";
    }
    if (r.map) {
        out << "\ndog_x,dog_y,exact_both,exact_dog_only,ratio,steps_both,steps_dog_only,per_step_faster\n";
        // Undoes y * 11 + x: i = 25 gives dog_x 25 % 11 = 3 and dog_y 25 / 11 = 2.
        for (int i = 0; i < 121; ++i) {
            const MapCell& c = (*r.map)[static_cast<std::size_t>(i)];
            out << i % 11 << "," << i / 11 << "," << fixed(c.both, 6) << "," << fixed(c.one, 6) << ","
                << fixed(c.one > 0 ? c.both / c.one : 0.0, 6) << "," << fixed(c.stepsBoth, 6) << "," << fixed(c.stepsOne, 6) << ","
                << (perStepWinner(c) == 'B' ? "both" : perStepWinner(c) == 'W' ? "waiting" : "equal") << "\n";
        }
    }
}

void writeJson(std::ostream& out, const Report& r) {
    // Writes the object of one mode. The exact figure always comes first, so each optional member
    // can bring its own leading comma and a skipped section leaves none dangling.
    const auto mode = [&](const ExactFigures& e, const ModeSummary& s) {
        out << "{\"exact_meetings_per_run\": " << fixed(e.meetingsPerRun, 6);
        if (r.runs > 0) {
            out << ", \"mean\": " << fixed(s.mean, 6) << ", \"ci95\": [" << fixed(s.ciLow, 6) << ", " << fixed(s.ciHigh, 6)
                << "], \"standard_deviation\": " << fixed(s.standardDeviation, 6)
                << ", \"first_meeting_mean_s\": " << fixed(s.meanFirstMeetingSeconds, 3)
                << ", \"first_meeting_median_s\": " << fixed(s.medianFirstMeetingSeconds, 3)
                << ", \"share_without_meeting\": " << fixed(s.shareWithoutMeeting, 6) << ", \"count_distribution\": {";
            bool first = true;
            // Counts become quoted strings because JSON allows no other kind of member name. The
            // map yields them in rising order.
            for (const auto& [count, n] : s.countDistribution) {
                out << (first ? "" : ", ") << "\"" << count << "\": " << n;
                first = false;
            }
            out << "}";
        }
        if (r.perStep)
            out << ", \"steps_to_first_meeting\": " << fixed(e.expectedStepsToMeet, 6)
                << ", \"meetings_per_1000_steps\": " << fixed(e.meetingsPer1000Steps, 6);
        out << "}";
    };
    out << "{\"momotaro\": [" << r.momo.x << ", " << r.momo.y << "], \"dog\": [" << r.dog.x << ", " << r.dog.y
        << "], \"runs\": " << r.runs << ", \"seed\": " << r.seed << ",\n \"both_search\": ";
    mode(r.exactBoth, r.both);
    out << ",\n \"only_dog_searches\": ";
    mode(r.exactOne, r.one);
    if (r.runs > 0)
        out << ",\n \"paired\": {\"both_more\": " << fixed(r.paired.bothMoreOften, 6) << ", \"both_fewer\": "
            << fixed(r.paired.bothFewer, 6) << ", \"equal\": " << fixed(r.paired.equal, 6) << "}";
    if (r.map) {
        out << ",\n \"map\": [";
        for (int i = 0; i < 121; ++i) {
            const MapCell& c = (*r.map)[static_cast<std::size_t>(i)];
            // The separator goes before each element but the first, so none follows the last.
            // Ratio and winner are not written here, as they follow from the four figures.
            out << (i ? ",\n  " : "\n  ") << "{\"dog\": [" << i % 11 << ", " << i / 11 << "], \"exact_both\": " << fixed(c.both, 6)
                << ", \"exact_dog_only\": " << fixed(c.one, 6) << ", \"steps_both\": " << fixed(c.stepsBoth, 6)
                << ", \"steps_dog_only\": " << fixed(c.stepsOne, 6) << "}";
        }
        out << "]";
    }
    out << "}\n";
}

}  // namespace

// Starts `threads` workers for the meetings per run and one more for the steps of kBothMove, while
// the calling thread works out the steps of kDogMoves itself. threads must be at least 1, since
// only those workers fill both and one.
std::array<MapCell, 121> computeMap(LatticePoint momo, int threads, const std::function<void(long long, long long)>& progress) {
    std::array<MapCell, 121> map{};
    std::atomic<int> next{0};
    std::atomic<int> done{0};
    std::vector<double> stepsBoth, stepsOne;
    std::vector<std::thread> workers;
    workers.emplace_back([&] { stepsBoth = expectedStepsForEveryDogStart(kBothMove, momo); });
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            // next++ hands out each index once, so no two workers write the same cell and the map
            // needs no lock. A slow cell holds up only the worker that took it. Each worker stops
            // on its first index past the end, so with 4 threads next finishes at 125.
            for (int i = next++; i < 121; i = next++) {
                const LatticePoint dog{i % 11, i / 11};
                map[static_cast<std::size_t>(i)].both = exactMeetingsPerRun(kBothMove, momo, dog);
                map[static_cast<std::size_t>(i)].one = exactMeetingsPerRun(kDogMoves, momo, dog);
                ++done;
            }
        });
    }
    // Runs before the progress loop, so nothing is reported until it returns; if the cells are
    // finished by then, progress is not called at all.
    stepsOne = expectedStepsForEveryDogStart(kDogMoves, momo);
    if (progress) {
        // Counts finished cells only. The thread computing stepsBoth may still be running when
        // this loop ends, and the join below waits for it.
        while (done < 121) {
            progress(done, 121);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    for (std::thread& w : workers) w.join();
    // Must follow the joins, as stepsBoth is assigned on another thread. Relies on both vectors
    // holding 121 values in the map's own index order.
    for (std::size_t i = 0; i < 121; ++i) {
        map[i].stepsBoth = stepsBoth[i];
        map[i].stepsOne = stepsOne[i];
    }
    return map;
}

// Leaves the stream's state unchecked, so a caller that cares about failed output has to test out
// afterwards.
void write(std::ostream& out, const Report& r, Format format) {
    switch (format) {
    case Format::Table: writeTable(out, r); break;
    case Format::Csv: writeCsv(out, r); break;
    case Format::Json: writeJson(out, r); break;
    }
}

}  // namespace numora::stats
