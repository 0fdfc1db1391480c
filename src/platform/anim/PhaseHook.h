// An engine hook installed on first use and again after the engine has been reset (tests reset
// it between cases, which drops every hook): a subscription to a private event serves as the
// sign that the hook is still there, since the reset empties every event too.
#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Event.h"

#include <functional>

class PhaseHook {
public:
    PhaseHook(Phase phase, std::function<void()> fn) : phase_(phase), fn_(std::move(fn)) {}
    PhaseHook(const PhaseHook&) = delete;
    PhaseHook& operator=(const PhaseHook&) = delete;

    // True when the hook was (re)installed by this call.
    bool Ensure() {
        if (!installed_.empty()) return false;
        installed_ += [] {};
        Engine::AddHook(phase_, fn_);
        return true;
    }

private:
    Phase phase_;
    std::function<void()> fn_;
    Event<> installed_;
};
