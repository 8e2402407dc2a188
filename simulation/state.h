// The state of the meeting experiment: one record, owned by the main window
// for the life of the program. Nothing in this folder includes a toolkit header.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace numora {

// Walking modes. The ±2 values mark a meeting that the next tick restarts.
inline constexpr std::int16_t kNoMode = 0;
inline constexpr std::int16_t kBothMove = 1;
inline constexpr std::int16_t kOneMoves = -1;
inline constexpr std::int16_t kBothMoveMet = 2;
inline constexpr std::int16_t kOneMovesMet = -2;

// The two modes by the captions of their buttons, as records and tables of
// the class's counts name them.
inline constexpr std::string_view kBothMoveName = "２人が動くとき";
inline constexpr std::string_view kOneMovesName = "１人が動くとき";

inline constexpr std::int16_t kLatticeMin = 0;
inline constexpr std::int16_t kLatticeMax = 10;
inline constexpr std::int16_t kMeetCountLimit = 32767;

// A point of the lattice, 0..10 on each axis; y grows downward.
struct LatticePoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const LatticePoint&, const LatticePoint&) = default;
};

// The lattice's 121 points in one order, row by row: index y * 11 + x. Every
// table over the points uses it.
inline constexpr int kLatticePoints = 121;
constexpr int latticeIndex(int x, int y) { return y * 11 + x; }
constexpr int latticeIndex(LatticePoint p) { return latticeIndex(p.x, p.y); }
constexpr LatticePoint latticePoint(int index) { return {index % 11, index / 11}; }

// Starts zero-filled: empty text, every number 0. Coordinates stay in 0..10.
struct SimulationState {
    std::string entryText;
    std::int16_t dogStartX = 0;
    std::int16_t dogStartY = 0;
    std::int16_t momoStartX = 0;
    std::int16_t momoStartY = 0;
    std::int16_t dogX = 0;
    std::int16_t dogY = 0;
    std::int16_t momoX = 0;
    std::int16_t momoY = 0;
    std::int16_t walkMode = kNoMode;
    std::int16_t meetCount = 0;
    float runStartTime = 0.0f;  // seconds since midnight
    float dogTickTime = 0.0f;
    float momoTickTime = 0.0f;

    friend bool operator==(const SimulationState&, const SimulationState&) = default;
};

}  // namespace numora
