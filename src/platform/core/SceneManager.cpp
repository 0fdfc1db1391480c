/*
 * Keeps scene builders by name and changes scenes in two steps. LoadScene only stores the
 * requested name; ApplyPendingLoad later destroys the old roots, runs the builder and then wakes
 * what it made. Both work on one shared State, created on first use.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/EngineEvents.h"

#include <map>

#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/World.h"
#include "platform/sys/Log.h"

namespace {
struct State {
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::string active;
    std::string pending;
    bool hasPending = false;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void SceneManager::Register(std::string name, Builder builder) { S().builders[std::move(name)] = std::move(builder); }

bool SceneManager::IsRegistered(std::string_view name) { return S().builders.find(name) != S().builders.end(); }

void SceneManager::LoadScene(std::string_view name) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + std::string(name) + "' is not registered");
        return;
    }
    // A second request before the load is applied replaces the first, so only the last name gets
    // built.
    S().pending = std::string(name);
    S().hasPending = true;
}

const std::string& SceneManager::activeSceneName() { return S().active; }

bool SceneManager::loadPending() { return S().hasPending; }

void SceneManager::ApplyPendingLoad() {
    State& s = S();
    if (!s.hasPending) return;
    // Cleared before the builder runs, so a LoadScene made while building or waking stays pending
    // for the next call.
    s.hasPending = false;
    std::string name = std::move(s.pending);
    auto it = s.builders.find(name);
    if (it == s.builders.end()) return;
    Builder builder = it->second;  // the builder may register scenes

    World& w = World::Get();
    for (GameObject* root : std::vector<GameObject*>(w.roots))
        if (!root->isKept()) Destroy(root);
    Templates::ReleaseBuilt();
    w.ProcessDestroys();

    s.active = name;
    w.deferring = true;
    w.deferFromSerial = w.nextSerial;
    w.deferred.clear();
    builder();
    w.deferring = false;
    auto made = std::move(w.deferred);
    w.deferred.clear();
    // Waking one object may destroy another further down the list; held as a Ref, that one reads
    // as empty and is skipped.
    std::vector<Ref<GameObject>> refs(made.begin(), made.end());
    for (auto& ref : refs) {
        GameObject* go = ref.get();
        if (go && go->activeInHierarchy()) w.WakeObject(go);
    }
    EngineEvents::sceneLoaded.Raise(s.active);
}

void SceneManager::Reset() { S() = State{}; }
