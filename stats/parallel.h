// One parallel loop for the statistics: the simulated runs and the map.
#pragma once

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace numora::stats {

// Calls body(i, worker) for every i in [0, count), on `threads` workers
// (the calling thread is worker 0) that take blocks of blockSize indices in
// turn. progress(done) is called from the calling thread after each of its
// blocks, with the number of indices finished so far. Returns when all are done.
inline void parallelFor(long long count, int threads, long long blockSize, const std::function<void(long long, int)>& body,
                        const std::function<void(long long)>& progress = {}) {
    std::atomic<long long> next{0};
    std::atomic<long long> done{0};
    const auto work = [&](int worker) {
        for (long long first = next.fetch_add(blockSize); first < count; first = next.fetch_add(blockSize)) {
            const long long last = std::min(count, first + blockSize);
            for (long long i = first; i < last; ++i) body(i, worker);
            const long long finished = done.fetch_add(last - first) + (last - first);
            if (worker == 0 && progress) progress(finished);
        }
    };
    std::vector<std::jthread> helpers;
    for (int w = 1; w < threads; ++w) helpers.emplace_back(work, w);
    work(0);
    helpers.clear();  // joins
    if (progress) progress(count);
}

}  // namespace numora::stats
