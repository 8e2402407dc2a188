// A lab window with its model and race for the tests, its messages to the
// teacher recorded instead of shown, and its question about unsaved rows
// counted and answered "Discard" unless a test answers otherwise.
#pragma once

#include <QMessageBox>
#include <QStringList>
#include <QTest>

#include "lab/lab_model.h"
#include "lab/lab_window.h"
#include "lab/race.h"

namespace numora::lab {

struct Lab {
    explicit Lab(long long pairedRuns, std::uint64_t seed = 1) : model(pairedRuns), race(seed), window(model, race) {
        window.tellUser = [this](const QString& m) { told << m; };
        window.askToSave = [this] {
            ++askedToSave;
            return QMessageBox::Discard;
        };
    }
    // Shown at size and exposed.
    bool show(QSize size) {
        window.resize(size);
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
    LabModel model;
    Race race;
    LabWindow window;
    QStringList told;
    int askedToSave = 0;
};

}  // namespace numora::lab
