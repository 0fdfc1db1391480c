// The desktop window: the frame is uploaded to a streaming SDL texture and scaled to the window
// (letterboxed), and the mouse stands in for the finger. Focus loss and minimise pause the
// application, focus and restore resume it.
#pragma once

#include "platform/render/DisplayBackend.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

class SdlWindowDisplay : public DisplayBackend {
public:
    ~SdlWindowDisplay() override;
    bool Open(int width, int height, const std::string& title, float scale) override;
    void Present(const Texture& frame) override;
    bool PumpEvents() override;
    bool headless() const override { return false; }
    bool ReadBack(Texture& out) override;

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
    bool mouseDown_ = false;
};
