// Stand-ins for the input box, the cue player, the quit question and the clock.
#pragma once

#include <QApplication>
#include <QImage>
#include <QString>
#include <QStringList>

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

// The part of image at rect, for comparing with a walker picture.
inline QImage region(const QImage& image, const QRect& rect) {
    return image.copy(rect).convertToFormat(QImage::Format_RGB32);
}

}  // namespace numora
