/*
 * Keeps a component's enabled state and ties its routines and delayed calls to it. Switching that
 * state sends callbacks only while the owning object is active. Routines and calls go to shared
 * schedulers with this component as owner, which is also how they are stopped or cancelled.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/InvokeScheduler.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/World.h"
#include "platform/sys/Log.h"

// Of this class's own fields only the enabled flag is copied; the copy starts with no game object
// and fresh lifecycle flags.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
    static const std::string none;
    return gameObject_ ? gameObject_->name : none;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (gameObject_) gameObject_->TouchStructure();
    // The new value is already stored, so on an inactive object the flag changes without a
    // callback from here.
    if (destroyed_ || !gameObject_ || !gameObject_->activeInHierarchy()) return;
    World& w = World::Get();
    if (w.Deferred(gameObject_)) return;
    if (value) {
        w.WakeComponent(this);
    } else if (enableSent_) {
        // OnDisable answers an OnEnable that was delivered; a component that never got one is
        // switched off silently.
        enableSent_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!routine.valid()) return {};
    // Only the object's state counts here: a disabled component on an active object can still
    // start a routine.
    if (destroyed_ || !gameObject_ || !gameObject_->activeInHierarchy()) {
        Log::Warning("Routine not started: object '" + name() + "' is inactive");
        return {};
    }
    return RoutineScheduler::Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) { RoutineScheduler::Stop(handle, this); }

void Component::StopAllCoroutines() { RoutineScheduler::StopAll(this); }

void Component::Invoke(std::string name, std::function<void()> fn, float delay) {
    InvokeScheduler::Add(this, std::move(name), std::move(fn), delay, -1);
}

void Component::InvokeRepeating(std::string name, std::function<void()> fn, float delay, float rate) {
    // A rate of 0 or less falls back to the same -1 that Invoke passes.
    if (rate <= 0) {
        Log::Warning("InvokeRepeating needs a rate above 0; calling '" + name + "' once");
        InvokeScheduler::Add(this, std::move(name), std::move(fn), delay, -1);
        return;
    }
    InvokeScheduler::Add(this, std::move(name), std::move(fn), delay, rate);
}

void Component::CancelInvoke() { InvokeScheduler::Cancel(this, nullptr); }

void Component::CancelInvoke(std::string_view name) { InvokeScheduler::Cancel(this, &name); }

bool Component::IsInvoking() const { return InvokeScheduler::IsInvoking(this, nullptr); }

bool Component::IsInvoking(std::string_view name) const { return InvokeScheduler::IsInvoking(this, &name); }
