// Writes the program's three cue files, 16-bit PCM mono WAV at 22050 Hz, into
// the folder given as the only argument.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Synthesises each cue as a vector of doubles, one per sample, and saves it as a sound file.
// addNote mixes a decaying note into a buffer that may already hold others, while glide returns a
// complete sweep; writeWav puts a 44-byte header before the samples. main builds all three buffers
// before it writes the first file, and exits with 2 for a wrong argument count or 1 for a failed
// write.
constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// A bell-like note: a sine with two soft overtones and an exponential decay.
void addNote(std::vector<double>& out, double start, double length, double frequency, double decay) {
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(length * kRate);
    // Only ever lengthens the buffer, so notes can overlap: in pinpon the second note starts at
    // 0.22 s and stretches 0.6 s to about 1.02 s.
    if (out.size() < first + count) out.resize(first + count, 0.0);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Rising from zero over 5 ms avoids a click at the note's start.
        const double attack = std::min(1.0, t / 0.005);
        const double envelope = attack * std::exp(-t * decay);
        const double wave = std::sin(2 * kPi * frequency * t) + 0.3 * std::sin(4 * kPi * frequency * t) +
                            0.1 * std::sin(6 * kPi * frequency * t);
        out[first + i] += 0.45 * envelope * wave;
    }
}

// A tone gliding from one frequency to another, for the restart.
std::vector<double> glide(double length, double from, double to) {
    std::vector<double> out(static_cast<std::size_t>(length * kRate));
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = from * std::pow(to / from, t / length);
        // Summed sample by sample because f keeps changing; multiplying the current f by t would
        // give the wrong pitch.
        phase += 2 * kPi * f / kRate;
        const double envelope = std::min(1.0, t / 0.005) * std::min(1.0, (length - t) / 0.03);
        out[i] = 0.5 * envelope * (std::sin(phase) + 0.2 * std::sin(2 * phase));
    }
    return out;
}

template <class T>
void put(std::ofstream& f, T v) {
    // Copies the bytes in the host's order; WAV is little-endian, so the host must be too.
    f.write(reinterpret_cast<const char*>(&v), sizeof v);
}

bool writeWav(const std::string& path, const std::vector<double>& samples) {
    std::ofstream f(path, std::ios::binary);
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the samples.
    put<std::uint32_t>(f, 36 + dataBytes);
    f.write("WAVEfmt ", 8);
    put<std::uint32_t>(f, 16);
    put<std::uint16_t>(f, 1);  // PCM
    put<std::uint16_t>(f, 1);  // mono
    put<std::uint32_t>(f, kRate);
    put<std::uint32_t>(f, kRate * 2);
    put<std::uint16_t>(f, 2);
    put<std::uint16_t>(f, 16);
    f.write("data", 4);
    put<std::uint32_t>(f, dataBytes);
    for (double s : samples)
        put<std::int16_t>(f, static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32000)));
    return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-cues FOLDER\n");
        return 2;
    }
    const std::string dir = argv[1];

    std::vector<double> pinpon;  // two tones, high then lower
    addNote(pinpon, 0.0, 0.6, 1318.5, 5.0);
    addNote(pinpon, 0.22, 0.8, 1046.5, 4.0);

    std::vector<double> endpinpon;  // the same shape, lower, closing
    addNote(endpinpon, 0.0, 0.7, 784.0, 4.5);
    addNote(endpinpon, 0.28, 1.0, 523.3, 3.5);

    const std::vector<double> logoff = glide(0.3, 880.0, 330.0);

    bool ok = writeWav(dir + "/pinpon.wav", pinpon);
    // writeWav stands left of && so that this file is still attempted after an earlier failure.
    ok = writeWav(dir + "/endpinpon.wav", endpinpon) && ok;
    ok = writeWav(dir + "/logoff.wav", logoff) && ok;
    if (!ok) {
        std::fprintf(stderr, "make-cues: cannot write the cue files into %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
