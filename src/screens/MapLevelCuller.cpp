/*
 * Compares each button's height with a window taken from the scroll offset and toggles only those
 * whose state differs.
 */
#include "screens/MapLevelCuller.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

void MapLevelCuller::LateUpdate() { Apply(); }

void MapLevelCuller::Apply() {
    if (!content || !levels) return;
    // With the content at y = -1000, the window runs from 600 to 2680.
    const float bottom = -content->anchoredPosition().y - margin;
    const float top = bottom + viewHeight + 2 * margin;
    int count = 0;
    const auto& kids = levels->children();
    for (size_t i = 1; i < kids.size(); ++i) {
        GameObject* button = kids[i];
        float y = button->transform()->localPosition.y;
        bool show = y >= bottom && y <= top;
        if (button->activeSelf() != show) button->SetActive(show);
        count += show;
    }
    activeCount_ = count;
}
