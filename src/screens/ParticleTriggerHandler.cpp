/*
 * Start finds the particle system and asks for its stop callback; the two event methods then
 * destroy this object or its parent.
 */
#include "screens/ParticleTriggerHandler.h"

#include "platform/core/GameObject.h"
#include "platform/sys/Log.h"

void ParticleTriggerHandler::Start() {
    currentParticleSystem = GetComponent<ParticleSystem>();
    // Without this setting the stop would not be reported to OnParticleSystemStopped.
    if (currentParticleSystem) currentParticleSystem->main.stopAction = ParticleSystemStopAction::Callback;
}

void ParticleTriggerHandler::OnParticleTrigger() {
    if (!currentParticleSystem) return;
    int entered = currentParticleSystem->GetTriggerParticles(ParticleSystemTriggerEventType::Enter, enter);
    if (entered <= 0 || !onTriggerEvent || m_bIsCalledEvent) return;
    // Set before the call, because the object lives another 0.1 s and may report more hits.
    m_bIsCalledEvent = true;
    onTriggerEvent();
    ::Destroy(gameObject(), 0.1f);
}

void ParticleTriggerHandler::OnParticleSystemStopped() {
    GameObject* parent = gameObject()->parent();
    if (!parent || parent->name.find("IconCoinBonus") == std::string::npos) return;
    Log::Debug("Callllll CallBack=======================");
    ::Destroy(parent, 0.1f);
}
