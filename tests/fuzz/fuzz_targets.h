// The readers of outside data that are fuzzed, each by its name (also its
// corpus folder's) and the checks that must hold for any bytes.
#pragma once

#include <string>
#include <string_view>

#include "tests/fuzz/class_message_checks.h"
#include "tests/fuzz/class_runs_checks.h"
#include "tests/fuzz/class_table_checks.h"
#include "tests/fuzz/kept_rows_checks.h"
#include "tests/fuzz/run_record_checks.h"
#include "tests/fuzz/run_trace_checks.h"

namespace numora::fuzz {

struct Target {
    std::string_view name;
    std::string (*check)(std::string_view bytes);  // empty when every rule holds, else what broke
};

inline constexpr Target kTargets[] = {
    {"class_table", checkClassTable}, {"class_runs", checkClassRuns},       {"kept_rows", checkKeptRows},
    {"run_record", checkRunRecord},   {"class_message", checkClassMessage}, {"run_trace", checkRunTrace},
};

}  // namespace numora::fuzz
