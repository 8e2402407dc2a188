// The three written forms of numora-stats's report.
#pragma once

#include <QString>

#include "engine/report.h"

namespace numora::stats {

enum class Format { Table, Csv, Json };

// The report as text in the given form. The table's words are translated
// (tr context "numora-stats"); CSV columns and JSON keys are fixed English
// names for programs. In CSV a report with a map is the map's table alone, so
// every output is one table.
QString formatReport(const engine::Report& r, Format format);

}  // namespace numora::stats
