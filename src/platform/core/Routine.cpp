/*
 * Runs coroutines step by step for the components that own them. Start takes over a frame, gives
 * it a record and runs it to its first wait; the awaitables file that record in a wait list
 * through Wait or WaitFor, and the Resume functions later continue it from there. Nested routines
 * form a chain of records linked by parent and child. Kill marks a whole chain, and Reap frees it
 * once depth is 0, so a stopped frame is not destroyed while its code is on the stack.
 */
#include "platform/core/Routine.h"

#include <exception>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Time.h"
#include "platform/sys/Log.h"

// ---- the coroutine type and the awaitables -------------------------------------------------

void Routine::promise_type::unhandled_exception() {
    // A failing routine ends; the frame goes on.
    try {
        // Rethrows the exception in flight so the handlers below can sort it by type. When this
        // function returns, the coroutine goes to its final suspend and counts as done, so a
        // routine awaiting it carries on as if it had ended normally.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine failed: ") + e.what());
    } catch (...) {
        Log::Error("Routine failed");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    // The handle is null after Release or a move, so a frame handed to the scheduler is not
    // destroyed here.
    if (handle_) handle_.destroy();
}

// False lets the outer routine go straight on, as when the inner one ended without waiting.
// handle_ is not released, so this Routine still destroys the inner frame.
bool Routine::await_suspend(Handle outer) { return RoutineScheduler::StartNested(outer.promise().task, handle_); }

bool RoutineHandle::running() const { return RoutineScheduler::IsRunning(*this); }

void RoutineHandle::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    RoutineHandle other = *this;
    RoutineScheduler::WaitFor(h.promise().task, [other] { return !other.running(); });
}

using RoutineScheduler::WaitKind;

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    // The wake time is fixed at the await: at tick 500000, a wait of 0.1 s is due from tick
    // 600000. timeTicks() stays on the frame clock inside a fixed step, where time() does not.
    RoutineScheduler::Wait(h.promise().task, WaitKind::Seconds, Time::timeTicks() + Time::ToTicks(seconds));
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    RoutineScheduler::Wait(h.promise().task, WaitKind::Realtime, Time::unscaledTimeTicks() + Time::ToTicks(seconds));
}
void NextFrame::await_suspend(Routine::Handle h) const { RoutineScheduler::Wait(h.promise().task, WaitKind::NextFrame); }
void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
    RoutineScheduler::Wait(h.promise().task, WaitKind::EndOfFrame);
}
void WaitForFixedUpdate::await_suspend(Routine::Handle h) const {
    RoutineScheduler::Wait(h.promise().task, WaitKind::FixedStep);
}
void WaitUntil::await_suspend(Routine::Handle h) const { RoutineScheduler::WaitFor(h.promise().task, predicate); }

// ---- the scheduler --------------------------------------------------------------------------

