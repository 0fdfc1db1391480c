// The pooled particle effects of explosions. A cascade fires dozens of the same few effects, so
// a finished copy is played again instead of building a new one.
#include "board/Board.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/particles/ParticleSystem.h"

namespace {

bool Finished(GameObject* effect) {
    if (!effect->activeSelf()) return true;
    auto* ps = effect->GetComponent<ParticleSystem>();
    return !ps || !ps->IsAlive(true);
}

}  // namespace

GameObject* Board::SpawnEffect(const std::string& path, Vec3 position) {
    if (path.empty()) return nullptr;
    GameObject* effect = nullptr;
    for (PooledEffect& e : effectPool_)
        if (e.object && e.path == path && Finished(e.object.get())) {
            effect = e.object.get();
            break;
        }
    if (!effect) {
        GameObject* tmpl = Templates::Load(path);
        if (!tmpl) return nullptr;
        effect = Instantiate(tmpl, gameObject(), false);
        if (!effect) return nullptr;
        effectPool_.push_back({path, effect});
    }
    effect->SetActive(true);
    effect->transform()->SetPosition(position);
    if (auto* ps = effect->GetComponent<ParticleSystem>()) ps->Play(true);
    return effect;
}
