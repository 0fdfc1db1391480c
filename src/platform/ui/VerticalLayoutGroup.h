// Children one under another, top to bottom (list screens).
#pragma once

#include "platform/ui/LayoutGroup.h"

class VerticalLayoutGroup : public LayoutGroup {
protected:
    int runAxis() const override { return 1; }
};
