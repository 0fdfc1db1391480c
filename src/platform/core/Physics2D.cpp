/*
 * Keeps a list of all constructed colliders, answers point queries by scanning it, and compares
 * contacts between fixed steps to send trigger callbacks. Collider constructors and the destructor
 * maintain the list, so disabled and template colliders are in it and queryable() filters them at
 * each use. RunTriggers stores contacts as ids, not pointers, so a collider destroyed between
 * steps resolves to null.
 */
#include "platform/core/Physics2D.h"

#include <algorithm>
#include <tuple>

#include "platform/core/BoxCollider2D.h"
#include "platform/core/CircleCollider2D.h"
#include "platform/core/GameObject.h"

namespace {
struct State {
    std::vector<Collider2D*> colliders;
    uint64_t nextSerial = 1;
    std::vector<std::pair<ObjectId, ObjectId>> touching;  // (trigger, other) from the last step
};
State& S() {
    static State s;
    return s;
}

// Serials are unique, so ties in z are always settled and the order does not depend on the sort.
bool Before(const Collider2D* a, const Collider2D* b) {
    float za = a->transform()->position().z, zb = b->transform()->position().z;
    if (za != zb) return za < zb;
    return a->serial() > b->serial();
}

void SendToObject(GameObject* go, Collider2D* other, bool enter) {
    // Iterates over a copy made of checked handles, because a callback may add, remove or destroy
    // components of this object.
    std::vector<Ref<Component>> list(go->components().begin(), go->components().end());
    for (auto& ref : list) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (enter)
            c->OnTriggerEnter2D(other);
        else
            c->OnTriggerExit2D(other);
    }
}
}  // namespace

Collider2D::Collider2D() { Physics2D::Register(this); }
// The copy registers itself and gets its own serial, so it counts as newer than the original.
Collider2D::Collider2D(const Collider2D& other) : Component(other), offset(other.offset), isTrigger(other.isTrigger) {
    Physics2D::Register(this);
}
Collider2D::~Collider2D() { Physics2D::Unregister(this); }

bool Collider2D::queryable() const {
    return alive() && isActiveAndEnabled() && gameObject() && !gameObject()->isTemplate();
}

// Two circles are compared exactly. Any other pairing compares bounding rectangles, so a turned
// box can touch something that is only near its corner.
bool Collider2D::Overlaps(const Collider2D& other) const {
    auto* a = dynamic_cast<const CircleCollider2D*>(this);
    auto* b = dynamic_cast<const CircleCollider2D*>(&other);
    if (a && b) {
        float r = a->worldRadius() + b->worldRadius();
        return (a->worldCenter() - b->worldCenter()).sqrMagnitude() <= r * r;
    }
    return bounds().Overlaps(other.bounds());
}

bool BoxCollider2D::OverlapPoint(Vec2 worldPoint) const {
    // Moving the point into the box's local space handles rotation and scale, leaving a plain
    // half-size test around the offset.
    Vec2 local = transform()->LocalToWorld().Inverse().Apply(worldPoint) - offset;
    return std::fabs(local.x) <= size.x / 2 && std::fabs(local.y) <= size.y / 2;
}

