// Children side by side, left to right.
#pragma once

#include "platform/ui/LayoutGroup.h"

class HorizontalLayoutGroup : public LayoutGroup {
protected:
    int runAxis() const override { return 0; }
};
