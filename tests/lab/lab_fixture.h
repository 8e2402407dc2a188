// A lab window with its model and race for the tests, its messages to the
// teacher recorded instead of shown, and its question about unsaved rows
// counted and answered "Discard" unless a test answers otherwise; and what
// every lab test waits for, types with or speaks in.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QLocale>
#include <QMessageBox>
#include <QStringList>
#include <QTest>
#include <QTranslator>

#include "lab/lab_model.h"
#include "lab/lab_text.h"
#include "lab/lab_window.h"
#include "lab/race_timer.h"

Q_DECLARE_METATYPE(numora::LatticePoint)

namespace numora::lab {

// Waits until the model has answered for its current points.
inline bool settle(LabModel& model, int milliseconds = 20000) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (!model.busy() && model.answer() && model.share() && model.map()) return true;
    }
    return false;
}

// text committed by an input method (as typed with Japanese input on).
inline void typeWithInputMethod(QWidget* widget, const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(widget, &event);
}

// The lab's language for locale (its texts, the charts', the files' and
// Qt's) while it lives; none of them after.
class LabLanguage {
public:
    explicit LabLanguage(const QLocale& locale) : installed_(installLabLanguage(locale)) {}
    ~LabLanguage() {
        for (QTranslator* t : installed_) QCoreApplication::removeTranslator(t);
    }
    LabLanguage(const LabLanguage&) = delete;
    LabLanguage& operator=(const LabLanguage&) = delete;

private:
    QList<QTranslator*> installed_;
};

struct Lab {
    explicit Lab(long long pairedRuns, std::uint64_t seed = 1) : model(pairedRuns), race(seed), window(model, race) {
        window.tellUser = [this](const QString& m) { told << m; };
        window.askToSave = [this] {
            ++askedToSave;
            return QMessageBox::Discard;
        };
        window.askClassName = [this]() -> std::optional<QString> { return className; };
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
    std::optional<QString> className = QStringLiteral("2年3組");  // the answer to 新しいクラス's question
};

}  // namespace numora::lab
