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

// Ends the process with `status`, flushing the standard streams first but
// running no static destructor. Call it once every Qt object of the caller is
// gone: Qt Multimedia's PulseAudio engine stops its thread in a static
// destructor, which races the server's thread and can abort or crash a
// process that has finished its work. Never returns.
[[noreturn]] void exitPastAudioTeardown(int status);

}  // namespace numora
