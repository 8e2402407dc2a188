// What must hold for any JSON handed in as a run's trace: a trace the
// reader takes is written and read back the same, as a value and as text,
// and plays (or is refused) without a fault; one it refuses says why.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "simulation/run_trace.h"
#include "simulation/run_trace_json.h"

namespace numora::fuzz {

inline std::string traceBroken(const nlohmann::json& value) {
    std::string why;
    const std::optional<RunTrace> trace = runTraceFromJson(value, &why);
    if (!trace) return why.empty() ? "a trace refused without a reason" : std::string{};
    if (trace->ticks.size() > kMaxTraceTicks) return "ticks " + std::to_string(trace->ticks.size());
    if (runTraceFromJson(runTraceToJson(*trace)) != trace) return "the trace written and read back differs";
    const nlohmann::json text = nlohmann::json::parse(runTraceJson(*trace), nullptr, false);
    if (runTraceFromJson(text) != trace) return "the trace's text read back differs";
    const Replay r = replay(*trace);
    if (r.fault == TraceFault::None && (r.result.meetings < 0 || r.result.seconds < 0)) return "replay's result";
    return {};
}

inline std::string checkRunTrace(std::string_view text) {
    return traceBroken(nlohmann::json::parse(text, nullptr, false));
}

}  // namespace numora::fuzz
