// Partial: the reader and what the table does with it are being written.
#include "class_data/class_runs.h"

namespace numora::engine {

ReadRuns readClassRuns(std::string_view, std::optional<CountColumns>) { return {}; }
PastedRuns pasteRuns(const ClassRuns& runs, std::string_view, const PasteOptions&) {
    PastedRuns p;
    p.runs = runs;
    return p;
}
TakenClassRuns takeRuns(const ClassRuns& runs, std::string_view) {
    TakenClassRuns t;
    t.runs = runs;
    return t;
}
std::string classFileHeader(char) { return {}; }
std::string formatClassFile(const ClassInfo&, const ClassRuns&, char) { return {}; }
std::string_view formatName(RunsFormat format) {
    switch (format) {
    case RunsFormat::Counts: return "counts";
    case RunsFormat::Record: return "record";
    case RunsFormat::ClassFile: return "classFile";
    }
    return "counts";
}
std::string_view outcomeName(PastedRuns::Outcome) { return "nothingToPaste"; }

}  // namespace numora::engine
