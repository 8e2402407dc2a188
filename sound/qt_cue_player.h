// The cue player on Qt Multimedia: one per window.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include "sound/cue_player.h"

class QSoundEffect;

namespace numora {

class QtCuePlayer final : public QObject, public CuePlayer {
public:
    explicit QtCuePlayer(QObject* parent = nullptr);

    // Never blocks, never shows a dialog: a missing, unreadable or broken
    // file, or no audio device, leaves it silent.
    void play(std::string_view fileName) override;

    // Whether the latest cue is sounding now (false when it could not play).
    bool isPlaying() const;

private:
    // One effect per file, loaded once and reused: a fresh load right after
    // another can stall in Qt 6.4, and reuse also starts a repeated cue at once.
    QHash<QString, QSoundEffect*> effects_;
    QSoundEffect* current_ = nullptr;
};

}  // namespace numora
