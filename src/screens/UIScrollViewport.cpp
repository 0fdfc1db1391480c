/*
 * Gives the object's rect a fixed size at start, if it has one.
 */
#include "screens/UIScrollViewport.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

void UIScrollViewport::Start() {
    if (auto* rect = GetComponent<RectTransform>()) rect->sizeDelta = Vec2{720, 1280};
}
