// Reading the shared JSON tables of cases (tests/data), which the web's
// tests read too, for the engine's tests.
#pragma once

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <cstddef>
#include <optional>

#include "class_data/class_table.h"

namespace numora::engine::shared_cases {

// The "cases" array of the JSON file at path; empty when it cannot be read.
inline QJsonArray casesIn(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(f.readAll())["cases"].toArray();
}

// Rows written as a list of [both, one] pairs (null for an empty cell) and
// {repeat, times}.
inline ClassRows rowsOf(const QJsonValue& v) {
    const auto rowOf = [](const QJsonValue& r) {
        const auto cell = [](const QJsonValue& c) { return c.isNull() ? std::nullopt : std::optional<int>(c.toInt()); };
        return ClassRow{cell(r[0]), cell(r[1])};
    };
    ClassRows rows;
    for (const QJsonValue& r : v.toArray()) {
        if (r.isArray()) rows.push_back(rowOf(r));
        else rows.insert(rows.end(), static_cast<std::size_t>(r["times"].toInt()), rowOf(r["repeat"]));
    }
    return rows;
}

}  // namespace numora::engine::shared_cases
