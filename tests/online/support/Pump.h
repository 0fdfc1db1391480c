// Drives the HTTP client the way the frame loop does, for tests that have no engine running.
#pragma once

#include <chrono>
#include <thread>

#include "platform/net/Http.h"

// Polls until the request is done; false when it is still running after `limit` of real time.
inline bool PumpUntilDone(const HttpRequest& request, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (!request.done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        Http::Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
