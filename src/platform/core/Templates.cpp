/*
 * Turns registered builders into cached template objects. Load tries the cache first, then runs
 * the builder and stores its root only if that root is marked as a template. ReleaseBuilt empties
 * the cache but keeps the builders.
 */
#include "platform/core/Templates.h"

#include <map>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/sys/Log.h"

namespace {
struct State {
    std::map<std::string, Templates::Builder, std::less<>> builders;
    std::map<std::string, Ref<GameObject>, std::less<>> cache;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void Templates::Register(std::string path, Builder builder) {
    S().cache.erase(path);
    S().builders[std::move(path)] = std::move(builder);
}

bool Templates::IsRegistered(std::string_view path) { return S().builders.find(path) != S().builders.end(); }

GameObject* Templates::Load(std::string_view path) {
    State& s = S();
    auto cached = s.cache.find(path);
    // An entry whose object was destroyed reads as empty, so the path is built again and the entry
    // overwritten.
    if (cached != s.cache.end() && cached->second) return cached->second.get();
    auto it = s.builders.find(path);
    if (it == s.builders.end()) {
        Log::Warning("Can not load template '" + std::string(path) + "'");
        return nullptr;
    }
    Builder builder = it->second;
    World& w = World::Get();
    // A count, not a flag: when a builder loads another template, the outer build is still marked
    // after the inner one ends.
    ++w.buildingTemplate;
    GameObject* root = builder();
    --w.buildingTemplate;
    if (!root || !root->isTemplate()) {
        Log::Warning("Template '" + std::string(path) + "' built nothing");
        if (root) Destroy(root);
        return nullptr;
    }
    s.cache[std::string(path)] = Ref<GameObject>(root);
    return root;
}

void Templates::ReleaseBuilt() {
    auto cache = std::move(S().cache);
    S().cache.clear();
    for (auto& [path, root] : cache)
        if (GameObject* go = root.get()) Destroy(go);
}

void Templates::Reset() { S() = State{}; }
