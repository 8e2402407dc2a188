// Stand-ins for the cue player and the quit question, a way to reach modal
// dialogs, and pictures as the screen shows them.
#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWindow>
#include <QImage>
#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "main_window/quit_question.h"
#include "simulation/run_control.h"
#include "sound/cue_player.h"
#include "tests/support/scripted_input.h"

namespace numora {

struct RecordingPlayer final : CuePlayer {
    QStringList played;
    void play(std::string_view fileName) override {
        played << QString::fromUtf8(fileName.data(), static_cast<qsizetype>(fileName.size()));
    }
};

struct ScriptedQuit final : QuitQuestion {
    bool answer = false;
    int asked = 0;
    bool confirm() override {
        ++asked;
        return answer;
    }
};

// Runs inspect on the modal dialog of class T as soon as it is up and shown,
// polling every 20 ms; gives up after ten seconds (then the dialog never
// opened, and the call that should have opened it has returned).
template <class T>
void whenModalIsUp(std::function<void(T*)> inspect) {
    auto* poll = new QTimer;
    auto deadline = std::make_shared<QDeadlineTimer>(10000);
    QObject::connect(poll, &QTimer::timeout, [poll, deadline, inspect] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        const bool up = dialog != nullptr && dialog->isVisible() && dialog->windowHandle() != nullptr &&
                        dialog->windowHandle()->isExposed();
        if (up || deadline->hasExpired()) {
            poll->stop();
            poll->deleteLater();
        }
        if (up) inspect(dialog);
    });
    poll->start(20);
}

// The part of image at rect (in device-independent pixels), in the image's
// own device pixels, for comparing with a walker picture.
inline QImage region(const QImage& image, const QRect& rect) {
    const qreal dpr = image.devicePixelRatio();
    const QRect device(qRound(rect.x() * dpr), qRound(rect.y() * dpr), qRound(rect.width() * dpr),
                       qRound(rect.height() * dpr));
    QImage part = image.copy(device).convertToFormat(QImage::Format_RGB32);
    part.setDevicePixelRatio(1);
    return part;
}

// How many colours image holds: pixel art enlarged without smoothing holds
// just as many as the art.
inline int colourCount(const QImage& image) {
    QSet<QRgb> colours;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) colours.insert(rgb.pixel(x, y));
    return static_cast<int>(colours.size());
}

// Pixel art as a crisp screen of devicePixelRatio shows it: every pixel a
// solid square of the nearest whole factor, no colour that the art lacks.
inline QImage crispOnScreen(const QImage& art, qreal devicePixelRatio) {
    const int factor = std::max(1, qRound(devicePixelRatio));
    return art.convertToFormat(QImage::Format_RGB32)
        .scaled(art.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

}  // namespace numora