namespace RoutineScheduler {

namespace {

struct Task {
    Routine::Handle handle;
    const Component* owner = nullptr;
    ObjectId ownerId;
    uint32_t gen = 1;
    int32_t parent = -1;
    int32_t child = -1;
    bool inUse = false;
    bool killed = false;
    bool owns = false;  // top level: the task owns the frame; nested frames belong to their outer frame
    WaitKind wait = WaitKind::None;
    int64_t stamp = 0;
    int64_t wakeTick = 0;
    std::function<bool()> until;
};

// Names one use of a slot: {3, 1} no longer matches once slot 3 has been freed and its gen is 2.
struct TaskRef {
    int32_t index;
    uint32_t gen;
};

std::vector<Task> tasks;
std::vector<int32_t> freeList;
// Killing or freeing a routine leaves its entries here; ResumeList drops those that no longer
// match.
std::vector<TaskRef> seconds, realtime, nextFrame, endOfFrame, fixedStep, until, awaited;
std::vector<int32_t> toReap;
int depth = 0;  // > 0 while some routine's code is on the stack
int running = 0;

int32_t NewTask(const Component* owner, Routine::Handle h, bool owns, int32_t parent) {
    int32_t index;
    if (!freeList.empty()) {
        index = freeList.back();
        freeList.pop_back();
    } else {
        index = static_cast<int32_t>(tasks.size());
        tasks.emplace_back();
    }
    Task& t = tasks[index];
    t.handle = h;
    t.owner = owner;
    t.ownerId = owner->objectId();
    t.parent = parent;
    t.child = -1;
    t.inUse = true;
    t.killed = false;
    t.owns = owns;
    t.wait = WaitKind::None;
    t.until = nullptr;
    // The awaitables find their record through this index, so it must be set before the frame
    // first runs.
    h.promise().task = index;
    ++running;
    return index;
}

void FreeTask(int32_t index) {
    Task& t = tasks[index];
    if (!t.inUse) return;
    if (t.owns && t.handle) t.handle.destroy();
    t.handle = nullptr;
    t.until = nullptr;
    t.inUse = false;
    // Makes the refs and handles to this use stale. Zero is skipped on wraparound, because a
    // default RoutineHandle carries gen 0.
    if (++t.gen == 0) t.gen = 1;
    freeList.push_back(index);
    --running;
}

int32_t TopOf(int32_t index) {
    while (tasks[index].parent >= 0) index = tasks[index].parent;
    return index;
}

// Frees a killed chain: the top frame's destruction frees the nested frames it holds.
void FreeChain(int32_t top) {
    std::vector<int32_t> chain;
    for (int32_t i = top; i >= 0; i = tasks[i].child) chain.push_back(i);
    // The top frame is destroyed last, after the records are released, so destructors that call
    // the scheduler find none of the chain still in use.
    Routine::Handle h = tasks[top].owns ? tasks[top].handle : nullptr;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        tasks[*it].owns = false;
        FreeTask(*it);
    }
    if (h) h.destroy();
}

void Reap() {
    while (!toReap.empty()) {
        // Destructors in the freed frames may kill further routines, so the list is moved out
        // first and the loop runs until no new entries appear.
        auto list = std::move(toReap);
        toReap.clear();
        for (int32_t top : list)
            if (tasks[top].inUse && tasks[top].killed) FreeChain(top);
    }
}

void Kill(int32_t index) {
    int32_t top = TopOf(index);
    if (tasks[top].killed) return;
    for (int32_t i = top; i >= 0; i = tasks[i].child) tasks[i].killed = true;
    toReap.push_back(top);
    // Inside a running routine the chain is only marked; the Start or Resume that brings depth
    // back to 0 frees it.
    if (depth == 0) Reap();
}

bool Valid(TaskRef r) { return r.index >= 0 && r.index < static_cast<int32_t>(tasks.size()) && tasks[r.index].gen == r.gen && tasks[r.index].inUse; }

// After a frame ran: a finished routine hands control back to the one awaiting it.
void AfterRun(int32_t index, uint32_t gen) {
    if (!Valid({index, gen})) return;
    Task& t = tasks[index];
    if (t.killed || !t.handle.done()) return;
    int32_t parent = t.parent;
    if (parent >= 0) {
        // Unlinked before the slot is released, so a later kill of the parent does not walk into
        // whatever uses the slot next.
        tasks[parent].child = -1;
        if (tasks[parent].wait == WaitKind::Child) awaited.push_back({parent, tasks[parent].gen});
    }
    FreeTask(index);
}

void Resume(TaskRef r) {
    if (!Valid(r)) return;
    Task& t = tasks[r.index];
    if (t.killed) return;
    if (ObjectTable::Resolve(t.ownerId) == nullptr) {  // the owner was destroyed this frame
        Kill(r.index);
        return;
    }
    t.wait = WaitKind::None;
    // The handle is copied out, since the resumed code may start routines and so move the records
    // that t refers to.
    Routine::Handle h = t.handle;
    ++depth;
    h.resume();
    --depth;
    AfterRun(r.index, r.gen);
    if (depth == 0) Reap();
}

template <class Due>
void ResumeList(std::vector<TaskRef>& list, WaitKind kind, Due due) {
    if (list.empty()) return;
    // The list is moved out so that waits begun by the resumed routines go into an empty one and
    // are left for a later pass.
    auto pending = std::move(list);
    list.clear();
    std::vector<TaskRef> keep;
    for (TaskRef r : pending) {
        if (!Valid(r) || tasks[r.index].killed || tasks[r.index].wait != kind) continue;
        if (due(tasks[r.index]))
            Resume(r);
        else
            keep.push_back(r);
    }
    // Waits not yet due go before the new ones, which keeps the order of awaiting: keep {A, C} and
    // list {D} give {A, C, D}.
    keep.insert(keep.end(), list.begin(), list.end());
    list.swap(keep);
}

}  // namespace

RoutineHandle Start(Component* owner, Routine routine) {
    // Release passes the frame to the record; otherwise the parameter's destructor would destroy
    // it. The routine must hold a frame and owner must not be null, as NewTask uses both.
    Routine::Handle h = routine.Release();
    int32_t index = NewTask(owner, h, true, -1);
    // Read before the run: a routine that ends at once frees its slot and raises gen, and the
    // returned handle then reports that it is not running.
    uint32_t gen = tasks[index].gen;
    ++depth;
    h.resume();
    --depth;
    AfterRun(index, gen);
    if (depth == 0) Reap();
    return {index, gen};
}

bool StartNested(int32_t outer, Routine::Handle inner) {
    if (outer < 0 || !tasks[outer].inUse) return false;
    int32_t index = NewTask(tasks[outer].owner, inner, false, outer);
    tasks[index].ownerId = tasks[outer].ownerId;
    uint32_t gen = tasks[index].gen;
    // Linked before the inner routine runs, so that a Kill from inside it reaches the whole chain.
    tasks[outer].child = index;
    tasks[outer].wait = WaitKind::Child;
    ++depth;
    inner.resume();
    --depth;
    if (!Valid({index, gen})) return true;
    if (tasks[index].killed) return true;  // stopped from inside; reaped once the stack unwinds
    if (inner.done()) {
        tasks[outer].child = -1;
        tasks[outer].wait = WaitKind::None;
        FreeTask(index);
        return false;
    }
    return true;
}

