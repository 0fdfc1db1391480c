// Shadow copies on all four diagonals: a cheap outline for text over busy art.
#pragma once

#include "platform/ui/Shadow.h"

class Outline : public Shadow {
public:
    int CopyCount() const override { return 4; }
    Vec2 CopyOffset(int i) const override {
        float x = effectDistance.x, y = effectDistance.y;
        switch (i) {
            case 0: return Vec2{x, y};
            case 1: return Vec2{x, -y};
            case 2: return Vec2{-x, y};
            default: return Vec2{-x, -y};
        }
    }
};
