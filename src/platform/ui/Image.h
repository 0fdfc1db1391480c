// A picture on a canvas: a sprite (or plain colour without one) stretched over the rectangle,
// nine-sliced, or filled part-way (bars, timers) horizontally, vertically or radially.
#pragma once

#include "platform/render/DrawCommand.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

#include <memory>

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    bool preserveAspect = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left
    bool fillClockwise = true;

    float fillAmount() const { return fillAmount_; }
    // Kept within 0..1.
    void SetFillAmount(float value);

    // Sizes the rectangle to the sprite's pixels in canvas units.
    void SetNativeSize();

    float preferredWidth() const override;
    float preferredHeight() const override;
    void Draw(const UIDrawContext& ctx) override;

    // Canvas units per sprite pixel.
    float pixelsPerUnitScale() const;

private:
    Rect DrawRect(const Rect& r) const;
    float fillAmount_ = 1;
};
