// The sound cue player a window plays its cues on.
#pragma once

#include <string_view>

namespace numora {

class CuePlayer {
public:
    virtual ~CuePlayer() = default;
    // Stops what this player plays, releases its file, opens fileName
    // (resolved against the working directory) and starts it once. Returns at
    // once; a file that cannot be played stays silent and reports nothing.
    virtual void play(std::string_view fileName) = 0;
};

}  // namespace numora
