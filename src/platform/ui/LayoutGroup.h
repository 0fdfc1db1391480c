// Lays out the active children of a list in a row or a column: padding, spacing and where the
// run sits when it is shorter than the rectangle. Children keep their own size unless the group
// controls it (their preferred size, or the full width across the run when expanding).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Text.h"

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
public:
    RectOffset padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    // Places the children; the canvas calls it during its layout.
    void Arrange();
    float preferredWidth() const { return Preferred(0); }
    float preferredHeight() const { return Preferred(1); }

    // The preferred size of any layout child: a group's, else a graphic's, else its rectangle.
    static float PreferredSize(RectTransform* child, int axis);

protected:
    // 0: children run left to right; 1: top to bottom.
    virtual int runAxis() const = 0;

private:
    float Preferred(int axis) const;
    float ChildSize(RectTransform* child, int axis, float inner) const;
};
