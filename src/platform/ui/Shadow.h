// A text effect: the text drawn again behind itself, offset (Shadow) or all round (Outline).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Shadow : public Component {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{1, -1};  // canvas units
    // Offsets the copies take, in canvas units.
    virtual int CopyCount() const { return 1; }
    virtual Vec2 CopyOffset(int i) const { return effectDistance; }
};