// Encloses the four transformed corners: a 1 by 1 box turned 45 degrees gives a rectangle about
// 1.41 wide and high.
Rect BoxCollider2D::bounds() const {
    Affine2D m = transform()->LocalToWorld();
    Vec2 h = size / 2;
    Vec2 corners[4] = {m.Apply(offset + Vec2{-h.x, -h.y}), m.Apply(offset + Vec2{h.x, -h.y}),
                       m.Apply(offset + Vec2{h.x, h.y}), m.Apply(offset + Vec2{-h.x, h.y})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (Vec2 c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 CircleCollider2D::worldCenter() const { return transform()->LocalToWorld().Apply(offset); }

float CircleCollider2D::worldRadius() const {
    Vec3 s = transform()->lossyScale();
    // A circle stays a circle under uneven scale by taking the larger axis: radius 0.5 with scale
    // (2, -3) gives 1.5.
    return radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

bool CircleCollider2D::OverlapPoint(Vec2 worldPoint) const {
    float r = worldRadius();
    return (worldPoint - worldCenter()).sqrMagnitude() <= r * r;
}

Rect CircleCollider2D::bounds() const {
    Vec2 c = worldCenter();
    float r = worldRadius();
    return {c.x - r, c.y - r, 2 * r, 2 * r};
}

// Picks the same collider that would come first in OverlapPointAll, without building or sorting a
// list.
Collider2D* Physics2D::OverlapPoint(Vec2 worldPoint) {
    Collider2D* best = nullptr;
    for (Collider2D* c : S().colliders) {
        if (!c->queryable() || !c->OverlapPoint(worldPoint)) continue;
        if (!best || Before(c, best)) best = c;
    }
    return best;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 worldPoint) {
    std::vector<Collider2D*> out;
    for (Collider2D* c : S().colliders)
        if (c->queryable() && c->OverlapPoint(worldPoint)) out.push_back(c);
    std::sort(out.begin(), out.end(), Before);
    return out;
}

void Physics2D::Register(Collider2D* c) {
    c->serial_ = S().nextSerial++;
    S().colliders.push_back(c);
}

void Physics2D::Unregister(Collider2D* c) { std::erase(S().colliders, c); }

void Physics2D::RunTriggers() {
    State& s = S();
    std::vector<std::pair<ObjectId, ObjectId>> now;
    for (Collider2D* t : s.colliders) {
        if (!t->isTrigger || !t->queryable()) continue;
        for (Collider2D* o : s.colliders) {
            if (o == t || !o->queryable() || o->gameObject() == t->gameObject()) continue;
            // A pair of triggers is counted once.
            if (o->isTrigger && o->serial() < t->serial()) continue;
            if (t->Overlaps(*o)) now.push_back({t->objectId(), o->objectId()});
        }
    }
    auto less = [](const auto& a, const auto& b) {
        auto key = [](const std::pair<ObjectId, ObjectId>& p) {
            return std::tuple(p.first.index, p.first.gen, p.second.index, p.second.gen);
        };
        return key(a) < key(b);
    };
    // set_difference needs both lists sorted by the same rule; touching is already sorted, as it
    // was last step's now.
    std::sort(now.begin(), now.end(), less);
    std::vector<std::pair<ObjectId, ObjectId>> entered, exited;
    // If A and B touched last step and B and C touch now, C is entered and A is exited. A collider
    // that was disabled drops out of now and so produces an exit.
    std::set_difference(now.begin(), now.end(), s.touching.begin(), s.touching.end(), std::back_inserter(entered), less);
    std::set_difference(s.touching.begin(), s.touching.end(), now.begin(), now.end(), std::back_inserter(exited), less);
    // Stored before any callback runs, so a Reset made by a callback is not overwritten.
    s.touching = std::move(now);
    auto deliver = [](const std::pair<ObjectId, ObjectId>& p, bool enter) {
        auto* a = static_cast<Collider2D*>(ObjectTable::Resolve(p.first));
        auto* b = static_cast<Collider2D*>(ObjectTable::Resolve(p.second));
        if (!a || !b) return;  // a destroyed collider gets no exit
        Ref<Collider2D> ra(a), rb(b);
        SendToObject(a->gameObject(), b, enter);
        // The first round of callbacks may have destroyed either collider, so both are checked
        // again before the other side is told.
        if (ra && rb) SendToObject(rb->gameObject(), ra.get(), enter);
    };
    for (auto& p : exited) deliver(p, false);
    for (auto& p : entered) deliver(p, true);
}

void Physics2D::Reset() {
    // No exits are sent, and pairs still touching at the next RunTriggers count as entered again.
    S().touching.clear();
    // Colliders unregister themselves when their objects are deleted.
}
