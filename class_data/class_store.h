// The classes kept between sessions: the web page's store in the browser and
// the lab's kept session hold several classes, each its name, day, runs and
// the runs its file last saved, and which one is open. The store is JSON
// text; an older store (one class as [both, one] pairs under "rows" and
// "saved", see kept_rows.h) still reads, as one class without name or day.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "class_data/class_run.h"
#include "class_data/kept_rows.h"

namespace numora::engine {

struct StoredClass {
    ClassInfo info;
    ClassRuns runs;   // the table as the teacher left it
    ClassRuns saved;  // the runs the class's file held when last saved or opened
    friend bool operator==(const StoredClass&, const StoredClass&) = default;
};

inline constexpr int kMaxStoredClasses = 100;

struct ClassStore {
    std::vector<StoredClass> classes;  // at most kMaxStoredClasses, every one with at most kMaxClassRows runs
    int current = 0;                   // the open class, an index into classes (0 when there is none)

    // What reading found, for the front-end to tell the teacher and keep
    // the damaged text aside.
    bool blank = true;          // the text held nothing but blanks: nothing kept yet
    bool older = false;         // an older store of one class's pairs, read as one class
    bool damaged = false;       // something could not be read (then the text is best kept aside)
    int unreadableRuns = 0;     // entries of the runs' arrays that are no run, or past kMaxClassRows: left out
    int unreadableClasses = 0;  // entries of the classes' array that are no class: left out
    KeptRows olderRows;         // for an older store, what kept_rows read of its "rows"
    friend bool operator==(const ClassStore&, const ClassStore&) = default;
};

// Reads a store (UTF-8 JSON, a byte-order mark allowed): {"version": 2,
// "classes": [{"name", "day", "runs": [run…], "saved": [run…]}…], "current":
// i}, each run as class_json.h writes it; or an older store, whose "rows"
// and "saved" become one class (read as far as readKeptRows reads them,
// damaged as it says). A run entry that is no run (a wrong type, a mode but
// "both" or "one", a count out of 0..kMaxClassCount) is left out and
// counted, and so are the runs of a class past kMaxClassRows (an older
// store's rows of two counts may hold more); so is a class entry that is no
// object. A text that is not JSON
// and no older store is damaged with no class. current outside the classes
// becomes 0. Never throws.
ClassStore readClassStore(std::string_view text);

// The store as JSON text that readClassStore reads back to the same classes
// and current (the reading's findings are not written).
std::string writeClassStore(const ClassStore& store);

// Whether replacing the class's runs would lose runs changed since its file
// was saved: runs differs from saved (in any field). No runs loses nothing.
bool hasUnsavedRuns(const StoredClass& c);

// A new class for info, added at the end and made current; the other
// classes stay as they were. Refused (false, nothing changed) when the store
// holds kMaxStoredClasses classes.
bool addClass(ClassStore& store, const ClassInfo& info);

}  // namespace numora::engine
