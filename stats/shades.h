// The colours of the two modes and the map's shade of a ratio, as plain RGB,
// so that every front-end paints the same.
#pragma once

namespace numora::stats {

struct Rgb {
    int r = 0, g = 0, b = 0;  // 0 to 255
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kBothRgb{52, 101, 164};     // searching together
inline constexpr Rgb kWaitingRgb{230, 126, 34};  // only the dog searches, Momotaro waits

// The map's shade of a ratio (both ÷ only the dog) within the map's range
// low..high: towards the colour of searching together at 1 and above (that
// way meets more often per run), towards waiting's below; the range is spread
// from light to full. A ratio outside low..high is taken at its end.
Rgb ratioShade(double ratio, double low, double high);

}  // namespace numora::stats
