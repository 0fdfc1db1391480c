/*
 * Carries game objects and their components through waking, starting, disabling and deletion.
 * ApplyHierarchyChange settles the active flags of a subtree first and sends callbacks afterwards;
 * a component's first wake enters it in the three update lists, and OnEnable leads to a Start that
 * waits for RunStarts. Destruction has two stages: marking sets flags and unbinds ids at once,
 * while ProcessDestroys later sends the callbacks, purges the lists and frees the memory.
 * Callbacks can re-enter this code, so each sent flag is set before its callback runs.
 */
#include "platform/core/World.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Time.h"
#include "platform/core/Tween.h"

World& World::Get() {
    static World w;
    return w;
}

// With deferFromSerial at 40, an object with serial 39 still gets its callbacks during a build,
// while 40 and up are held back.
bool World::Deferred(const GameObject* go) const { return deferring && go->serial_ >= deferFromSerial; }

void World::QueueStart(Component* c) {
    if (c->started_ || c->queuedForStart_) return;
    c->queuedForStart_ = true;
    startQueue.push_back(c);
}

void World::WakeComponent(Component* c) {
    GameObject* go = c->gameObject_;
    if (c->destroyed_ || !go->activeInHierarchy_) return;
    if (!c->awoken_) {
        // Set before Awake runs, so a nested wake can not enter the component in the update lists
        // twice.
        c->awoken_ = true;
        updaters.push_back(c);
        fixedUpdaters.push_back(c);
        lateUpdaters.push_back(c);
        c->Awake();
    }
    // Awake may have destroyed or deactivated this very object, so the state is read again before
    // OnEnable.
    if (c->destroyed_ || go->destroyed_ || !go->activeInHierarchy_) return;
    if (c->enabled_ && !c->enableSent_) {
        c->enableSent_ = true;
        c->OnEnable();
        QueueStart(c);
    }
}

void World::WakeObject(GameObject* go) {
    // Index loop: callbacks may add components to this object.
    for (size_t i = 0; i < go->components_.size(); ++i) {
        if (go->destroyed_ || !go->activeInHierarchy_) return;
        WakeComponent(go->components_[i]);
    }
}

void World::DisableObject(GameObject* go) {
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i];
        // Pairs each OnDisable with an earlier OnEnable. enabled_ stays untouched, so the next
        // wake sends OnEnable again.
        if (c->enableSent_) {
            c->enableSent_ = false;
            c->OnDisable();
        }
    }
}

void World::ApplyHierarchyChange(GameObject* top) {
    std::vector<GameObject*> on, off;
    // Preorder walk: parents change before their children.
    std::vector<GameObject*> stack{top};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        bool parentActive = go->parent_ ? go->parent_->activeInHierarchy_ : true;
        bool now = !go->template_ && go->activeSelf_ && parentActive && !go->destroyed_;
        // The walk goes below top even when top's own flag is unchanged, because its children may
        // still hold outdated flags.
        if (now != go->activeInHierarchy_) {
            go->activeInHierarchy_ = now;
            (now ? on : off).push_back(go);
        } else if (go != top) {
            continue;  // nothing changes below an unchanged child
        }
        // Pushed in reverse so the stack yields list order: children A, B, C go in as C, B, A and
        // A comes out first.
        for (auto it = go->children_.rbegin(); it != go->children_.rend(); ++it) stack.push_back(*it);
    }
    if (on.empty() && off.empty()) return;
    // Taken before the first callback, since a callback may destroy an object that is waiting to
    // wake; the loop below checks each one again.
    std::vector<Ref<GameObject>> onRefs(on.begin(), on.end());
    for (GameObject* go : off)
        if (!Deferred(go)) DisableObject(go);
    if (!off.empty()) RoutineScheduler::StopOrphans();
    for (auto& ref : onRefs) {
        GameObject* go = ref.get();
        if (go && go->activeInHierarchy_ && !Deferred(go)) WakeObject(go);
    }
}

// Marks the whole subtree but frees nothing. activeInHierarchy_ is left alone here, because
// SendDisable later reads it to decide who gets OnDisable.
void World::MarkDestroyed(GameObject* go) {
    go->destroyed_ = true;
    ObjectTable::Unbind(go->objectId());
    for (Component* c : go->components_) MarkComponentDestroyed(c);
    for (GameObject* child : go->children_) MarkDestroyed(child);
}

void World::MarkComponentDestroyed(Component* c) {
    c->destroyed_ = true;
    ObjectTable::Unbind(c->objectId());
    listsNeedPurge = true;
}

void World::Keep(GameObject* root) { root->kept_ = true; }

void World::DueDelayedDestroys() {
    if (delayedDestroys.empty()) return;
    int64_t now = Time::timeTicks();
    // Moved out so that Destroy can lead to new entries while this loop runs. At tick 100, entries
    // due at 90 and 100 are handled and one due at 130 goes back.
    auto due = std::move(delayedDestroys);
    delayedDestroys.clear();
    for (const DelayedDestroy& d : due) {
        if (d.dueTick > now) {
            delayedDestroys.push_back(d);
            continue;
        }
        if (Object* o = ObjectTable::Resolve(d.id)) Destroy(o);
    }
}

