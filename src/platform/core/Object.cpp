/*
 * Hands out ids from a slot table and ties each object to one for its lifetime. Constructors
 * reserve and bind a slot; the destructor releases it, which raises the generation so old ids stop
 * resolving, and chains it into a free list for reuse.
 */
#include "platform/core/Object.h"

#include <algorithm>

namespace ObjectTable {

namespace {
// Zero means an empty list, which works because slot 0 is never released.
uint32_t freeHead = 0;
}

ObjectId CloneMap::Find(ObjectId original) const {
    auto it = std::lower_bound(pairs.begin(), pairs.end(), original.index,
                               [](const auto& p, uint32_t idx) { return p.first.index < idx; });
    // The search compares indices alone, so the full id is checked to reject a stale generation.
    if (it != pairs.end() && it->first == original) return it->second;
    return original;
}

ObjectId Reserve() {
    if (slots.empty()) slots.push_back({});  // slot 0 stays empty
    uint32_t index;
    if (freeHead != 0) {
        index = freeHead;
        freeHead = slots[index].nextFree;
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[index].ptr = nullptr;
    slots[index].nextFree = 0;
    return {index, slots[index].gen};
}

void Bind(ObjectId id, Object* o) {
    if (id.index < slots.size() && slots[id.index].gen == id.gen) slots[id.index].ptr = o;
}

void Unbind(ObjectId id) {
    if (id.index < slots.size() && slots[id.index].gen == id.gen) slots[id.index].ptr = nullptr;
}

void Release(ObjectId id) {
    if (id.index == 0 || id.index >= slots.size() || slots[id.index].gen != id.gen) return;
    Slot& s = slots[id.index];
    s.ptr = nullptr;
    // Skipping 0 on wraparound keeps a default ObjectId from matching a live slot.
    if (++s.gen == 0) s.gen = 1;
    s.nextFree = freeHead;
    freeHead = id.index;
}

}  // namespace ObjectTable

Object::Object() : id_(ObjectTable::Reserve()) { ObjectTable::Bind(id_, this); }

Object::Object(const Object& other) {
    ObjectId mapped = ObjectTable::Remap(other.id_);
    // An unchanged id means no copy slot was reserved, so take a new one.
    if (mapped == other.id_) mapped = ObjectTable::Reserve();
    id_ = mapped;
    ObjectTable::Bind(id_, this);
}

Object::Object(ReservedId reserved) : id_(reserved.id) { ObjectTable::Bind(id_, this); }

Object::~Object() { ObjectTable::Release(id_); }
