// An object in a scene: a name, an active flag, a place in the hierarchy, a Transform and a list
// of components. Objects are made with GameObject::Create or Instantiate and owned by the engine;
// a raw pointer stays valid until the end of the frame in which the object is destroyed, a Ref<>
// across frames.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

class GameObject : public Object {
public:
    // A new, active object: a root of the current scene unless a parent is given. Made while a
    // template builds, it belongs to the template instead.
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);

    std::string name;
    int tag = 0;
    int layer = 0;

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activation wakes components that have not woken yet, then enables them; deactivation
    // disables them and stops the routines of the whole subtree.
    void SetActive(bool value);

    GameObject* parent() const { return parent_; }
    // worldPositionStays: keep the world placement (the local values are recomputed), else keep
    // the local values. nullptr makes the object a root of the active scene.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    GameObject* root() const;
    const std::vector<GameObject*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    bool IsChildOf(const GameObject* ancestor) const;
    // Child-relative path "a/b", inactive children included; nullptr when missing.
    GameObject* FindChild(std::string_view path) const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    const std::vector<Component*>& components() const { return components_; }

    // By name, or by path "Canvas/Panel/Button" (a leading "/" anchors at a root); active objects
    // of the scene only, templates and destroyed objects never.
    static GameObject* Find(std::string_view nameOrPath);
    template <class T> static T* FindObjectOfType(bool includeInactive = false);
    template <class T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    // Changes whenever an object or component is added to, removed from, moved in, activated or
    // deactivated, enabled or disabled anywhere in this object's subtree (or the object itself).
    // Layout caches compare it to know when their tree's shape is still the one they measured.
    std::uint64_t structureStamp() const { return structureStamp_; }
    // Marks the object and its parents as changed in shape.
    void TouchStructure();

    bool isTemplate() const { return template_; }
    // The root is marked to survive scene loads (DontDestroyOnLoad).
    bool isKept() const { return root()->kept_; }
    bool CompareTag(int value) const { return tag == value; }

    ~GameObject() override;

private:
    friend class Transform;
    friend struct World;
    friend struct CloneBuilder;
    explicit GameObject(std::string n);
    GameObject(std::string n, ReservedId id);
    GameObject(const GameObject&) = delete;

    void AttachComponent(Component* c, Component::Cloner cloner);
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    Transform transform_{this};
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<Component*> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    bool template_ = false;
    bool kept_ = false;  // root marked to survive scene loads
    uint64_t serial_ = 0;
    uint64_t structureStamp_ = 0;
};

// Copy of an object with its children and components, named "<name>(Clone)". Handles (Ref) inside
// the copied tree that point into the original tree are remapped to the copy; raw pointers and
// lambdas capturing them are not, so builders wire those after copying. Wake and enable of the copy
// run inside the call. Without a parent the copy is a root at the original's world placement.
GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, Vec3 position, Vec3 eulerAngles, GameObject* parent = nullptr);
// Copies the component's object; returns the copy's matching component.
template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(const T* original, GameObject* parent = nullptr, bool worldPositionStays = false);

// Destroys a GameObject (with its children) or a Component. It reads as empty at once; callbacks
// and removal come at the end of the frame. With a delay, the same happens that many game seconds
// later.
void Destroy(Object* target, float delay = 0);
// The object's root survives scene loads.
void DontDestroyOnLoad(GameObject* target);

// ---- templates -------------------------------------------------------------------------------

namespace CoreDetail {
template <class T>
Component* CloneComponent(const Component& c) {
    return new T(static_cast<const T&>(c));
}
int ComponentIndex(const Component* c);

// dynamic_cast<T*> of a component, looked up by the component's own type after the first time:
// lookups run for every object every frame, and a real cast compares type names as strings.
// Whether a cast succeeds, and by what offset, depends only on the object's most-derived type.
template <class T>
T* ComponentAs(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else {
        struct Entry {
            const std::type_info* type;
            std::ptrdiff_t offset;
            bool ok;
        };
        thread_local std::vector<Entry> seen;
        const std::type_info* type = &typeid(*c);
        for (const Entry& e : seen)
            if (e.type == type) return e.ok ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + e.offset) : nullptr;
        T* t = dynamic_cast<T*>(c);
        seen.push_back(Entry{type, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : 0, t != nullptr});
        return t;
    }
}
}  // namespace CoreDetail

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    T* c = new T(std::forward<Args>(args)...);
    Component::Cloner cloner = nullptr;
    if constexpr (std::is_copy_constructible_v<T>) cloner = &CoreDetail::CloneComponent<T>;
    AttachComponent(c, cloner);
    return c;
}

template <class T>
T* GameObject::GetComponent() const {
    for (Component* c : components_) {
        if (c->destroyed_) continue;
        if (T* t = CoreDetail::ComponentAs<T>(c)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (Component* c : components_) {
        if (c->destroyed_) continue;
        if (T* t = CoreDetail::ComponentAs<T>(c)) out.push_back(t);
    }
    return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (destroyed_ || (!includeInactive && !activeInHierarchy_)) return;
    for (Component* c : components_) {
        if (c->destroyed_) continue;
        if (T* t = CoreDetail::ComponentAs<T>(c)) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (GameObject* child : children_) {
        child->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

namespace CoreDetail {
const std::vector<GameObject*>& SceneRoots();
}

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
    for (GameObject* r : CoreDetail::SceneRoots())
        if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (GameObject* r : CoreDetail::SceneRoots()) r->CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(const T* original, GameObject* parent, bool worldPositionStays) {
    if (!original || !original->gameObject()) return nullptr;
    int index = CoreDetail::ComponentIndex(original);
    GameObject* copy = Instantiate(original->gameObject(), parent, worldPositionStays);
    if (!copy || index < 0 || index >= static_cast<int>(copy->components().size())) return nullptr;
    return dynamic_cast<T*>(copy->components()[index]);
}

// Component's conveniences, defined here where GameObject is complete.
template <class T>
T* Component::GetComponent() const { return gameObject_ ? gameObject_->GetComponent<T>() : nullptr; }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInParent() const { return gameObject_ ? gameObject_->GetComponentInParent<T>() : nullptr; }
