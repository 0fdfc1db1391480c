/*
 * Simulates and draws a 2D particle system on the CPU. Update passes the frame time to Step, which
 * spends the start delay, emits over the current cycle, moves and ages the particles, tests
 * trigger colliders and then checks whether the system has finished. Play, Stop and Pause set the
 * state that Step acts on, for the object's children too when asked. CollectDraws reads the
 * particles left after the step and adds one quad for each visible one to the render pass.
 */
#include "platform/particles/ParticleSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/CircleCollider2D.h"
#include "platform/render/SortingLayer.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kGravity = 9.81f;

float Draw(const MinMaxValue& v) {
    if (v.min == v.max) return v.min;
    return Random::Cosmetic().Range(std::min(v.min, v.max), std::max(v.min, v.max));
}

// A soft white dot for systems without a sprite.
const std::shared_ptr<Texture>& DefaultDot() {
    // Built on first use and kept for the whole run, so the raw pointer CollectDraws puts into
    // draw commands stays valid.
    static std::shared_ptr<Texture> dot = [] {
        const int n = 32;
        auto t = std::make_shared<Texture>(n, n, Color(0, 0, 0, 0));
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                float d = std::sqrt(dx * dx + dy * dy);
                float a = std::clamp(1.0f - d, 0.0f, 1.0f);
                // Smoothstep softens the linear falloff: alpha nears 1 at the centre, is 0.5
                // halfway out and 0 from the rim into the corners.
                t->SetPixel(x, y, Color(1, 1, 1, a * a * (3 - 2 * a)));
            }
        t->Changed();
        t->name = "ParticleDot";
        return t;
    }();
    return dot;
}

// A particle of that radius touches the collider. Circles are exact; other shapes count the
// point inside, or the particle overlapping their bounding box.
bool Touches(const Collider2D& c, Vec2 p, float radius) {
    if (!c.queryable()) return false;
    if (auto* circle = dynamic_cast<const CircleCollider2D*>(&c)) {
        float r = circle->worldRadius() + radius;
        return (p - circle->worldCenter()).sqrMagnitude() <= r * r;
    }
    if (c.OverlapPoint(p)) return true;
    if (radius <= 0) return false;
    Rect b = c.bounds();
    // Distance to the box along each axis, 0 within its extent. With x from 0 to 2, p.x = 2.3
    // gives dx = 0.3, so a radius of 0.5 touches while dy is at most 0.4.
    float dx = std::max({b.x - p.x, 0.0f, p.x - b.xMax()});
    float dy = std::max({b.y - p.y, 0.0f, p.y - b.yMax()});
    return dx * dx + dy * dy <= radius * radius;
}

}  // namespace

void ParticleSystem::TriggerModule::SetCollider(int index, Collider2D* c) {
    if (index < 0) return;
    if (index >= static_cast<int>(colliders.size())) colliders.resize(index + 1);
    colliders[index] = c;
}

// Each activation replays, so a pooled effect shown again starts from the beginning.
void ParticleSystem::OnEnable() {
    if (main.playOnAwake) {
        particles_.clear();
        state_ = State::Stopped;
        Play(false);
    }
}

// Hidden particles vanish with their object, quietly: no stop action on the way out.
void ParticleSystem::OnDisable() {
    particles_.clear();
    state_ = State::Stopped;
    emitting_ = false;
    stoppedReported_ = true;
}

void ParticleSystem::Update() { Step(Time::deltaTime()); }

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren || !gameObject()) return {this};
    // Children that are inactive still take the command, so they play when shown.
    return gameObject()->GetComponentsInChildren<ParticleSystem>(true);
}

