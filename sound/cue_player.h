// The sound cue player a window plays its cues on.
#pragma once

#include <string_view>

namespace numora {

class CuePlayer {
public:
    virtual ~CuePlayer() = default;
    // Stops what this player plays, then starts fileName (resolved against
    // the working directory) once. Returns at once; a file that cannot be
    // played stays silent and reports nothing. A player may keep a file it
    // has opened, to start it at once next time.
    virtual void play(std::string_view fileName) = 0;
};

}  // namespace numora