void World::RunStarts() {
    if (startQueue.empty()) return;
    // A Start queued while this batch runs lands in the emptied startQueue and waits for the next
    // call.
    auto queue = std::move(startQueue);
    startQueue.clear();
    for (Component* c : queue) {
        c->queuedForStart_ = false;
        if (c->destroyed_ || c->started_) continue;
        if (!c->enabled_ || !c->gameObject_->activeInHierarchy_) continue;  // queued again when enabled
        c->started_ = true;
        c->Start();
    }
}

void World::DetachFromParent(GameObject* go) {
    if (go->parent_) go->parent_->TouchStructure();
    auto& list = go->parent_ ? go->parent_->children_ : (go->template_ ? templateRoots : roots);
    // From the back: the objects that come and go (effects, pieces) are the recent ones.
    auto it = std::find(list.rbegin(), list.rend(), go);
    // base() of a reverse iterator lies one past its element, hence the extra step: in [a, b, c]
    // with b found, it.base() is c and next(it).base() is b.
    if (it != list.rend()) list.erase(std::next(it).base());
    go->parent_ = nullptr;
}

void World::PurgeLists() {
    auto dead = [](Component* c) { return c->destroyed_; };
    std::erase_if(updaters, dead);
    std::erase_if(fixedUpdaters, dead);
    std::erase_if(lateUpdaters, dead);
    std::erase_if(startQueue, dead);
    listsNeedPurge = false;
}

// Frees children before their parent and sends no callbacks. It does not unlink go from the list
// that holds it, so the caller must do that.
void World::DeleteTree(GameObject* go) {
    for (GameObject* child : go->children_) DeleteTree(child);
    go->children_.clear();
    for (Component* c : go->components_) delete c;
    go->components_.clear();
    delete go;
}

namespace {
void SendDisable(GameObject* go) {
    if (go->activeInHierarchy()) World::Get().DisableObject(go);
    for (size_t i = 0; i < go->children().size(); ++i) SendDisable(go->children()[i]);
}
}  // namespace

void World::SendDestroy(Component* c) {
    // An object that never woke gets no OnDestroy.
    if (c->awoken_ && !c->destroySent_) {
        c->destroySent_ = true;
        c->OnDestroy();
    }
}

void World::SendDestroyTree(GameObject* go) {
    for (size_t i = 0; i < go->components_.size(); ++i) SendDestroy(go->components_[i]);
    for (size_t i = 0; i < go->children_.size(); ++i) SendDestroyTree(go->children_[i]);
}

// Destroys requested by callbacks form the next round's batch; whatever is left after round 64
// stays queued for the next call.
void World::ProcessDestroys() {
    // Callbacks may destroy more; a bounded number of rounds keeps a destroy loop from hanging.
    for (int round = 0; round < 64 && !pendingDestroy.empty(); ++round) {
        auto batch = std::move(pendingDestroy);
        pendingDestroy.clear();
        std::vector<GameObject*> objects;
        std::vector<Component*> components;
        for (Object* o : batch) {
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                // Children of a destroyed parent go with the parent.
                if (go->parent_ && go->parent_->destroyed_) continue;
                // The same object may be queued twice, and a second entry would delete it twice.
                if (std::find(objects.begin(), objects.end(), go) == objects.end()) objects.push_back(go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                // DeleteTree frees this component together with its object, so it must not be
                // deleted on its own as well.
                if (c->gameObject_->destroyed_) continue;
                if (std::find(components.begin(), components.end(), c) == components.end()) components.push_back(c);
            }
        }
        // Disable, then destroy callbacks, as such engines do.
        for (Component* c : components) {
            if (c->enableSent_) {
                c->enableSent_ = false;
                c->OnDisable();
            }
        }
        for (GameObject* go : objects) SendDisable(go);
        for (Component* c : components) SendDestroy(c);
        for (GameObject* go : objects) SendDestroyTree(go);

        // Their routines and tweens die without callbacks.
        RoutineScheduler::StopOrphans();
        // Must come before the deletes: the purge reads destroyed_ through the raw pointers in the
        // lists.
        PurgeLists();
        for (Component* c : components) {
            auto& list = c->gameObject_->components_;
            list.erase(std::remove(list.begin(), list.end(), c), list.end());
            delete c;
        }
        for (GameObject* go : objects) {
            DetachFromParent(go);
            DeleteTree(go);
        }
    }
    Tween::RemoveDead();
}

void World::Clear() {
    RoutineScheduler::Clear();
    for (GameObject* r : std::vector<GameObject*>(roots)) DeleteTree(r);
    for (GameObject* r : std::vector<GameObject*>(templateRoots)) DeleteTree(r);
    roots.clear();
    templateRoots.clear();
    updaters.clear();
    fixedUpdaters.clear();
    lateUpdaters.clear();
    startQueue.clear();
    pendingDestroy.clear();
    delayedDestroys.clear();
    // nextSerial is not reset, so numbering continues across a clear.
    deferred.clear();
    deferring = false;
    buildingTemplate = 0;
    listsNeedPurge = false;
}
