// Replaces the pixels of textures with pictures from the resources, one a frame, taking a smaller
// variant ("360p/") on low screens. The textures keep their identity, so every sprite that uses one
// shows the new picture.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

class Texture;

struct MyTexture {
    std::string TextAssetPath;               // resource path of PNG or JPEG bytes
    std::shared_ptr<Texture> TextureRef;     // the texture whose pixels are replaced
};

class ResourceManager : public Component {
public:
    static constexpr int kLowScreenHeight = 700;

    std::vector<MyTexture> ReplacementTextures;

    // "360p/" below 700 pixels of screen height, else nothing.
    static std::string VariantPrefix(int screenHeight);

protected:
    void Awake() override;

private:
    Routine LoadTextures();
};
