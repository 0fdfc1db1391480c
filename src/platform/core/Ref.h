// Checked handle to a game object or component. Reads as empty from the moment its target is
// destroyed and never dangles, so statics like `static Ref<LevelLoader> instance;` are safe.
// Handles copied while a tree is being instantiated are remapped into the copy.
#pragma once

#include <cstddef>
#include <type_traits>

#include "platform/core/Object.h"

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : id_(p ? static_cast<const Object*>(p)->objectId() : ObjectId{}) {}
    Ref(const Ref& o) : id_(ObjectTable::Remap(o.id_)) {}
    template <class U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Ref(const Ref<U>& o) : id_(ObjectTable::Remap(o.id())) {}
    Ref& operator=(const Ref& o) {
        id_ = ObjectTable::Remap(o.id_);
        return *this;
    }
    Ref& operator=(T* p) { return *this = Ref(p); }
    Ref& operator=(std::nullptr_t) {
        id_ = {};
        return *this;
    }

    T* get() const {
        Object* o = ObjectTable::Resolve(id_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return ObjectTable::Resolve(id_) != nullptr; }
    operator T*() const { return get(); }

    // Checked downcast: empty when the target is not a U.
    template <class U>
    Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(get())); }

    ObjectId id() const { return id_; }
    void Reset() { id_ = {}; }

    template <class U>
    bool operator==(const Ref<U>& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    template <class U>
        requires std::is_convertible_v<U*, const Object*>
    bool operator==(U* p) const { return get() == p; }

private:
    ObjectId id_;
};
