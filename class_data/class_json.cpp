// Partial: the mapping is being written.
#include "class_data/class_json.h"

namespace numora::engine {

ClassJson runJson(const ClassRun&) { return ClassJson::object(); }
ClassJson runsJson(const ClassRuns&) { return ClassJson::array(); }
std::optional<ClassRun> runFromJson(const ClassJson&) { return std::nullopt; }
ClassRuns runsFromJson(const ClassJson&, int*) { return {}; }
ClassJson classInfoJson(const ClassInfo& info) { return {{"name", info.name}, {"day", info.day}}; }
ClassInfo classInfoFromJson(const ClassJson&) { return {}; }
ClassJson checkJson(const RunCheck&) { return ClassJson::object(); }
ClassJson figuresJson(const ClassFigures&) { return ClassJson::object(); }
ClassJson rulesJson(const CheckRules&) { return ClassJson::object(); }
std::optional<CheckRules> rulesFromJson(const ClassJson&) { return std::nullopt; }
ClassJson readRunsJson(const ReadRuns&) { return ClassJson::object(); }

}  // namespace numora::engine
