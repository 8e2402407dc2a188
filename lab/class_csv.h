// The class's own results as a CSV file: one row per pair of runs, the count
// of meetings with both searching and with only the dog searching; either
// cell may be empty.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace numora::lab {

struct ClassRow {
    std::optional<int> both;
    std::optional<int> one;
    friend bool operator==(const ClassRow&, const ClassRow&) = default;
};
using ClassRows = std::vector<ClassRow>;

inline constexpr int kMaxClassRows = 1000;
inline constexpr int kMaxCount = 32767;  // the main window's count stops there
inline constexpr qint64 kMaxClassFileBytes = 1 << 20;

// The file's text: the header "both,dog_only", then the rows.
QByteArray formatClassCsv(const ClassRows& rows);

// The rows of a file, or why it cannot be read (a translated sentence). Takes
// UTF-8 with or without a byte-order mark, line ends of any kind, counts 0 to
// 32767 (full-width digits too), at most 1000 rows and 1 MiB.
std::variant<ClassRows, QString> parseClassCsv(const QByteArray& bytes);

}  // namespace numora::lab
