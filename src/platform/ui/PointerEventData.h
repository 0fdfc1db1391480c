// One pointer gesture as the UI sees it, and the interfaces a component implements to hear it.
// Events go to the first object, from the element hit upwards, that has a handler of that kind.
// Positions are screen pixels as the pointer reports them: origin top-left, y down.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class GameObject;

struct PointerEventData {
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;  // since the last event of this gesture
    int button = 0;  // 0 primary, 1 secondary
    Ref<GameObject> pointerPress;     // what receives up and click
    Ref<GameObject> rawPointerPress;  // the element first hit
    Ref<GameObject> pointerDrag;
    bool dragging = false;
    bool eligibleForClick = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
// Press and release on the same element without a drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
// Keyboard focus (text fields): selected by a press on it, deselected by a press elsewhere.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
};
