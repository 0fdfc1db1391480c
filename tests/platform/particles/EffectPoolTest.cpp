/*
 * Checks that a pool hands out effect objects built from a registered template, takes them back
 * once their particles are gone, and reuses them. The fixture registers one short burst effect;
 * the tests spawn it, step engine time and read the pool's counts. The pool is static state, so it
 * is cleared around each test, or counts would carry over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/EngineFixture.h"
#include "platform/particles/EffectPool.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/sys/Log.h"

namespace {

class EffectPoolTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        EffectPool::Clear();
        Templates::Register("Effects/Burst", [] {
            auto* go = GameObject::Create("Burst");
            auto* ps = go->AddComponent<ParticleSystem>();
            ps->main.loop = false;
            ps->main.duration = 0.1f;
            // Eight particles are born at time 0 and live 0.3 s, longer than the 0.1 s cycle, so
            // stepping 0.5 s outlasts both.
            ps->main.startLifetime = 0.3f;
            ps->emission.rateOverTime = 0;
            ps->emission.bursts = {{0, 8}};
            return go;
        });
    }
    void TearDown() override {
        // Cleared while the engine is still up, in the reverse order of SetUp.
        EffectPool::Clear();
        EngineFixture::TearDown();
    }
};

TEST_F(EffectPoolTest, SpawnedEffectReturnsWhenDoneAndIsReused) {
    GameObject* a = EffectPool::Spawn("Effects/Burst", Vec3{1, 2, 0});
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(a->transform()->position(), (Vec3{1, 2, 0}));
    Engine::StepFrames(1);
    EXPECT_EQ(a->GetComponent<ParticleSystem>()->particleCount(), 8);
    Engine::StepSeconds(0.5f);
    EXPECT_FALSE(a->activeSelf()) << "back in the pool once its particles are gone";
    EXPECT_EQ(EffectPool::pooledCount("Effects/Burst"), 1);

    GameObject* b = EffectPool::Spawn("Effects/Burst", Vec3{-3, 0, 0});
    EXPECT_EQ(b, a) << "the finished copy is handed out again";
    EXPECT_EQ(b->transform()->position(), (Vec3{-3, 0, 0}));
    Engine::StepFrames(1);
    EXPECT_EQ(b->GetComponent<ParticleSystem>()->particleCount(), 8) << "it plays from the start again";
    // Still 1 after two spawns: the second came from the pool.
    EXPECT_EQ(EffectPool::createdCount("Effects/Burst"), 1);
}

TEST_F(EffectPoolTest, BusyCopiesAreNotSharedAndDestroyedOnesAreReplaced) {
    GameObject* a = EffectPool::Spawn("Effects/Burst", Vec3{});
    GameObject* b = EffectPool::Spawn("Effects/Burst", Vec3{});
    EXPECT_NE(a, b);
    Engine::StepSeconds(0.5f);
    EXPECT_EQ(EffectPool::pooledCount("Effects/Burst"), 2);
    Destroy(a);
    Destroy(b);
    Engine::StepFrames(1);
    GameObject* c = EffectPool::Spawn("Effects/Burst", Vec3{});
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->activeSelf());
    // A running total that destruction does not lower: one each for a and b, then one for c, since
    // both pooled copies were gone.
    EXPECT_EQ(EffectPool::createdCount("Effects/Burst"), 3);
}

TEST_F(EffectPoolTest, MissingTemplateLogsOnceAndGivesNothing) {
    Log::SetConsoleEnabled(false);
    std::vector<std::string> lines;
    int sink = Log::AddSink([&](LogLevel, std::string_view m) { lines.emplace_back(m); });
    EXPECT_EQ(EffectPool::Spawn("Effects/Nope", Vec3{}), nullptr);
    EXPECT_EQ(EffectPool::Spawn("Effects/Nope", Vec3{}), nullptr);
    Log::RemoveSink(sink);
    Log::SetConsoleEnabled(true);
    // Two failed spawns give one line, so an effect requested over and over does not flood the
    // log.
    EXPECT_EQ(lines.size(), 1u);
}

}  // namespace