// A paused system just resumes with its clock, delay and particles untouched. One already emitting
// is left alone. One that is stopped, or playing out its last particles, starts a new cycle while
// particles still alive stay.
void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) {
        if (ps->state_ == State::Paused) {
            ps->state_ = State::Playing;
            continue;
        }
        if (ps->state_ == State::Playing && ps->emitting_) continue;
        ps->state_ = State::Playing;
        ps->emitting_ = true;
        ps->stoppedReported_ = false;
        ps->cycleTime_ = 0;
        ps->delayLeft_ = ps->main.startDelay;
        ps->emitRemainder_ = 0;
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* ps : Family(withChildren)) {
        if (ps->state_ == State::Stopped && ps->particles_.empty()) continue;
        ps->state_ = State::Stopped;
        ps->emitting_ = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps->particles_.clear();
        // With particles left this reports nothing; Step goes on moving them and reports when the
        // last one dies. After a clearing stop the stop action runs at once.
        ps->CheckStopped();
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren))
        if (ps->state_ == State::Playing) ps->state_ = State::Paused;
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) ps->particles_.clear();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    auto alive = [](const ParticleSystem* ps) { return ps->state_ != State::Stopped || !ps->particles_.empty(); };
    if (!withChildren || !gameObject()) return alive(this);
    for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
        if (alive(ps)) return true;
    return false;
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    for (ParticleSystem* ps : Family(withChildren)) {
        if (restart) {
            ps->particles_.clear();
            // Play resumes a paused system and ignores one still emitting, so the state must be
            // Stopped for a full restart.
            ps->state_ = State::Stopped;
            ps->Play(false);
        }
        // Fixed sub-steps keep a fast-forward the same as playing it frame by frame at 50 fps.
        const float stepSize = 0.02f;
        float left = t;
        // t = 0.05 runs steps of 0.02, 0.02 and 0.01. The small threshold keeps rounding residue
        // from adding a further step.
        while (left > 1e-6f) {
            float dt = std::min(stepSize, left);
            ps->Step(dt);
            left -= dt;
        }
    }
}

// Local particles are stored relative to the emitter and follow it when drawn; world particles
// take its position once, at birth, and then move free of it.
Vec3 ParticleSystem::EmitterPosition() const {
    if (main.simulationSpace == ParticleSystemSimulationSpace::Local || !gameObject()) return Vec3{};
    return gameObject()->transform()->position();
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(particles_.size()) >= main.maxParticles) return;
    RandomStream& rng = Random::Cosmetic();
    Particle p;
    Vec2 offset{}, dir{0, 1};
    if (shape.enabled) {
        switch (shape.shapeType) {
            case ParticleSystemShapeType::Cone: {
                float a = rng.Range(-shape.angle, shape.angle) * Mathf::Deg2Rad;
                dir = Vec2{-std::sin(a), std::cos(a)};
                offset = Vec2{rng.Range(-shape.radius, shape.radius), 0};
                break;
            }
            case ParticleSystemShapeType::Circle: {
                float a = rng.Range(0.0f, shape.arc) * Mathf::Deg2Rad;
                dir = Vec2{std::cos(a), std::sin(a)};
                // The square root spreads points evenly over the area: a draw of 0.25 lands at
                // half the radius, and the disc inside that holds a quarter of the area.
                offset = dir * (shape.radius * std::sqrt(rng.value()));
                break;
            }
            case ParticleSystemShapeType::Box:
                offset = Vec2{rng.Range(-0.5f, 0.5f) * shape.boxSize.x, rng.Range(-0.5f, 0.5f) * shape.boxSize.y};
                break;
        }
    }
    Vec3 origin = EmitterPosition();
    p.position = Vec3{origin.x + offset.x, origin.y + offset.y, origin.z};
    float speed = Draw(main.startSpeed);
    p.velocity = Vec3{dir.x * speed, dir.y * speed, 0};
    p.startLifetime = p.remainingLifetime = std::max(0.0f, Draw(main.startLifetime));
    p.startSize = Draw(main.startSize);
    p.rotation = Draw(main.startRotation);
    p.startColor = main.randomStartColor ? Color::Lerp(main.startColor, main.startColorMax, rng.value()) : main.startColor;
    particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

// Emission over [from, to) of the current cycle.
void ParticleSystem::Emission(float from, float to) {
    if (!emission.enabled || to <= from) return;
    // The fraction of a particle is carried over between steps. At 10 per second, steps of 0.016
    // add 0.16 each, so the seventh reaches 1.12, emits one and keeps 0.12.
    emitRemainder_ += emission.rateOverTime * (to - from);
    int n = static_cast<int>(emitRemainder_);
    emitRemainder_ -= n;
    Emit(n);
    for (const Burst& b : emission.bursts) {
        int cycles = b.cycleCount > 0 ? b.cycleCount : 1 << 20;
        float interval = std::max(0.001f, b.repeatInterval);
        for (int k = 0; k < cycles; ++k) {
            // With b.time 0.5 and interval 0.2, the range [0.6, 0.8) skips 0.5, fires at 0.7 and
            // stops at 0.9. As the range excludes its end, a burst on the border of two steps
            // fires once.
            float t = b.time + k * interval;
            if (t >= to || t >= main.duration) break;
            if (t >= from) Emit(b.count);
        }
    }
}

