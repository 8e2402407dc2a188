// Partial: the store is being written.
#include "class_data/class_store.h"

namespace numora::engine {

ClassStore readClassStore(std::string_view) { return {}; }
std::string writeClassStore(const ClassStore&) { return "{}"; }
bool hasUnsavedRuns(const StoredClass& c) { return !c.runs.empty() && c.runs != c.saved; }
bool addClass(ClassStore& store, const ClassInfo& info) {
    if (store.classes.size() >= static_cast<std::size_t>(kMaxStoredClasses)) return false;
    store.classes.push_back({info, {}, {}});
    store.current = static_cast<int>(store.classes.size()) - 1;
    return true;
}

}  // namespace numora::engine
