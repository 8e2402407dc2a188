/*
 * Turns the kept classes into JSON text and back. readClassStore parses the text into StoredClass
 * entries and counts whatever it has to leave out; text without a "classes" member is tried as an
 * older store through olderStore. writeClassStore writes the classes and the open one's index, but
 * none of the reading's findings. addClass and hasUnsavedRuns work on the store in memory.
 */
#include "class_data/class_store.h"

#include <algorithm>

#include "class_data/class_json.h"

namespace numora::engine {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// True for an empty text too, so a store never written reads as blank and not as damaged.
bool blankText(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

// At most the runs a class's table holds; the rest left out and counted.
void keepAtMost(ClassRuns& runs, int& leftOut) {
    if (runs.size() <= static_cast<std::size_t>(kMaxClassRows)) return;
    // Adds to the count, because a class's runs and saved runs share one counter: 3 runs too many
    // in each make 6.
    leftOut += static_cast<int>(runs.size()) - kMaxClassRows;
    runs.resize(kMaxClassRows);
}

// An older store's one class, as kept_rows reads it: its rows of two counts
// may hold twice the runs a class holds.
ClassStore olderStore(std::string_view text) {
    ClassStore store;
    store.blank = false;
    store.older = true;
    store.olderRows = readKeptRows(text, "rows", "rowCount");
    const KeptRows saved = readKeptRows(text, "saved", "savedCount");
    store.classes.push_back({{}, runsOfRows(store.olderRows.rows), runsOfRows(saved.rows)});
    keepAtMost(store.classes.back().runs, store.unreadableRuns);
    keepAtMost(store.classes.back().saved, store.unreadableRuns);
    store.damaged = store.olderRows.damaged() || store.unreadableRuns > 0;
    return store;
}

}  // namespace

ClassStore readClassStore(std::string_view text) {
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    ClassStore store;
    if (blankText(text)) return store;
    store.blank = false;
    // Without exceptions: malformed text gives a discarded value, which the next line tests.
    const ClassJson j = ClassJson::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("classes")) {
        // Text that did not parse comes here too, since readKeptRows works on the raw text and not
        // on the parsed JSON.
        ClassStore older = olderStore(text);
        if (older.olderRows.found) return older;
        store.damaged = true;
        return store;
    }
    const ClassJson& classes = j["classes"];
    if (!classes.is_array()) {
        store.damaged = true;
        return store;
    }
    for (const ClassJson& c : classes) {
        if (!c.is_object() || store.classes.size() >= static_cast<std::size_t>(kMaxStoredClasses)) {
            ++store.unreadableClasses;
            continue;
        }
        StoredClass kept;
        kept.info = classInfoFromJson(c);
        if (c.contains("runs")) kept.runs = runsFromJson(c["runs"], &store.unreadableRuns);
        if (c.contains("saved")) kept.saved = runsFromJson(c["saved"], &store.unreadableRuns);
        keepAtMost(kept.runs, store.unreadableRuns);
        keepAtMost(kept.saved, store.unreadableRuns);
        store.classes.push_back(std::move(kept));
    }
    const auto current = j.find("current");
    if (current != j.end() && current->is_number_integer()) {
        // Compared as long long before narrowing, so a huge number cannot wrap into a valid index.
        // With 3 classes, 0 to 2 are taken and 3 leaves current at 0.
        const auto at = current->get<long long>();
        if (at >= 0 && at < static_cast<long long>(store.classes.size())) store.current = static_cast<int>(at);
    }
    store.damaged = store.unreadableRuns > 0 || store.unreadableClasses > 0;
    return store;
}

std::string writeClassStore(const ClassStore& store) {
    ClassJson classes = ClassJson::array();
    for (const StoredClass& c : store.classes)
        classes.push_back(
            {{"name", c.info.name}, {"day", c.info.day}, {"runs", runsJson(c.runs)}, {"saved", runsJson(c.saved)}});
    const int current =
        store.current >= 0 && store.current < static_cast<int>(store.classes.size()) ? store.current : 0;
    const ClassJson j{{"version", 2}, {"current", current}, {"classes", classes}};
    // Invalid UTF-8 in a name is replaced; the default handler would throw.
    return j.dump(-1, ' ', false, ClassJson::error_handler_t::replace);
}

bool hasUnsavedRuns(const StoredClass& c) { return !c.runs.empty() && c.runs != c.saved; }

bool addClass(ClassStore& store, const ClassInfo& info) {
    if (store.classes.size() >= static_cast<std::size_t>(kMaxStoredClasses)) return false;
    // saved starts empty, so the first run put into the class already counts as unsaved.
    store.classes.push_back({info, {}, {}});
    store.current = static_cast<int>(store.classes.size()) - 1;
    return true;
}

}  // namespace numora::engine
