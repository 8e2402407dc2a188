// One parallel loop for the statistics: the simulated runs and the map.
// Threads are the caller's choice; a build without threads (NUMORA_NO_THREADS,
// as for the browser's worker) runs every index on the calling thread.
#pragma once

#include <algorithm>
#include <atomic>
#include <functional>
#include <vector>
#ifndef NUMORA_NO_THREADS
#include <thread>
#endif

namespace numora::engine {

// Calls body(i, worker) for every i in [0, count), on `threads` workers
// (the calling thread is worker 0) that take blocks of blockSize indices in
// turn. progress(done) is called from the calling thread after each of its
// blocks, with the number of indices finished so far. Returns when all are
// done. With threads <= 1, or in a build without threads, no thread is
// started and every index runs on worker 0.
inline void parallelFor(long long count, int threads, long long blockSize,
                        const std::function<void(long long, int)>& body,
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
#ifdef NUMORA_NO_THREADS
    (void)threads;
    work(0);
#else
    std::vector<std::jthread> helpers;
    for (int w = 1; w < threads; ++w) helpers.emplace_back(work, w);
    work(0);
    helpers.clear();  // joins
#endif
    if (progress) progress(count);
}

}  // namespace numora::engine
