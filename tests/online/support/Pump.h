// Drives the HTTP client the way the frame loop does: by polling, for tests that have no engine
// running, or by stepping engine frames.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "platform/core/EngineTesting.h"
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

// Steps engine frames until the condition holds; false after `limit` of real time, for code that
// waits on replies from a local server.
inline bool StepFramesUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        Engine::StepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Steps until every request has been answered, then two more frames for the replies' handlers.
inline void SettleHttp() {
    StepFramesUntil([] { return Http::InFlight() == 0; });
    Engine::StepFrames(2);
}
