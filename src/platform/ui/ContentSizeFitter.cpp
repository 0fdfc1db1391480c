/*
 * Resizes the object's own rectangle to the preferred size LayoutGroup reports, on each axis whose
 * mode asks for it.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

// An unconstrained axis keeps its size; without a RectTransform the call does nothing.
void ContentSizeFitter::Fit() {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    // Width first: a wrapped text's height depends on it.
    if (horizontalFit == FitMode::PreferredSize)
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, LayoutGroup::PreferredSize(rt, 0));
    if (verticalFit == FitMode::PreferredSize)
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, LayoutGroup::PreferredSize(rt, 1));
}
