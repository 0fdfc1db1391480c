/*
 * Keeps delayed calls in one unsorted list and fires those that are due. Add turns delays into
 * absolute ticks, and RunDue repeatedly picks the earliest eligible entry, so calls may add or
 * cancel others while it runs. Owners are held by id and resolved just before firing, so a
 * destroyed owner's calls are dropped.
 */
#include "platform/core/InvokeScheduler.h"

#include <algorithm>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Time.h"

namespace InvokeScheduler {

namespace {
struct Entry {
    ObjectId owner;
    std::string name;
    std::function<void()> fn;
    int64_t dueTick;
    int64_t rateTicks;  // < 0: once
    int64_t frame;      // scheduled in this frame
    uint64_t order;
    bool cancelled;
};
std::vector<Entry> entries;
uint64_t nextOrder = 1;
bool running = false;

// A null name matches every name; cancelled entries never match, so IsInvoking is false right
// after Cancel.
bool Matches(const Entry& e, const Component* owner, const std::string_view* name) {
    return !e.cancelled && e.owner == owner->objectId() && (!name || e.name == *name);
}
}  // namespace

void Add(Component* owner, std::string name, std::function<void()> fn, float delay, float rate) {
    if (!owner || !fn) return;
    int64_t now = Time::timeTicks();
    // A negative delay counts as zero, and a rate of zero or less makes a one-shot call.
    entries.push_back({owner->objectId(), std::move(name), std::move(fn), now + Time::ToTicks(std::max(0.f, delay)),
                       rate > 0 ? Time::ToTicks(rate) : -1, Time::frameCount(), nextOrder++, false});
}

void Cancel(const Component* owner, const std::string_view* name) {
    for (Entry& e : entries)
        if (Matches(e, owner, name)) e.cancelled = true;
    // Inside RunDue entries are just marked; its final sweep erases them.
    if (!running) std::erase_if(entries, [](const Entry& e) { return e.cancelled; });
}

bool IsInvoking(const Component* owner, const std::string_view* name) {
    for (const Entry& e : entries)
        if (Matches(e, owner, name)) return true;
    return false;
}

void RunDue() {
    if (entries.empty()) return;
    int64_t now = Time::timeTicks();
    int64_t frame = Time::frameCount();
    running = true;
    // Fire in time order; calls scheduled by a call wait for a later frame.
    for (;;) {
        size_t best = entries.size();
        for (size_t i = 0; i < entries.size(); ++i) {
            const Entry& e = entries[i];
            if (e.cancelled || e.dueTick > now || e.frame >= frame) continue;
            // Equal due ticks fire in the order they were added.
            if (best == entries.size() || e.dueTick < entries[best].dueTick ||
                (e.dueTick == entries[best].dueTick && e.order < entries[best].order))
                best = i;
        }
        if (best == entries.size()) break;
        Entry& e = entries[best];
        Object* o = ObjectTable::Resolve(e.owner);
        if (!o) {
            e.cancelled = true;
            continue;
        }
        std::function<void()> fn = e.fn;  // the call may cancel itself or add calls
        if (e.rateTicks > 0) {
            // Stepping from the due tick, not from now, avoids drift. With due 100, rate 10 and
            // now 125, this fires once, becomes due at 110 and catches up one call per frame.
            e.dueTick += e.rateTicks;
            if (e.dueTick <= now) e.frame = frame;  // at most one repeat per frame
        } else {
            e.cancelled = true;
        }
        // The call may grow the list and move its entries, so the reference e must not be used
        // after this.
        fn();
    }
    running = false;
    std::erase_if(entries, [](const Entry& e) { return e.cancelled || !ObjectTable::Resolve(e.owner); });
}

void Clear() { entries.clear(); }

}  // namespace InvokeScheduler
