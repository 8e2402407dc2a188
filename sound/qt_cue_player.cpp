#include "sound/qt_cue_player.h"

#include <QDir>
#include <QFileInfo>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define NUMORA_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NUMORA_LEAK_CHECK 1
#endif
#endif
#ifdef NUMORA_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace numora {

QtCuePlayer::QtCuePlayer(QObject* parent) : QObject(parent) {}

void QtCuePlayer::play(std::string_view fileName) {
    // Stop, then close: a new cue cuts the old one off.
    if (current_ != nullptr) current_->stop();
    current_ = nullptr;

    // The file name, then open it.
    const QString path =
        QDir::current().absoluteFilePath(QString::fromUtf8(fileName.data(), static_cast<qsizetype>(fileName.size())));
    QSoundEffect*& effect = effects_[path];
    if (effect != nullptr && effect->status() == QSoundEffect::Error) {
        // The file was broken or missing when it was opened; it may be fixed now.
        effect->deleteLater();
        effect = nullptr;
    }
    if (effect == nullptr) {
        if (!QFileInfo(path).isFile()) return;
        effect = new QSoundEffect(this);
        effect->setSource(QUrl::fromLocalFile(path));
    }

    // Sound: starts once, without waiting (a file still loading plays when ready).
    effect->play();
    current_ = effect;
}

bool QtCuePlayer::isPlaying() const {
    // A sound effect reports that it plays while its file fails to load, and
    // with no audio output at all.
    return current_ != nullptr && current_->isPlaying() && current_->status() != QSoundEffect::Error &&
           !QMediaDevices::defaultAudioOutput().isNull();
}

void exitPastAudioTeardown(int status) {
#ifdef NUMORA_LEAK_CHECK
    // The sanitizer checks for leaks at exit, which _Exit skips.
    if (__lsan_do_recoverable_leak_check() != 0 && status == 0) status = 1;
#endif
    std::fflush(nullptr);
    std::_Exit(status);
}

}  // namespace numora
