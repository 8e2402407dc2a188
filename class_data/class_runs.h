// The class's runs read from text, one reader for a file and a paste: the
// program's own class file, the experiment's run record copied from a device
// (with or without the cells after the first seven), a 7-column
// tab-separated file, a spreadsheet of two count columns (the lab's older
// file, a form's answers), thirty copied blocks one under another each with
// its own header line. And what the class table does with them: a paste
// added or replacing, a device's runs taken once, the class's own file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "class_data/class_run.h"
#include "class_data/class_table.h"
#include "class_data/taken_runs.h"

namespace numora::engine {

// What a text held, richest last: only counts (two count columns, or one);
// the run record's first seven cells (counts, starting points, seconds) and
// maybe some of its later ones; every cell of the program's own class file.
// A front-end that saves over the file it read writes formatClassFile, which
// holds every column, so it never saves in a poorer form than it read.
enum class RunsFormat { Counts, Record, ClassFile };

// The columns a text's runs are read from, 0-based, -1 where the text has
// none. counts.both / counts.one may be -1 too: a sheet of one mode only.
struct RunColumns {
    CountColumns counts;
    int momoX = -1, momoY = -1, dogX = -1, dogY = -1, seconds = -1;
    int ending = -1, dogTicks = -1, momoTicks = -1;
    int who = -1, className = -1, day = -1, id = -1, firstMeeting = -1, included = -1;
    friend bool operator==(const RunColumns&, const RunColumns&) = default;
};

struct ReadRuns {
    // None, or why the text was not read (as readClassTable says it; for
    // NeedsColumns, table holds what the chooser shows).
    ClassTableError error = ClassTableError::None;
    ClassRuns runs;  // in the text's order; a row of two counts gives its run with both moving first
    RunsFormat format = RunsFormat::Counts;
    RunColumns columns;    // the columns read
    char delimiter = ',';  // ',' or '\t', as the text was split
    // Lines that repeat a header below the first (a block pasted under
    // another with its own header line): skipped, and counted here.
    int repeatedHeaders = 0;
    // The class the runs say they belong to: the name and day most of them
    // carry (the first such in the text on a tie); empty when none does.
    ClassInfo info;
    int line = 0;      // the text's line (from 1) of a BadCell or UnclosedQuote
    std::string cell;  // the refused cell of a BadCell
    ClassTable table;  // the split text for the chooser (preview, width, naming, likely)
};

// Reads text (UTF-8, a byte-order mark allowed) as the class's runs. The
// count columns are found by their names as readClassTable finds them, or
// chosen (either of chosen's columns may be -1: no column for that mode); a
// table of one column named for one mode reads as runs of that mode. Every
// other column of the run record and the class file is found by its header
// (runRecordHeader's names, 「含める」; blanks and width folded). A line
// below the first that is the header again, or whose count cells name the
// modes, is a repeated header and skipped. Each row gives a run per count
// cell that holds a count; a row with a count in both columns (an older
// pair row) gives two runs, both moving first, each with the row's other
// fields. A cell of a known column
// that does not read (a coordinate off the board, seconds below zero, an
// ending but 「最後まで」 or 「中止」, a day not YYYY-MM-DD) leaves that field
// unknown; a count cell that does not read refuses the text (BadCell). At
// most kMaxClassRows runs (TooManyRows). Never throws; never reads beyond
// text.
ReadRuns readClassRuns(std::string_view text, std::optional<CountColumns> chosen = std::nullopt);

// How a paste goes in.
struct PasteOptions {
    bool replace = false;      // the runs pasted replace every run in the table
    bool addRepeated = false;  // add a block although the table already holds it
    // For cells without a header in one column: the mode of the column
    // pasted into (kBothMove or kOneMoves). Two columns without a header
    // are both moving, then only the dog.
    std::int16_t mode = kBothMove;
    std::optional<CountColumns> chosen;  // from the chooser
};

struct PastedRuns {
    // Added: the runs went in below the table's; Replaced: they replaced
    // the table's; AlreadyInTable: every run pasted is in the table already
    // (by identity, or by every field when it has none) and nothing changed;
    // NothingToPaste: the text holds no run; otherwise the reading refused it
    // (read says why) and nothing changed.
    enum class Outcome {
        Added,
        Replaced,
        AlreadyInTable,
        NothingToPaste,
        BadCell,
        TooManyRows,
        NeedsColumns,
        UnclosedQuote,
        Unreadable,  // too large, not text, no cells
    } outcome = Outcome::NothingToPaste;
    ClassRuns runs;        // the table after the paste (as it was unless Added or Replaced)
    int added = 0;         // runs added (Added, Replaced)
    int alreadyThere = 0;  // pasted runs the table held already: by identity never added, else counted
    int removed = 0;       // runs the replace took out (Replaced)
    ReadRuns read;         // the reading of the text
};

// Pastes text (read by readClassRuns) into runs. Adds below unless
// options.replace. Runs with an identity the table holds already are never
// added again (alreadyThere); when every pasted run is in the table already
// (the same block pasted twice) nothing is added (AlreadyInTable) unless
// options.addRepeated, which adds the runs without identity. All or nothing;
// more than kMaxClassRows runs after the paste is TooManyRows. Never throws.
PastedRuns pasteRuns(const ClassRuns& runs, std::string_view text, const PasteOptions& options = {});

// The device's record of runs (its copy: the header, then a row per run)
// taken into runs: a run is taken once, by its identity; a run of an older
// record, without identity, counts as taken while the table holds as many
// runs equal to it in every field as the record does. The runs not taken go
// below in the record's order. Outcomes as takeRecordedRuns says them.
struct TakenClassRuns {
    TakenRuns::Outcome outcome = TakenRuns::Outcome::NoRuns;
    ClassRuns runs;  // the table after the taking
    int added = 0;
    int alreadyTaken = 0;
};
TakenClassRuns takeRuns(const ClassRuns& runs, std::string_view recordText);

// Only the record's runs of the class: those whose class and day agree with
// info's wherever both say one (a run of an older record, which names
// neither, belongs to every class; info with neither takes every run). The
// other runs stay on the device, neither taken nor counted as taken, so that
// a second class the same day takes its own runs alone.
TakenClassRuns takeRuns(const ClassRuns& runs, std::string_view recordText, const ClassInfo& only);

// Whether run belongs to the class info, as takeRuns takes it.
bool belongsTo(const ClassRun& run, const ClassInfo& info);

// The header of the program's own class file: runRecordHeader's cells, then
// 「含める」.
std::string classFileHeader(char delimiter = ',');

// The program's own class file: a byte-order mark (so a spreadsheet reads it
// as UTF-8), classFileHeader, then one row per run with its every field as
// runRecordRow writes them (unknown fields empty; the class's name and day
// from info where the run has none), 「はい」 under 「含める」 for a run
// included on purpose; Windows line ends. Comma-separated, cells quoted
// where they hold a comma, a quote or a line end; tab-separated when
// delimiter is '\t' (tabs and line ends in a cell then written as blanks).
// readClassRuns reads it back to the same runs and class.
std::string formatClassFile(const ClassInfo& info, const ClassRuns& runs, char delimiter = ',');

std::string_view formatName(RunsFormat format);             // "counts", "record", "classFile"
std::string_view outcomeName(PastedRuns::Outcome outcome);  // "added", "replaced", "alreadyInTable", …

}  // namespace numora::engine
