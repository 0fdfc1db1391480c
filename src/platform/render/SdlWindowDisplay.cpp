#include "platform/render/SdlWindowDisplay.h"

#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/sys/Log.h"

#include <SDL.h>

#include <algorithm>

SdlWindowDisplay::~SdlWindowDisplay() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (window_ || renderer_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindowDisplay::Open(int width, int height, const std::string& title, float scale) {
    width_ = width;
    height_ = height;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Can not create the window: ") + SDL_GetError());
        return false;
    }
    // Without a display SDL falls back to drivers that show nothing; a window nobody can see is a
    // failure unless someone asked for such a driver on purpose (tests do).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy") &&
        !(asked && *asked)) {
        Log::Error("Can not create the window: no display (video driver " + std::string(driver) + ")");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // A phone-sized frame may be taller than the desktop: start the window scaled to fit.
    int ww = static_cast<int>(width * (scale > 0 ? scale : 1)), wh = static_cast<int>(height * (scale > 0 ? scale : 1));
    SDL_Rect usable;
    if (scale <= 0 && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && usable.w > 0) {
        float k = std::min({1.0f, usable.w * 0.95f / width, usable.h * 0.95f / height});
        ww = std::max(1, static_cast<int>(width * k));
        wh = std::max(1, static_cast<int>(height * k));
    }
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh,
                               SDL_WINDOW_RESIZABLE);
    if (!window_) {
        Log::Error(std::string("Can not create the window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        Log::Error(std::string("Can not create the window's renderer: ") + SDL_GetError());
        return false;
    }
    // Letterboxed scaling; SDL maps mouse positions back to frame pixels for us.
    SDL_RenderSetLogicalSize(renderer_, width, height);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!texture_) {
        Log::Error(std::string("Can not create the window's frame texture: ") + SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    SDL_StartTextInput();
    return true;
}

void SdlWindowDisplay::Present(const Texture& frame) {
    if (!renderer_ || !texture_) return;
    if (frame.width() == width_ && frame.height() == height_)
        SDL_UpdateTexture(texture_, nullptr, frame.pixels(), frame.width() * 4);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

bool SdlWindowDisplay::PumpEvents() {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE: open = false; break;
                    // A window the player left is the phone's app sent to the background.
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED: Engine::SetApplicationPaused(true); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED: Engine::SetApplicationPaused(false); break;
                    default: break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    mouseDown_ = true;
                    Input::InjectPointer(static_cast<float>(e.button.x), static_cast<float>(e.button.y), true);
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    mouseDown_ = false;
                    Input::InjectPointer(static_cast<float>(e.button.x), static_cast<float>(e.button.y), false);
                }
                break;
            case SDL_MOUSEMOTION:
                Input::InjectPointerMove(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (e.key.repeat) break;
                bool down = e.type == SDL_KEYDOWN;
                switch (e.key.keysym.sym) {
                    case SDLK_ESCAPE:
                    case SDLK_AC_BACK: Input::InjectKey(KeyCode::Back, down); break;
                    case SDLK_BACKSPACE: Input::InjectKey(KeyCode::Backspace, down); break;
                    case SDLK_RETURN:
                    case SDLK_KP_ENTER: Input::InjectKey(KeyCode::Return, down); break;
                    case SDLK_DELETE: Input::InjectKey(KeyCode::Delete, down); break;
                    case SDLK_LEFT: Input::InjectKey(KeyCode::LeftArrow, down); break;
                    case SDLK_RIGHT: Input::InjectKey(KeyCode::RightArrow, down); break;
                    case SDLK_HOME: Input::InjectKey(KeyCode::Home, down); break;
                    case SDLK_END: Input::InjectKey(KeyCode::End, down); break;
                    default: break;
                }
                break;
            }
            case SDL_TEXTINPUT:
                Input::InjectText(e.text.text);
                break;
            default:
                break;
        }
    }
    if (!open) Engine::RequestQuit();
    return open;
}

bool SdlWindowDisplay::ReadBack(Texture& out) {
    if (!renderer_) return false;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w != out.width() || h != out.height()) return false;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels(), w * 4) != 0) return false;
    out.Changed();
    return true;
}
