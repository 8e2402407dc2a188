// The three sound cues and the WAV files they play. Plain C++: the experiment's
// logic names its cues with it, the windows play them.
#pragma once

#include <cstdint>
#include <string_view>

namespace numora {

enum class Cue : std::uint8_t { Pinpon, EndPinpon, Logoff };

// The WAV file of a cue, named without a directory: read from the working
// directory.
constexpr std::string_view cueFileName(Cue cue) {
    switch (cue) {
    case Cue::Pinpon: return "pinpon.wav";
    case Cue::EndPinpon: return "endpinpon.wav";
    case Cue::Logoff: return "logoff.wav";
    }
    return "pinpon.wav";
}

}  // namespace numora
