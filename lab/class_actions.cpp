// The lab's File menu for a class on the network: 「授業を始める」 and
// 「授業を終える」 (see class_hosting.h).
#include <QScreen>
#include <algorithm>

#include "lab/class_hosting.h"
#include "lab/class_table_model.h"
#include "lab/lab_text.h"
#include "lab/lab_window.h"

namespace numora::lab {

// Null also when a hosting object is still held but no longer runs, so after a non-null result the
// callers can use hosting_ directly.
ClassHosting* LabWindow::classHosting() const { return hosting_ && hosting_->running() ? hosting_.get() : nullptr; }

bool LabWindow::startClass(std::optional<classroom::ServerOptions> options) {
    if (classHosting()) {
        hosting_->joinWindow()->show();
        return true;
    }
    // Held locally until start() succeeds: a failed start destroys it and leaves hosting_ and the
    // two menu actions as they were.
    auto hosting = std::make_unique<ClassHosting>();
    // Connected before start(), because a signal sent before its connection is lost. Rows equal to
    // the table's are not set again.
    connect(hosting.get(), &ClassHosting::rowsChanged, this, [this](const engine::ClassRows& rows) {
        if (rows != model_.classTable().rows()) setClassRows(rows);
    });
    QString why;
    if (!hosting->start(options ? *options : ClassHosting::defaultOptions(), &why)) {
        tellUser(NumoraLab::tr("The class could not be started: %1").arg(why));
        return false;
    }
    hosting_ = std::move(hosting);
    startClassAction_->setEnabled(false);
    endClassAction_->setEnabled(true);
    QWidget* join = hosting_->joinWindow();
    // As tall as the screen allows, so that the code reads from the back of the room.
    const QRect room = screen()->availableGeometry();
    // An area of 1920 x 1080 gives 864 x 972; on a narrow screen the width is capped at the area's
    // own.
    join->resize(std::min(room.width(), room.height() * 4 / 5), room.height() * 9 / 10);
    join->show();
    return true;
}

bool LabWindow::endClass() {
    if (!classHosting()) return false;
    const std::optional<QString> file = hosting_->end();
    if (!file) {
        tellUser(NumoraLab::tr("The class file could not be written; the class is still on."));
        return false;
    }
    // Released only after end() has given the file's name; on failure the object stays, so
    // endClass() can be called again.
    hosting_.reset();
    startClassAction_->setEnabled(true);
    endClassAction_->setEnabled(false);
    tellUser(NumoraLab::tr("The class has ended. Its class file is %1.").arg(*file));
    return true;
}

}  // namespace numora::lab
