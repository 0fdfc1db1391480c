/*
 * Polls at the end of each frame whether the effect has finished and, if so, hands the whole
 * object back to the pool.
 */
#include "platform/particles/PooledEffect.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/particles/EffectPool.h"
#include "platform/particles/ParticleSystem.h"

void PooledEffect::LateUpdate() {
    age += Time::deltaTime();
    auto systems = gameObject()->GetComponentsInChildren<ParticleSystem>();
    bool done;
    if (systems.empty()) {
        done = age >= lifetime;
    } else {
        done = true;
        // The list already holds the children's systems, so each is asked about itself alone.
        for (ParticleSystem* ps : systems)
            if (ps->IsAlive(false)) done = false;
    }
    if (done) EffectPool::Return(gameObject());
}
