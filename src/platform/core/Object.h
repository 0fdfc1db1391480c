// Base of everything a Ref<T> can point at (game objects and components). Each object owns a slot
// in one table; a slot is emptied the moment the object is destroyed and reused later with a new
// generation, so handles can tell a live object from a dead or replaced one without dangling.
#pragma once

#include <cstdint>
#include <vector>

struct ObjectId {
    uint32_t index = 0;
    uint32_t gen = 0;
    constexpr bool operator==(const ObjectId&) const = default;
};

class Object;

namespace ObjectTable {
struct Slot {
    Object* ptr = nullptr;
    uint32_t gen = 1;
    uint32_t nextFree = 0;
};
inline std::vector<Slot> slots;  // slot 0 is never handed out

// Active only while a copy of a tree is being made: maps ids of the original tree to ids reserved for
// the copy, so handles copied inside the tree point into the copy.
struct CloneMap {
    std::vector<std::pair<ObjectId, ObjectId>> pairs;  // sorted by original index
    ObjectId Find(ObjectId original) const;
};
inline const CloneMap* activeCloneMap = nullptr;

inline Object* Resolve(ObjectId id) {
    if (id.index >= slots.size()) return nullptr;
    const Slot& s = slots[id.index];
    return s.gen == id.gen ? s.ptr : nullptr;
}
inline ObjectId Remap(ObjectId id) { return activeCloneMap ? activeCloneMap->Find(id) : id; }

ObjectId Reserve();               // a slot with no object yet
void Bind(ObjectId id, Object* o);  // the reserved slot now resolves to o
void Unbind(ObjectId id);          // reads as empty from now on (destroyed, not yet freed)
void Release(ObjectId id);         // slot back to the free list with a new generation
}  // namespace ObjectTable

class Object {
public:
    Object();
    // A copy is a new object; inside a tree copy it takes the id reserved for it.
    Object(const Object& other);
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    ObjectId objectId() const { return id_; }
    // False from the moment Destroy is called on this object (or on an object above it).
    bool alive() const { return ObjectTable::Resolve(id_) == this; }

protected:
    // For the engine's tree copy: the object takes an id reserved beforehand.
    struct ReservedId {
        ObjectId id;
    };
    explicit Object(ReservedId reserved);

private:
    ObjectId id_;
};
