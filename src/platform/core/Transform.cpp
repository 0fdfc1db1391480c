/*
 * Computes world placement by walking from an object up through its parents, with nothing cached,
 * so each call reads the current local fields. The plane goes through 2D matrices, while z is
 * carried apart as an offset and a scale. The setters turn world values into local ones, and the
 * hierarchy calls pass on to the owning GameObject.
 */
#include "platform/core/Transform.h"

#include <cmath>

#include "platform/core/GameObject.h"

namespace {
Affine2D LocalMatrix(const Transform& t) {
    return Affine2D::TRS(t.localPosition.xy(), t.localEulerAngles.z, t.localScale.xy());
}
}  // namespace

Affine2D Transform::LocalToWorld() const {
    Affine2D m = LocalMatrix(*this);
    // Parents multiply from the left, so a point goes through the object's own matrix first and
    // the root's last.
    for (const GameObject* p = owner_->parent(); p; p = p->parent()) m = LocalMatrix(p->transform_) * m;
    return m;
}

Vec3 Transform::position() const {
    // localPosition is already in the parent's space, so the walk starts at the parent and the
    // object's own rotation and scale play no part.
    Vec3 p = localPosition;
    for (const GameObject* a = owner_->parent(); a; a = a->parent()) {
        const Transform& t = a->transform_;
        Affine2D m = LocalMatrix(t);
        Vec2 xy = m.Apply(p.xy());
        // With a parent at z 10 and z scale 3, a local z of 2 gives 10 + 3 * 2 = 16.
        p = {xy.x, xy.y, t.localPosition.z + t.localScale.z * p.z};
    }
    return p;
}

void Transform::SetPosition(Vec3 world) {
    GameObject* parentObject = owner_->parent();
    if (!parentObject) {
        localPosition = world;
        return;
    }
    localPosition = parentObject->transform()->InverseTransformPoint(world);
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 p = local;
    for (const GameObject* a = owner_; a; a = a->parent()) {
        const Transform& t = a->transform_;
        Vec2 xy = LocalMatrix(t).Apply(p.xy());
        p = {xy.x, xy.y, t.localPosition.z + t.localScale.z * p.z};
    }
    return p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Affine2D inv = LocalToWorld().Inverse();
    Vec2 xy = inv.Apply(world.xy());
    // z: undo the chain of z offsets and scales from the root down.
    float zOffset = 0, zScale = 1;
    for (const GameObject* a = owner_; a; a = a->parent()) {
        const Transform& t = a->transform_;
        // Offset 2 and scale 3 under a parent with z 10 and scale 2 give offset 10 + 2 * 2 = 14
        // and scale 6, so world z 20 maps back to (20 - 14) / 6 = 1.
        zOffset = t.localPosition.z + t.localScale.z * zOffset;
        zScale *= t.localScale.z;
    }
    // A z scale of about zero cannot be undone, so z becomes 0.
    float z = std::fabs(zScale) > 1e-12f ? (world.z - zOffset) / zScale : 0.f;
    return {xy.x, xy.y, z};
}

Vec3 Transform::eulerAngles() const {
    Vec3 e = localEulerAngles;
    // Angles are added and not wrapped: 270 under a parent at 180 reads 450.
    for (const GameObject* a = owner_->parent(); a; a = a->parent()) e += a->transform_.localEulerAngles;
    return e;
}

void Transform::SetEulerAngles(Vec3 world) {
    Vec3 parentAngles;
    for (const GameObject* a = owner_->parent(); a; a = a->parent()) parentAngles += a->transform_.localEulerAngles;
    localEulerAngles = world - parentAngles;
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale;
    // Scales multiply axis by axis, and rotation is left out.
    for (const GameObject* a = owner_->parent(); a; a = a->parent()) s = Vec3::Scale(s, a->transform_.localScale);
    return s;
}

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? p->transform() : nullptr;
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    owner_->SetParent(p ? p->gameObject() : nullptr, worldPositionStays);
}

Transform* Transform::root() const { return owner_->root()->transform(); }

int Transform::childCount() const { return owner_->childCount(); }

Transform* Transform::GetChild(int index) const {
    GameObject* c = owner_->GetChild(index);
    return c ? c->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* c = owner_->FindChild(path);
    return c ? c->transform() : nullptr;
}

int Transform::GetSiblingIndex() const { return owner_->GetSiblingIndex(); }
void Transform::SetSiblingIndex(int index) { owner_->SetSiblingIndex(index); }
void Transform::SetAsFirstSibling() { owner_->SetSiblingIndex(0); }
void Transform::SetAsLastSibling() { owner_->SetSiblingIndex(1 << 30); }
bool Transform::IsChildOf(const Transform* ancestor) const {
    return ancestor && owner_->IsChildOf(ancestor->gameObject());
}
