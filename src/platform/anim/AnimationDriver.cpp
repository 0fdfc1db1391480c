#include "platform/anim/AnimationDriver.h"

#include "platform/anim/PhaseHook.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<Ref<Component>>& List() {
    static std::vector<Ref<Component>> list;
    return list;
}

void AdvanceAll() {
    float dt = Time::deltaTime();
    // A copy: an animation may enable, disable or destroy others while it samples.
    std::vector<Ref<Component>> now = List();
    for (const Ref<Component>& r : now) {
        Component* c = r.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (auto* a = dynamic_cast<Animated*>(c)) a->Animate(dt);
    }
    std::erase_if(List(), [](const Ref<Component>& r) { return !r; });
}

PhaseHook& Hook() {
    static PhaseHook hook(Phase::Animate, AdvanceAll);
    return hook;
}

}  // namespace

void AnimationDriver::Register(Component* c) {
    // After an engine reset the old entries point at nothing; start a fresh list.
    if (Hook().Ensure()) List().clear();
    auto& list = List();
    for (const Ref<Component>& r : list)
        if (r.get() == c) return;
    list.emplace_back(c);
}

void AnimationDriver::Unregister(Component* c) {
    std::erase_if(List(), [c](const Ref<Component>& r) { return !r || r.get() == c; });
}

int AnimationDriver::registeredCount() { return static_cast<int>(List().size()); }
