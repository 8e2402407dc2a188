#include "simulation/run_record.h"

#include <algorithm>

#include "simulation/run_control.h"

namespace numora {

std::string_view modeName(std::int16_t walkMode) {
    if (walkMode == kBothMove || walkMode == kBothMoveMet) return kBothMoveName;
    if (walkMode == kOneMoves || walkMode == kOneMovesMet) return kOneMovesName;
    return {};
}

RunRecord runRecord(const SimulationState& s) {
    RunRecord r;
    const std::string_view name = modeName(s.walkMode);
    r.mode = name == kBothMoveName ? kBothMove : name == kOneMovesName ? kOneMoves : kNoMode;
    r.momo = {s.momoStartX, s.momoStartY};
    r.dog = {s.dogStartX, s.dogStartY};
    r.meetings = s.meetCount;
    // A tick time left from an earlier run lies behind this run's start and
    // counts as no time (elapsedSeconds), unless it is more than half a day old.
    const float elapsed =
        std::max(elapsedSeconds(s.dogTickTime, s.runStartTime), elapsedSeconds(s.momoTickTime, s.runStartTime));
    r.seconds = wholeSeconds(elapsed);
    return r;
}

std::string runRecordHeader() {
    std::string h;
    h.append(kBothMoveName).append("\t").append(kOneMovesName);
    h.append("\t桃太郎 x\t桃太郎 y\t犬 x\t犬 y\t秒");
    return h;
}

std::string runRecordRow(const RunRecord& r) {
    const std::string count = std::to_string(r.meetings);
    std::string row = r.mode == kBothMove ? count + "\t" : r.mode == kOneMoves ? "\t" + count : "\t";
    for (const int v : {r.momo.x, r.momo.y, r.dog.x, r.dog.y, static_cast<int>(r.seconds)})
        row += "\t" + std::to_string(v);
    return row;
}

}  // namespace numora
