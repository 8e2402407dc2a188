// A computation that cannot give a sound figure stops with its reason: as
// std::runtime_error where the build has exceptions, and as a trap where it
// has none (the web page's worker, which reports the trap to the page).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace numora::engine {

[[noreturn]] inline void failComputation(const std::string& reason) {
#if defined(__cpp_exceptions)
    throw std::runtime_error(reason);
#else
    std::fprintf(stderr, "%s\n", reason.c_str());
    std::abort();
#endif
}

}  // namespace numora::engine
