// The desktop window: the frame is copied straight into the window's own surface (no GPU
// context, nothing drawn twice), only the rectangles that changed, scaled to the window with
// letterbox bars; the mouse stands in for the finger. Focus loss and minimise pause the
// application, focus and restore resume it.
#pragma once

#include "platform/render/DisplayBackend.h"

#include <cstdint>
#include <vector>

struct SDL_Window;
struct SDL_Surface;

class SdlWindowDisplay : public DisplayBackend {
public:
    ~SdlWindowDisplay() override;
    bool Open(int width, int height, const std::string& title, float scale) override;
    void Present(const Texture& frame, const std::vector<RectInt>& changed) override;
    bool PumpEvents() override;
    bool headless() const override { return false; }
    bool ReadBack(Texture& out) override;

    std::uint64_t presentedPixels() const override { return presentedPixels_; }

private:
    // The frame's place in the window: scaled to fit, centred.
    struct Viewport {
        int x = 0, y = 0, w = 0, h = 0;
    };
    Viewport Fit(int windowW, int windowH) const;
    void CopyRect(const Texture& frame, SDL_Surface* surface, const RectInt& frameRect);
    Vec2 ToFrame(int wx, int wy) const;

    SDL_Window* window_ = nullptr;
    int width_ = 0, height_ = 0;
    Viewport view_;
    bool firstPresented_ = false;
    bool wholeNext_ = true;  // the window lost its contents (new, resized, exposed)
    bool mouseDown_ = false;
    std::uint64_t presentedPixels_ = 0;
    std::vector<std::uint32_t> rowBuffer_;
    std::vector<int> columnMap_;
};