void ParticleSystem::Step(float deltaTime) {
    if (state_ == State::Paused) return;
    float dt = deltaTime * main.simulationSpeed;
    if (dt < 0) dt = 0;
    if (state_ == State::Playing && emitting_) {
        float left = dt;
        // The delay eats into the step first and only the rest emits: with 0.05 to wait and steps
        // of 0.02, the third step emits over 0.01.
        if (delayLeft_ > 0) {
            float used = std::min(delayLeft_, left);
            delayLeft_ -= used;
            left -= used;
        }
        // A long frame may cross the end of one cycle (or several short ones).
        for (int guard = 0; left > 0 && guard < 1000; ++guard) {
            // With a duration of 1, a clock at 0.95 and 0.1 left, a looping system emits over
            // [0.95, 1) and then over [0, 0.05). The guard ends the loop after 1000 passes.
            float end = std::min(cycleTime_ + left, main.duration);
            Emission(cycleTime_, end);
            left -= end - cycleTime_;
            cycleTime_ = end;
            if (cycleTime_ >= main.duration) {
                if (main.loop && main.duration > 0) {
                    cycleTime_ = 0;
                } else {
                    emitting_ = false;
                    break;
                }
            }
        }
    }
    // Runs in the stopped state too, so particles already out live to their end. New ones age by
    // the whole dt at once.
    Move(dt);
    if (trigger.enabled) Triggers();
    // Must follow Move and Triggers, since either can remove the last particle; the stop is then
    // reported in this same step.
    if (state_ == State::Playing && !emitting_ && particles_.empty()) state_ = State::Stopped;
    CheckStopped();
}

