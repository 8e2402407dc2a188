// Stand-ins for the input box, the cue player, the quit question and the clock.
#pragma once

#include <QApplication>
#include <QImage>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <string>
#include <vector>

#include "cue_player.h"
#include "quit_question.h"
#include "run_control.h"

namespace numora {

struct RecordingPlayer final : CuePlayer {
    QStringList played;
    void play(std::string_view fileName) override {
        played << QString::fromUtf8(fileName.data(), static_cast<qsizetype>(fileName.size()));
    }
};

struct ScriptedInputBox final : InputBox {
    std::vector<std::string> answers;  // past the end: Cancel
    int asked = 0;
    std::string ask(const Question&) override {
        const auto i = static_cast<std::size_t>(asked++);
        return i < answers.size() ? answers[i] : std::string();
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

// Pixel art as a crisp screen of devicePixelRatio shows it: every pixel a
// solid square of the nearest whole factor, no colour that the art lacks.
inline QImage crispOnScreen(const QImage& art, qreal devicePixelRatio) {
    const int factor = std::max(1, qRound(devicePixelRatio));
    return art.convertToFormat(QImage::Format_RGB32).scaled(art.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

}  // namespace numora
