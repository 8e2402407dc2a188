/*
 * Supplies the local time of day for reseeding and an unpredictable initial state for the random
 * stream.
 */
#include "simulation/random_source.h"

#include <ctime>
#include <random>

namespace numora {

float SystemTimeOfDay::now() const {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm local{};
    localtime_r(&ts.tv_sec, &local);
    const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + ts.tv_nsec * 1e-9;
    return static_cast<float>(seconds);
}

// One device value fills the high half, another the low.
std::uint64_t entropySeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

}  // namespace numora
