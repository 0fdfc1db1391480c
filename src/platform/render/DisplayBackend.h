// Where a finished frame goes: a desktop window, or nowhere (headless). Both show the same
// software-rendered pixels, so a headless screenshot is what the window would show.
#pragma once

#include "platform/render/Texture.h"

#include <cstdint>
#include <string>
#include <vector>

class DisplayBackend {
public:
    virtual ~DisplayBackend() = default;
    // scale: window size over frame size; 0 fits the window to the desktop.
    virtual bool Open(int width, int height, const std::string& title, float scale) = 0;
    // `changed`: the frame's rectangles that differ from the frame presented before (none when
    // it is the same frame).
    virtual void Present(const Texture& frame, const std::vector<RectInt>& changed) = 0;
    // Window events into the engine's input; false once the window asked to close.
    virtual bool PumpEvents() = 0;
    virtual bool headless() const = 0;
    // What the display shows, read back at frame size; false when there is nothing to read.
    virtual bool ReadBack(Texture& out) { return false; }
    // Display pixels written by presents so far (none when nothing is shown).
    virtual std::uint64_t presentedPixels() const { return 0; }
};

class HeadlessDisplay : public DisplayBackend {
public:
    bool Open(int, int, const std::string&, float) override { return true; }
    void Present(const Texture&, const std::vector<RectInt>&) override {}
    bool PumpEvents() override { return true; }
    bool headless() const override { return true; }
};
