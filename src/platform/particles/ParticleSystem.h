// A small CPU particle system: emission over time and in bursts, lifetime, start speed, size and
// colour, colour and size over life, gravity, and a trigger module that tells components of its
// object when particles enter one of its colliders. Cosmetic randomness only, so effects never
// change how a level plays.
#pragma once

#include "platform/anim/AnimationCurve.h"
#include "platform/core/Collider2D.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/particles/Gradient.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/Sprite.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A constant, or a value drawn between two constants for each particle.
struct MinMaxValue {
    float min = 0, max = 0;
    constexpr MinMaxValue() = default;
    constexpr MinMaxValue(float v) : min(v), max(v) {}
    constexpr MinMaxValue(float lo, float hi) : min(lo), max(hi) {}
};

enum class ParticleSystemStopAction { None, Disable, Destroy, Callback };
enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };
enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemShapeType { Circle, Cone, Box };
enum class ParticleSystemOverlapAction { Ignore, Kill, Callback };
enum class ParticleSystemTriggerEventType { Enter, Exit, Inside };

struct Particle {
    Vec3 position;  // in the simulation space
    Vec3 velocity;
    float startLifetime = 1;
    float remainingLifetime = 1;
    float startSize = 1;
    float rotation = 0;  // degrees
    Color startColor = Color(1, 1, 1, 1);
    std::uint32_t insideMask = 0;  // which trigger colliders held it last step

    float age() const { return startLifetime - remainingLifetime; }
    float normalizedAge() const { return startLifetime > 0 ? age() / startLifetime : 1; }
};

// Mixed into a component on the same object as a particle system to hear from it.
class ParticleSystemListener {
public:
    virtual ~ParticleSystemListener() = default;
    // Particles entered, left or sat inside a trigger collider during this step.
    virtual void OnParticleTrigger() {}
    // The system stopped (stop action Callback).
    virtual void OnParticleSystemStopped() {}
};

class ParticleSystem : public Component, public Renderable {
public:
    struct Burst {
        float time = 0;
        int count = 10;
        int cycleCount = 1;  // 0 = every interval for the rest of the cycle
        float repeatInterval = 0.01f;
    };

    struct MainModule {
        float duration = 5;
        bool loop = true;
        float startDelay = 0;
        MinMaxValue startLifetime = 5;
        MinMaxValue startSpeed = 5;
        MinMaxValue startSize = 1;
        MinMaxValue startRotation = 0;
        Color startColor = Color(1, 1, 1, 1);
        Color startColorMax = Color(1, 1, 1, 1);
        bool randomStartColor = false;  // between startColor and startColorMax
        float gravityModifier = 0;      // world units per second squared, downward
        float simulationSpeed = 1;
        int maxParticles = 1000;
        bool playOnAwake = true;
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
    };

    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10;
        std::vector<Burst> bursts;
    };

    struct ShapeModule {
        bool enabled = true;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float angle = 25;  // cone: spread either side of up, degrees
        float radius = 1;
        float arc = 360;  // circle: degrees from +x, counter-clockwise
        Vec2 boxSize{1, 1};
    };

    struct ColorOverLifetimeModule {
        bool enabled = false;
        Gradient color;
    };

    struct SizeOverLifetimeModule {
        bool enabled = false;
        AnimationCurve size = AnimationCurve::Linear(0, 1, 1, 1);
    };

    struct TriggerModule {
        bool enabled = false;
        std::vector<Ref<Collider2D>> colliders;
        ParticleSystemOverlapAction enter = ParticleSystemOverlapAction::Callback;
        ParticleSystemOverlapAction exit = ParticleSystemOverlapAction::Ignore;
        ParticleSystemOverlapAction inside = ParticleSystemOverlapAction::Ignore;
        float radiusScale = 1;  // part of a particle's size that counts for touching

        void AddCollider(Collider2D* c) { colliders.emplace_back(c); }
        void SetCollider(int index, Collider2D* c);
        int colliderCount() const { return static_cast<int>(colliders.size()); }
    };

    struct RendererModule {
        std::shared_ptr<Sprite> sprite;  // none: a soft round dot
        std::string sortingLayerName = "Effect";
        int sortingOrder = 0;
        bool enabled = true;
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    TriggerModule trigger;
    RendererModule renderer;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Spawns count particles now, whether or not the system plays.
    void Emit(int count);
    // Runs the simulation for t seconds at once (fast forward).
    void Simulate(float t, bool withChildren = true, bool restart = true);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    // Stopped and no particle left.
    bool isStopped() const { return state_ == State::Stopped && particles_.empty(); }
    bool isEmitting() const { return state_ == State::Playing && emitting_; }
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    float time() const { return cycleTime_; }

    // The particles of the last trigger event of that type (after OnParticleTrigger).
    int GetTriggerParticles(ParticleSystemTriggerEventType type, std::vector<Particle>& out) const;

    // One step of the simulation; the engine calls it every frame through Update.
    void Step(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void CollectDraws(RenderPass& pass) override;

private:
    enum class State { Stopped, Playing, Paused };

    std::vector<ParticleSystem*> Family(bool withChildren);
    void EmitOne();
    void Emission(float from, float to);
    void Move(float dt);
    void Triggers();
    void CheckStopped();
    Vec3 EmitterPosition() const;

    std::vector<Particle> particles_;
    std::vector<Particle> entered_, exited_, inside_;
    State state_ = State::Stopped;
    bool emitting_ = false;
    bool stoppedReported_ = true;
    float cycleTime_ = 0;   // seconds into the current cycle
    float delayLeft_ = 0;
    float emitRemainder_ = 0;
};
