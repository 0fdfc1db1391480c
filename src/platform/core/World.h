// The engine's object bookkeeping, shared by the core's sources only (not for game code): roots,
// the per-frame component lists, the start queue and the destroy queue.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Object.h"

class GameObject;
class Component;

struct World {
    std::vector<GameObject*> roots;          // scene roots (kept ones too), in creation order
    std::vector<GameObject*> templateRoots;  // template trees: never in Find, never awake
    std::vector<Component*> updaters, fixedUpdaters, lateUpdaters;
    std::vector<Component*> startQueue;
    std::vector<Object*> pendingDestroy;
    struct DelayedDestroy {
        ObjectId id;
        int64_t dueTick;
    };
    std::vector<DelayedDestroy> delayedDestroys;

    // While a scene builds, objects made by it wake only after the builder returns.
    bool deferring = false;
    uint64_t deferFromSerial = 0;
    std::vector<GameObject*> deferred;
    int buildingTemplate = 0;
    uint64_t nextSerial = 1;
    bool listsNeedPurge = false;

    static World& Get();

    bool Deferred(const GameObject* go) const;
    void WakeComponent(Component* c);
    void WakeObject(GameObject* go);
    void DisableObject(GameObject* go);
    void QueueStart(Component* c);
    // Recomputes activeInHierarchy below go (go included) and sends the callbacks of the change.
    void ApplyHierarchyChange(GameObject* go);
    void MarkDestroyed(GameObject* go);
    void MarkComponentDestroyed(Component* c);
    void Keep(GameObject* root);
    void ProcessDestroys();
    void SendDestroy(Component* c);
    void SendDestroyTree(GameObject* go);
    void DueDelayedDestroys();
    void RunStarts();
    void DeleteTree(GameObject* go);
    void DetachFromParent(GameObject* go);
    void PurgeLists();
    void Clear();  // deletes everything without callbacks
};
