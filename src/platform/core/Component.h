// A feature attached to a GameObject. Override the callbacks you need; the engine calls them in the
// order documented in Engine.h. Components are copy-constructible so Instantiate can copy them: a
// copy gets the fields, not the lifecycle state, routines or delayed calls of the original.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class GameObject;
class Transform;
class Collider2D;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    // Runs OnEnable/OnDisable when the change is visible (object active in the hierarchy).
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // Routines. A new routine runs at once up to its first wait. Starting one on an inactive object
    // logs a warning and returns an empty handle, as such engines do.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Delayed calls, in game seconds. The name is what CancelInvoke/IsInvoking match on.
    void Invoke(std::string name, std::function<void()> fn, float delay);
    void Invoke(std::function<void()> fn, float delay) { Invoke(std::string(), std::move(fn), delay); }
    void InvokeRepeating(std::string name, std::function<void()> fn, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view name) const;

    // Callbacks, public so that game code may call them on each other as the text does.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions of the three per-frame calls tell the engine the component has none, so it
    // stops calling them (a component without Update costs nothing per frame); an override should
    // therefore not call the base version.
    virtual void Update() { wantsUpdate_ = false; }
    virtual void FixedUpdate() { wantsFixedUpdate_ = false; }
    virtual void LateUpdate() { wantsLateUpdate_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}
    // Called in the fixed step when a trigger collider starts or stops touching another collider;
    // delivered to every component of both objects.
    virtual void OnTriggerEnter2D(Collider2D* other) {}
    virtual void OnTriggerExit2D(Collider2D* other) {}

private:
    friend class GameObject;
    friend struct World;
    friend struct CloneBuilder;
    friend struct FrameRunner;
    using Cloner = Component* (*)(const Component&);

    GameObject* gameObject_ = nullptr;
    Cloner cloner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool enableSent_ = false;  // OnEnable delivered and OnDisable not yet
    bool wantsUpdate_ = true;
    bool wantsFixedUpdate_ = true;
    bool wantsLateUpdate_ = true;
    bool queuedForStart_ = false;
    bool destroySent_ = false;
};

// Definitions of the templates above live in GameObject.h, which needs Component complete.
#include "platform/core/GameObject.h"
