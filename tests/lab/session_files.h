// The kept session's files as the session tests make and read them.
#pragma once

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include "lab/class_table_model.h"
#include "tests/lab/lab_fixture.h"

namespace numora::lab {

inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

inline QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// n rows [i % 50, 7].
inline ClassRows someRows(int n) {
    ClassRows rows;
    for (int i = 0; i < n; ++i) rows.push_back({i % 50, 7});
    return rows;
}

// A kept session as a lab wrote it, with n rows typed and not saved.
inline QByteArray sessionWith(int n) {
    QTemporaryDir dir;
    const QString path = dir.filePath("session.json");
    Lab lab(100);
    lab.window.keepSessionIn(path);
    lab.window.setClassRows(someRows(n));
    lab.window.saveSession();
    return readFile(path);
}

// The files in dir other than the session itself and its lock.
inline QStringList copiesIn(const QTemporaryDir& dir) {
    QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.removeAll("session.json");
    names.removeAll("session.json.lock");
    return names;
}

}  // namespace numora::lab
