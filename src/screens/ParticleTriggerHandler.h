// Relays the first trigger hit of its particle system to a callback (the win popup's coins
// reaching the coin bar), once in its life, then removes itself; a stopped coin burst removes the
// "IconCoinBonus" object it belongs to.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/particles/ParticleSystem.h"

class ParticleTriggerHandler : public Component, public ParticleSystemListener {
public:
    std::vector<Particle> enter;
    Ref<ParticleSystem> currentParticleSystem;
    std::function<void()> onTriggerEvent;
    bool m_bIsCalledEvent = false;

    void Start() override;
    void OnParticleTrigger() override;
    void OnParticleSystemStopped() override;
};
