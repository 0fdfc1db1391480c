/*
 * Lends out effect copies by path and takes them back for reuse. Spawn first tries the path's list
 * of returned copies and instantiates the template only when none is usable; it tags each new copy
 * with its path, which Return later reads to find the right list. The lists and the set of paths
 * already reported missing are process-wide and have no lock, so calls belong on one thread.
 */
#include "platform/particles/EffectPool.h"

#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/particles/PooledEffect.h"
#include "platform/sys/Log.h"

#include <map>
#include <set>
#include <vector>

namespace {

struct Pool {
    std::vector<Ref<GameObject>> free;
    int created = 0;
};

std::map<std::string, Pool, std::less<>>& Pools() {
    static std::map<std::string, Pool, std::less<>> pools;
    return pools;
}

std::set<std::string, std::less<>>& Missing() {
    static std::set<std::string, std::less<>> missing;
    return missing;
}

}  // namespace

GameObject* EffectPool::Spawn(std::string_view path, Vec3 position, GameObject* parent) {
    // Map references survive the insertion of other keys, so pool stays valid if Instantiate leads
    // to a Spawn of another path.
    Pool& pool = Pools()[std::string(path)];
    GameObject* go = nullptr;
    while (!pool.free.empty() && !go) {
        go = pool.free.back().get();
        pool.free.pop_back();
        // A copy destroyed with its scene leaves an empty handle behind.
        if (go && (go->activeSelf() || !go->alive())) go = nullptr;
    }
    if (go) {
        if (parent != go->parent()) go->SetParent(parent, false);
        // Placed while still inactive, so whatever starts on activation starts at the new
        // position.
        go->transform()->SetPosition(position);
        go->SetActive(true);
        return go;
    }
    GameObject* original = Templates::IsRegistered(path) ? Templates::Load(path) : nullptr;
    if (!original) {
        if (Missing().insert(std::string(path)).second) Log::Warning("Can not load effect " + std::string(path));
        return nullptr;
    }
    go = Instantiate(original, parent, false);
    if (!go) return nullptr;
    PooledEffect* tag = go->GetComponent<PooledEffect>();
    if (!tag) tag = go->AddComponent<PooledEffect>();
    tag->path = std::string(path);
    go->transform()->SetPosition(position);
    if (!go->activeSelf()) go->SetActive(true);
    ++pool.created;
    return go;
}

void EffectPool::Return(GameObject* instance) {
    if (!instance || !instance->alive()) return;
    PooledEffect* tag = instance->GetComponent<PooledEffect>();
    if (!tag) return;
    instance->SetActive(false);
    Pool& pool = Pools()[tag->path];
    // A copy returned twice is listed once, so pooledCount does not count it double.
    for (const Ref<GameObject>& r : pool.free)
        if (r.get() == instance) return;
    pool.free.emplace_back(instance);
}

int EffectPool::createdCount(std::string_view path) {
    auto it = Pools().find(path);
    return it == Pools().end() ? 0 : it->second.created;
}

int EffectPool::pooledCount(std::string_view path) {
    auto it = Pools().find(path);
    if (it == Pools().end()) return 0;
    int n = 0;
    // Handles of destroyed copies stay listed until Spawn pops them, so they are skipped here.
    for (const Ref<GameObject>& r : it->second.free)
        if (r) ++n;
    return n;
}

void EffectPool::Clear() {
    Pools().clear();
    Missing().clear();
}
