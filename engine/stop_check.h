// How the one who asked for a long computation says he wants it no more: a
// check the computation polls between steps of a few milliseconds each, from
// whichever thread computes (several at once where it runs on several). It
// gives up at the first check that says stop. Empty: never stops.
#pragma once

#include <functional>

namespace numora::engine {

using StopCheck = std::function<bool()>;

inline bool stopAsked(const StopCheck& stop) { return stop && stop(); }

}  // namespace numora::engine
