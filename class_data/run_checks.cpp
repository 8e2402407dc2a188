// Partial: the checks are being written.
#include "class_data/run_checks.h"

namespace numora::engine {

CheckRules checkRules(LatticePoint momo, LatticePoint dog) {
    CheckRules r;
    r.momo = momo;
    r.dog = dog;
    return r;
}
RunCheck checkRun(const ClassRun&, const CheckRules&) { return {}; }
std::vector<RunCheck> checkRuns(const ClassRuns& runs, const CheckRules& rules) {
    std::vector<RunCheck> checks;
    for (const ClassRun& r : runs) checks.push_back(checkRun(r, rules));
    return checks;
}
ClassFigures classFigures(const ClassRuns&, const std::vector<RunCheck>&) { return {}; }
std::string_view flagName(RunFlag flag) {
    switch (flag) {
    case RunFlag::Stopped: return "stopped";
    case RunFlag::OtherStart: return "otherStart";
    case RunFlag::MissingTicks: return "missingTicks";
    case RunFlag::Implausible: return "implausible";
    }
    return "stopped";
}
std::vector<std::string_view> flagReasonSources() { return {}; }

}  // namespace numora::engine
