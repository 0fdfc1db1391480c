// Work handed to the main thread by code running elsewhere (an SDK's own thread). Posting is safe
// from any thread; Drain runs the posted work in order, on the thread that calls it.
#pragma once

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

class MainThreadQueue {
public:
    void Post(std::function<void()> work) {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(work));
    }

    // Work posted while draining waits for the next drain, so a handler that posts cannot loop.
    void Drain() {
        std::vector<std::function<void()>> now;
        {
            std::lock_guard lock(mutex_);
            now.swap(pending_);
        }
        for (auto& work : now) work();
    }

    void Clear() {
        std::lock_guard lock(mutex_);
        pending_.clear();
    }

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};
