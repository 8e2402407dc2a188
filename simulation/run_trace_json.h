// The JSON form of a run trace, as the page hands a run in and the class
// server reads it (docs/class-protocol.md gives the schema). Every time of day
// travels as the 32 bits of its float, a whole number, so that no decimal
// rounding on the way changes a reading; the random state as 16 hex digits.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "simulation/run_trace.h"

namespace numora {

nlohmann::json runTraceToJson(const RunTrace& trace);

// The trace's compact JSON text.
std::string runTraceJson(const RunTrace& trace);

// The trace a JSON value gives when it follows the schema exactly: every
// member present with its type and range, no member besides them, at most
// kMaxTraceTicks ticks. Nothing otherwise, with the first fault in *why
// (when given). Throws nothing.
std::optional<RunTrace> runTraceFromJson(const nlohmann::json& value, std::string* why = nullptr);

}  // namespace numora
