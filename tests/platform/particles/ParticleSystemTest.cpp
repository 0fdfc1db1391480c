/*
 * Steps particle systems through simulated time and checks their counts, motion, trigger reports
 * and stop actions. Burst builds a one-cycle system that is stopped and empty, so a test can
 * adjust it and then call Play. Time moves only through the Engine step calls, which makes the
 * counts at a given moment repeatable. Where callbacks matter, a Listener sits on the same object
 * as the system and tallies them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/BoxCollider2D.h"
#include "platform/core/CircleCollider2D.h"
#include "platform/core/EngineFixture.h"
#include "platform/particles/ParticleSystem.h"

namespace {

class ParticleSystemTest : public EngineFixture {
protected:
    // A burst of `count` particles at start, no continuous emission, one cycle.
    ParticleSystem* Burst(GameObject* go, int count, float lifetime, float speed = 0) {
        auto* ps = go->AddComponent<ParticleSystem>();
        // Stopped and cleared first, so no particle is emitted with default settings before the
        // fields below are set. Callers must call Play themselves.
        ps->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
        ps->main.loop = false;
        ps->main.duration = 1;
        ps->main.startLifetime = lifetime;
        ps->main.startSpeed = speed;
        ps->main.startSize = 0.2f;
        ps->emission.rateOverTime = 0;
        ps->emission.bursts = {{0, count}};
        // Without a shape the particles start at the object's position and move straight up, which
        // keeps the arrival times in the trigger tests computable.
        ps->shape.enabled = false;
        return ps;
    }
};

TEST_F(ParticleSystemTest, BurstLivesItsLifetimeThenTheSystemStops) {
    auto* ps = Burst(GameObject::Create("Burst"), 12, 0.5f);
    ps->Play();
    Engine::StepFrames(1, 0.1f);
    EXPECT_EQ(ps->particleCount(), 12);
    EXPECT_TRUE(ps->isPlaying());
    // At 0.4 s the particles are younger than their 0.5 s lifetime; at 0.6 s they are gone. The
    // system counts as stopped once its 1 s cycle has also ended, checked at 1.2 s.
    Engine::StepSeconds(0.3f, 0.1f);
    EXPECT_EQ(ps->particleCount(), 12);
    Engine::StepSeconds(0.2f, 0.1f);
    EXPECT_EQ(ps->particleCount(), 0);
    Engine::StepSeconds(0.6f, 0.1f);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, RateEmitsPerSecondAndRespectsTheCap) {
    auto* ps = GameObject::Create("Rate")->AddComponent<ParticleSystem>();
    ps->main.startLifetime = 10;
    // Nothing calls Play here: the system starts by itself.
    ps->emission.rateOverTime = 20;
    Engine::StepSeconds(1, 0.02f);
    // Twenty per second over fifty steps of 0.02 s is 0.4 particles a step, so the fraction
    // carried between steps may leave the count one off.
    EXPECT_NEAR(ps->particleCount(), 20, 1);
    // With a 10 s lifetime nothing dies in the meantime, so another second would bring about 40
    // without the cap.
    ps->main.maxParticles = 25;
    Engine::StepSeconds(1, 0.02f);
    EXPECT_EQ(ps->particleCount(), 25);
}

TEST_F(ParticleSystemTest, StartValuesGravityAndOverLifetime) {
    auto* ps = Burst(GameObject::Create("Fountain"), 1, 2, 5);
    ps->main.gravityModifier = 1;
    ps->main.startColor = Color(1, 0, 0, 1);
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color = Gradient::Between(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
    ps->Play();
    Engine::StepSeconds(1, 0.01f);
    ASSERT_EQ(ps->particleCount(), 1);
    const Particle& p = ps->particles()[0];
    // After 1 s the speed is 5 - 9.81 = -4.81 and the height 5 - 4.905 = 0.095. The tolerance
    // leaves room for the error of integrating in 0.01 s steps.
    EXPECT_NEAR(p.velocity.y, 5 - 9.81f, 0.1f) << "straight up, slowed by gravity";
    EXPECT_NEAR(p.position.y, 5 - 9.81f / 2, 0.1f);
    // 1 s of a 2 s lifetime, so alpha fading from 1 to 0 is at one half.
    EXPECT_NEAR(p.normalizedAge(), 0.5f, 0.01f);
    EXPECT_NEAR(ps->colorOverLifetime.color.Evaluate(p.normalizedAge()).a, 0.5f, 0.01f);
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildren) {
    auto* root = GameObject::Create("Star");
    auto* parent = Burst(root, 3, 5);
    auto* child = Burst(GameObject::Create("Sparkle", root), 4, 5);
    // Passing false leaves children alone. The child was stopped by Burst, so it stays empty until
    // the plain Play below, which reaches it even though the parent is already playing.
    parent->Play(false);
    Engine::StepFrames(1);
    EXPECT_EQ(child->particleCount(), 0);
    parent->Play();
    Engine::StepFrames(1);
    EXPECT_EQ(child->particleCount(), 4);
    parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(child->isStopped());
    EXPECT_TRUE(parent->isStopped());
}

// Counts the callbacks it receives and, during a trigger callback, asks the system on its own
// object which particles have just entered.
struct Listener : Component, ParticleSystemListener {
    int triggers = 0, stops = 0, entered = 0;
    void OnParticleTrigger() override {
        ++triggers;
        std::vector<Particle> list;
        entered += GetComponent<ParticleSystem>()->GetTriggerParticles(ParticleSystemTriggerEventType::Enter, list);
    }
    void OnParticleSystemStopped() override { ++stops; }
};

TEST_F(ParticleSystemTest, TriggerReportsParticlesEnteringAColliderOnce) {
    auto* target = GameObject::Create("CoinBar");
    target->transform()->localPosition = Vec3{0, 2, 0};
    auto* box = target->AddComponent<BoxCollider2D>();
    // The box is centred at y 2 with height 1, so it spans 1.5 to 2.5. Particles at 2 units/s are
    // at 1.0 after 0.5 s, at 1.8 after 0.9 s and at 2.4, still inside, after 1.2 s.
    box->size = Vec2{4, 1};
    box->isTrigger = true;

    auto* go = GameObject::Create("Coins");
    auto* ps = Burst(go, 5, 3, 2);  // up at 2 units/s: inside the box from about 0.7 s
    ps->trigger.enabled = true;
    ps->trigger.AddCollider(box);
    ps->main.stopAction = ParticleSystemStopAction::Callback;
    auto* l = go->AddComponent<Listener>();
    ps->Play();
    Engine::StepSeconds(0.5f, 0.02f);
    EXPECT_EQ(l->triggers, 0);
    Engine::StepSeconds(0.4f, 0.02f);
    EXPECT_EQ(l->triggers, 1) << "all five enter in the same step";
    EXPECT_EQ(l->entered, 5);
    Engine::StepSeconds(0.3f, 0.02f);
    EXPECT_EQ(l->triggers, 1) << "staying inside is not entering again";
    EXPECT_EQ(l->stops, 0);
    Engine::StepSeconds(2.0f, 0.02f);
    // By 3.2 s the 3 s lifetime has run out, so the system ends and reports it once.
    EXPECT_EQ(l->stops, 1);
}

TEST_F(ParticleSystemTest, KillOnEnterAndDestroyStopAction) {
    auto* target = GameObject::Create("Slot");
    target->transform()->localPosition = Vec3{0, 1, 0};
    auto* circle = target->AddComponent<CircleCollider2D>();
    circle->radius = 0.3f;
    auto* go = GameObject::Create("Flyer");
    // A Ref turns false when its object is destroyed; the raw pointer would dangle.
    Ref<GameObject> handle = go;
    auto* ps = Burst(go, 2, 5, 2);
    ps->trigger.enabled = true;
    ps->trigger.AddCollider(circle);
    // The circle's lower edge is at y 0.7, reached after 0.35 s. With a lifetime of 5 s, only the
    // kill can empty the system by 0.5 s.
    ps->trigger.enter = ParticleSystemOverlapAction::Kill;
    ps->main.duration = 0.2f;
    ps->main.stopAction = ParticleSystemStopAction::Destroy;
    ps->Play();
    Engine::StepSeconds(0.5f, 0.02f);
    EXPECT_FALSE(handle) << "killed on arrival, then the empty system destroyed its object";
}

TEST_F(ParticleSystemTest, DeactivatingClearsQuietlyAndActivatingReplays) {
    auto* go = GameObject::Create("Ring");
    auto* ps = Burst(go, 6, 5);
    ps->main.playOnAwake = true;
    ps->main.stopAction = ParticleSystemStopAction::Callback;
    auto* l = go->AddComponent<Listener>();
    ps->Play();
    Engine::StepFrames(2);
    // Switching the object off drops its particles without counting as a finished run, so the stop
    // callback stays silent despite the Callback action.
    go->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(l->stops, 0);
    go->SetActive(true);
    Engine::StepFrames(1);
    // Six again because playback restarts from time 0, where the burst is due.
    EXPECT_EQ(ps->particleCount(), 6);
}

}  // namespace