void ParticleSystem::Move(float dt) {
    float g = main.gravityModifier * kGravity;
    for (Particle& p : particles_) {
        p.remainingLifetime -= dt;
        p.velocity.y -= g * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
}

void ParticleSystem::Triggers() {
    // Cleared before the early return, so results of an earlier step do not linger.
    entered_.clear();
    exited_.clear();
    inside_.clear();
    // insideMask has one bit for each collider, so those past the first 32 are not tested.
    const int n = std::min<int>(32, static_cast<int>(trigger.colliders.size()));
    if (n == 0 || !gameObject()) return;
    bool local = main.simulationSpace == ParticleSystemSimulationSpace::Local;
    Affine2D toWorld = local ? gameObject()->transform()->LocalToWorld() : Affine2D{};
    // Square root of the area scale, a single factor for uneven scaling: 2 by 8 gives 4.
    float scale = local ? std::sqrt(std::fabs(toWorld.Determinant())) : 1.0f;
    bool kill = false;
    for (Particle& p : particles_) {
        Vec2 world = toWorld.Apply(p.position.xy());
        float radius = 0.5f * p.startSize * scale * trigger.radiusScale;
        std::uint32_t now = 0;
        for (int i = 0; i < n; ++i) {
            Collider2D* c = trigger.colliders[i].get();
            if (c && Touches(*c, world, radius)) now |= 1u << i;
        }
        // Bits set now but not before are entries, the reverse exits. Going from collider 0
        // straight to collider 1 turns mask 01 into 10 and counts as both.
        bool entered = (now & ~p.insideMask) != 0;
        bool exited = (p.insideMask & ~now) != 0;
        p.insideMask = now;
        auto act = [&](ParticleSystemOverlapAction a, std::vector<Particle>& list) {
            if (a == ParticleSystemOverlapAction::Callback) list.push_back(p);
            if (a == ParticleSystemOverlapAction::Kill) {
                // Only marked here; erasing inside the loop over particles_ would invalidate it.
                p.remainingLifetime = 0;
                kill = true;
            }
        };
        if (entered) act(trigger.enter, entered_);
        if (exited) act(trigger.exit, exited_);
        // A particle that has just entered one collider is not also reported as inside, even if it
        // was in another already.
        if (now != 0 && !entered) act(trigger.inside, inside_);
    }
    if (kill) std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
    if (entered_.empty() && exited_.empty() && inside_.empty()) return;
    // Listeners may destroy this object; the engine keeps it valid until the end of the frame.
    for (Component* c : std::vector<Component*>(gameObject()->components()))
        if (auto* l = dynamic_cast<ParticleSystemListener*>(c); l && c->enabled()) l->OnParticleTrigger();
}

// Hands out copies from the latest trigger test, replacing what out held; changing them leaves the
// live particles as they are.
int ParticleSystem::GetTriggerParticles(ParticleSystemTriggerEventType type, std::vector<Particle>& out) const {
    const std::vector<Particle>& src = type == ParticleSystemTriggerEventType::Enter  ? entered_
                                       : type == ParticleSystemTriggerEventType::Exit ? exited_
                                                                                      : inside_;
    out = src;
    return static_cast<int>(out.size());
}

void ParticleSystem::CheckStopped() {
    if (stoppedReported_ || state_ != State::Stopped || !particles_.empty()) return;
    // Set before the action, because disabling the object runs OnDisable and a listener may call
    // back into this system. Play clears it for the next run.
    stoppedReported_ = true;
    if (!gameObject()) return;
    switch (main.stopAction) {
        case ParticleSystemStopAction::None: break;
        case ParticleSystemStopAction::Disable: gameObject()->SetActive(false); break;
        case ParticleSystemStopAction::Destroy: ::Destroy(gameObject()); break;
        case ParticleSystemStopAction::Callback:
            for (Component* c : std::vector<Component*>(gameObject()->components()))
                if (auto* l = dynamic_cast<ParticleSystemListener*>(c); l && c->enabled()) l->OnParticleSystemStopped();
            break;
    }
}

void ParticleSystem::CollectDraws(RenderPass& pass) {
    if (particles_.empty() || !renderer.enabled || !gameObject() || !gameObject()->activeInHierarchy() ||
        !enabled())
        return;
    // Under a screen-overlay canvas the world is the screen: draw in the overlay pass only.
    Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
    bool overlay = canvas && !canvas->effectiveCamera();
    // A null pass.camera marks the overlay pass, so a system draws in passes of its own kind only.
    if (overlay != (pass.camera == nullptr)) return;
    if (!overlay && pass.Culls(gameObject()->layer)) return;

    const Texture* tex = renderer.sprite && renderer.sprite->texture ? renderer.sprite->texture.get() : DefaultDot().get();
    RectInt source = renderer.sprite ? renderer.sprite->rect : RectInt{};
    bool local = main.simulationSpace == ParticleSystemSimulationSpace::Local;
    Affine2D toWorld = local ? gameObject()->transform()->LocalToWorld() : Affine2D{};
    Affine2D toScreen = (overlay ? canvas->worldToScreen() : pass.worldToScreen) * toWorld;
    float pixelsPerUnit = std::sqrt(std::fabs(toScreen.Determinant()));
    float z = local ? gameObject()->transform()->position().z : 0;
    SortKey key;
    key.layer = SortingLayer::Index(renderer.sortingLayerName);
    key.order = renderer.sortingOrder;
    key.sequence = renderSequence();
    for (const Particle& p : particles_) {
        float t = p.normalizedAge();
        float size = p.startSize * (sizeOverLifetime.enabled ? sizeOverLifetime.size.Evaluate(t) : 1.0f);
        Color c = p.startColor;
        if (colorOverLifetime.enabled) {
            Color k = colorOverLifetime.color.Evaluate(t);
            c = Color(c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a);
        }
        float px = size * pixelsPerUnit;
        if (px <= 0.25f || c.a <= 0) continue;
        Vec2 center = toScreen.Apply(p.position.xy());
        DrawCommand cmd;
        cmd.texture = tex;
        cmd.color = c;
        cmd.source = source;
        // Quad space and screen both run down; a positive world angle turns anticlockwise on
        // screen as it does in the world.
        cmd.transform = Affine2D::TRS(center, -p.rotation, Vec2{px, px}) * Affine2D{1, 0, 0, 1, -0.5f, -0.5f};
        key.depth = (local ? z + p.position.z : p.position.z) - pass.cameraZ;
        pass.Add(key, cmd);
    }
}
