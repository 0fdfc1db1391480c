// Placement of a GameObject in its parent, and its place in the hierarchy. Local values are plain
// fields; world values are computed from the parents on demand (the trees are shallow).
// Rotation is Euler degrees; the plane's rotation is z, and world rotation adds the parents' z.
#pragma once

#include <string_view>

#include "platform/core/Math.h"

class GameObject;

class Transform {
public:
    Vec3 localPosition;
    Vec3 localEulerAngles;
    Vec3 localScale{1, 1, 1};

    GameObject* gameObject() const { return owner_; }

    Vec3 position() const;
    void SetPosition(Vec3 world);
    Vec3 eulerAngles() const;
    void SetEulerAngles(Vec3 world);
    Vec3 lossyScale() const;
    // Local-to-world map of the plane; z is separate: world z = worldZOffset + worldZScale * local z.
    Affine2D LocalToWorld() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    void Translate(Vec3 delta) { localPosition += delta; }

    // Hierarchy (same as the GameObject calls, Transform-typed).
    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const;
    Transform* GetChild(int index) const;
    // Child-relative path "a/b/c", inactive children included; nullptr when missing.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;

private:
    friend class GameObject;
    explicit Transform(GameObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* owner_;
};