void Stop(RoutineHandle handle, const Component* owner) {
    TaskRef r{handle.index, handle.gen};
    // Nested records are refused; stopping the top routine takes them along. A null owner skips
    // the owner check.
    if (!Valid(r) || tasks[r.index].parent >= 0) return;
    if (owner && tasks[r.index].owner != owner) return;
    Kill(r.index);
}

void StopAll(const Component* owner) {
    for (int32_t i = 0; i < static_cast<int32_t>(tasks.size()); ++i)
        if (tasks[i].inUse && tasks[i].parent < 0 && tasks[i].owner == owner && !tasks[i].killed) Kill(i);
}

bool IsRunning(RoutineHandle handle) {
    TaskRef r{handle.index, handle.gen};
    return Valid(r) && !tasks[r.index].killed && ObjectTable::Resolve(tasks[r.index].ownerId) != nullptr;
}

void Wait(int32_t task, WaitKind kind, int64_t wakeTick) {
    if (task < 0 || !tasks[task].inUse || tasks[task].killed) return;
    Task& t = tasks[task];
    t.wait = kind;
    t.wakeTick = wakeTick;
    TaskRef r{task, t.gen};
    switch (kind) {
        // The stamp keeps a wait from ending in the frame it began: a zero-second wait filed in
        // frame 10 first passes stamp < frame in frame 11.
        case WaitKind::Seconds: t.stamp = Time::frameCount(); seconds.push_back(r); break;
        case WaitKind::Realtime: t.stamp = Time::frameCount(); realtime.push_back(r); break;
        case WaitKind::NextFrame: t.stamp = Time::frameCount(); nextFrame.push_back(r); break;
        case WaitKind::EndOfFrame: endOfFrame.push_back(r); break;
        case WaitKind::FixedStep: t.stamp = Time::fixedStepCount(); fixedStep.push_back(r); break;
        default: break;
    }
}

void WaitFor(int32_t task, std::function<bool()> predicate) {
    if (task < 0 || !tasks[task].inUse || tasks[task].killed) return;
    tasks[task].wait = WaitKind::Until;
    tasks[task].until = std::move(predicate);
    until.push_back({task, tasks[task].gen});
}

void ResumeFixedStep() {
    int64_t step = Time::fixedStepCount();
    ResumeList(fixedStep, WaitKind::FixedStep, [step](const Task& t) { return t.stamp < step; });
}

void ResumeNextFrame() {
    int64_t frame = Time::frameCount();
    ResumeList(nextFrame, WaitKind::NextFrame, [frame](const Task& t) { return t.stamp < frame; });
}

void ResumeSeconds() {
    int64_t frame = Time::frameCount();
    int64_t now = Time::timeTicks(), real = Time::unscaledTimeTicks();
    // Due routines resume in the order they were awaited, not by wake time.
    ResumeList(seconds, WaitKind::Seconds, [&](const Task& t) { return t.stamp < frame && t.wakeTick <= now; });
    ResumeList(realtime, WaitKind::Realtime, [&](const Task& t) { return t.stamp < frame && t.wakeTick <= real; });
}

void ResumeUntil() {
    // No stamp is checked, so a wait filed earlier in a frame can be polled in that same frame. An
    // empty predicate counts as true.
    ResumeList(until, WaitKind::Until, [](const Task& t) { return !t.until || t.until(); });
}

// If c is nested in b and b in a, the end of c lets the first pass resume b; if b ends too, the
// second resumes a. After 1000 passes the rest stays queued for the next call.
void ResumeAwaited() {
    // An outer routine resumed here may finish and hand on to its own outer one in the same pass.
    for (int guard = 0; guard < 1000 && !awaited.empty(); ++guard)
        ResumeList(awaited, WaitKind::Child, [](const Task&) { return true; });
}

void ResumeEndOfFrame() {
    ResumeList(endOfFrame, WaitKind::EndOfFrame, [](const Task&) { return true; });
}

void StopOrphans() {
    for (int32_t i = 0; i < static_cast<int32_t>(tasks.size()); ++i) {
        Task& t = tasks[i];
        if (!t.inUse || t.parent >= 0 || t.killed) continue;
        Object* o = ObjectTable::Resolve(t.ownerId);
        const auto* owner = static_cast<const Component*>(o);
        if (!owner || !owner->gameObject()->activeInHierarchy()) Kill(i);
    }
}

// Must not be called from inside a routine, as frames are destroyed at once whatever depth says.
// Slots and gens start over, so earlier handles mean nothing afterwards.
void Clear() {
    for (int32_t i = 0; i < static_cast<int32_t>(tasks.size()); ++i)
        if (tasks[i].inUse && tasks[i].parent < 0) {
            for (int32_t j = i; j >= 0; j = tasks[j].child) tasks[j].killed = true;
            FreeChain(i);
        }
    tasks.clear();
    freeList.clear();
    for (auto* l : {&seconds, &realtime, &nextFrame, &endOfFrame, &fixedStep, &until, &awaited}) l->clear();
    toReap.clear();
    depth = 0;
    running = 0;
}

// Counts records: a routine awaiting a nested one counts as two, and killed chains count until
// they are freed.
int RunningCount() { return running; }

}  // namespace RoutineScheduler
