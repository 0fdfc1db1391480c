// Pointer routing for the UI. Once per frame, before anything asks, the primary pointer's press,
// drag and release go to the top-most element that catches the pointer on a shown canvas: the
// highest canvas first (overlay over camera canvases, then sorting order), and within a canvas
// the element drawn last. The board asks IsPointerOverUI() / IsPressOnUI() and leaves such a
// press alone, so a popup above the board takes the press. Screen pixels here are the pointer's
// and the renderer's: origin top-left, y down.
#pragma once

#include "platform/core/Math.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEventData.h"

#include <vector>

class GameObject;

class EventSystem {
public:
    // Routes this frame's pointer edges once they are sampled (the engine's phase before
    // updates); later calls in the same frame, and calls before the sampling, do nothing.
    static void Process();

    // An element that catches the pointer lies under it now.
    static bool IsPointerOverUI();
    // The gesture under way (pressed this frame, held, or released this frame) began on the UI.
    static bool IsPressOnUI();

    // Elements under a screen point, top-most first.
    static std::vector<Canvas::Hit> RaycastAll(Vec2 screenPoint);
    // Where the pointer is, in screen pixels.
    static Vec2 PointerScreenPosition();

    static GameObject* currentSelectedGameObject();
    static void SetSelectedGameObject(GameObject* go);

    // Pixels the pointer must travel before a press becomes a drag.
    static inline float pixelDragThreshold = 10;
    static inline bool sendEvents = true;

    // Routing runs in the engine's phase before updates once a canvas exists.
    static void EnsureHook();

    // Forgets the gesture and the selection (between tests).
    static void Reset();
};
