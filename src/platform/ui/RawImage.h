// A texture on a canvas without a sprite (downloaded pictures, avatars).
#pragma once

#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

#include <memory>

class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;

    float preferredWidth() const override { return texture ? static_cast<float>(texture->width()) : 0; }
    float preferredHeight() const override { return texture ? static_cast<float>(texture->height()) : 0; }
    void Draw(const UIDrawContext& ctx) override;
};
