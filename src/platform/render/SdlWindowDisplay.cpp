#include "platform/render/SdlWindowDisplay.h"

#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/sys/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

// Milliseconds since the kernel started this process (its start time in /proc, in clock ticks
// since boot), or -1 where that cannot be read.
double MillisecondsSinceProcessStart() {
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = stat.rfind(')');  // the command name may hold spaces
    if (close == std::string::npos) return -1;
    unsigned long long startTicks = 0;
    const char* p = stat.c_str() + close + 1;
    // Fields 3 to 21 come before the start time (field 22).
    for (int field = 3; field < 22 && *p; ++field) {
        while (*p == ' ') ++p;
        while (*p && *p != ' ') ++p;
    }
    if (std::sscanf(p, " %llu", &startTicks) != 1) return -1;
    timespec now{};
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
    const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    return (now.tv_sec + now.tv_nsec * 1e-9 - startTicks / ticks) * 1000.0;
}

}  // namespace

SdlWindowDisplay::~SdlWindowDisplay() {
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool SdlWindowDisplay::Open(int width, int height, const std::string& title, float scale) {
    width_ = width;
    height_ = height;
    // The window's surface must be plain memory the system shows, not a texture of a GL
    // context made behind our back: without a GPU that context costs more than our drawing.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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
    if (!SDL_GetWindowSurface(window_)) {
        Log::Error(std::string("Can not get the window's surface: ") + SDL_GetError());
        return false;
    }
    SDL_StartTextInput();
    return true;
}

SdlWindowDisplay::Viewport SdlWindowDisplay::Fit(int windowW, int windowH) const {
    Viewport v;
    if (width_ <= 0 || height_ <= 0 || windowW <= 0 || windowH <= 0) return v;
    // Whole window pixels per frame pixel where possible, so the picture keeps sharp edges.
    if (static_cast<long long>(windowW) * height_ <= static_cast<long long>(windowH) * width_) {
        v.w = windowW;
        v.h = std::max(1, static_cast<int>(static_cast<long long>(height_) * windowW / width_));
    } else {
        v.h = windowH;
        v.w = std::max(1, static_cast<int>(static_cast<long long>(width_) * windowH / height_));
    }
    v.x = (windowW - v.w) / 2;
    v.y = (windowH - v.h) / 2;
    return v;
}

// Mouse positions come in window coordinates, which on a high-density screen are not the
// surface's pixels: fit the frame to the window's size in those coordinates.
Vec2 SdlWindowDisplay::ToFrame(int wx, int wy) const {
    int ww = 0, wh = 0;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    const Viewport v = Fit(ww, wh);
    if (v.w <= 0 || v.h <= 0) return {static_cast<float>(wx), static_cast<float>(wy)};
    // The frame pixel drawn at that window pixel.
    const auto x = static_cast<long long>(wx - v.x) * width_, y = static_cast<long long>(wy - v.y) * height_;
    const long long fx = (x >= 0 ? x : x - v.w + 1) / v.w, fy = (y >= 0 ? y : y - v.h + 1) / v.h;
    return {static_cast<float>(std::clamp<long long>(fx, 0, width_ - 1)),
            static_cast<float>(std::clamp<long long>(fy, 0, height_ - 1))};
}

// Nearest frame pixel for each window pixel, so a rectangle copied alone matches a whole copy.
void SdlWindowDisplay::CopyRect(const Texture& frame, SDL_Surface* surface, const RectInt& frameRect) {
    const bool same = view_.w == width_ && view_.h == height_;
    auto toWindow0 = [](int f, int frameSize, int viewSize) {
        return static_cast<int>((static_cast<long long>(f) * viewSize + frameSize - 1) / frameSize);
    };
    const int wx0 = same ? frameRect.x : toWindow0(frameRect.x, width_, view_.w);
    const int wx1 = same ? frameRect.xMax() : toWindow0(frameRect.xMax(), width_, view_.w);
    const int wy0 = same ? frameRect.y : toWindow0(frameRect.y, height_, view_.h);
    const int wy1 = same ? frameRect.yMax() : toWindow0(frameRect.yMax(), height_, view_.h);
    const int n = wx1 - wx0;
    if (n <= 0 || wy1 <= wy0) return;
    auto* dst = static_cast<std::uint8_t*>(surface->pixels);
    const int bpp = surface->format->BytesPerPixel;
    if (same) {
        // One conversion for the whole rectangle, straight from the frame's rows.
        SDL_ConvertPixels(n, wy1 - wy0, SDL_PIXELFORMAT_RGBA32, frame.row(wy0) + wx0, frame.width() * 4,
                          surface->format->format,
                          dst + static_cast<std::ptrdiff_t>(view_.y + wy0) * surface->pitch + (view_.x + wx0) * bpp,
                          surface->pitch);
        presentedPixels_ += static_cast<std::uint64_t>(n) * (wy1 - wy0);
        return;
    }
    columnMap_.resize(n);
    for (int i = 0; i < n; ++i)
        columnMap_[i] = std::min(width_ - 1, static_cast<int>(static_cast<long long>(wx0 + i) * width_ / view_.w));
    rowBuffer_.resize(n);
    for (int wy = wy0; wy < wy1; ++wy) {
        const int fy = std::min(height_ - 1, static_cast<int>(static_cast<long long>(wy) * height_ / view_.h));
        const std::uint32_t* src = frame.row(fy);
        for (int i = 0; i < n; ++i) rowBuffer_[i] = src[columnMap_[i]];
        SDL_ConvertPixels(n, 1, SDL_PIXELFORMAT_RGBA32, rowBuffer_.data(), n * 4, surface->format->format,
                          dst + static_cast<std::ptrdiff_t>(view_.y + wy) * surface->pitch + (view_.x + wx0) * bpp,
                          surface->pitch);
    }
    presentedPixels_ += static_cast<std::uint64_t>(n) * (wy1 - wy0);
}

void SdlWindowDisplay::Present(const Texture& frame, const std::vector<RectInt>& changed) {
    if (!window_ || frame.width() != width_ || frame.height() != height_) return;
    if (changed.empty() && !wholeNext_) return;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);  // renewed by SDL after a resize
    if (!surface) return;
    const bool whole = wholeNext_ || view_.w == 0;
    wholeNext_ = false;
    view_ = Fit(surface->w, surface->h);
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    std::vector<SDL_Rect> rects;
    if (whole) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        CopyRect(frame, surface, RectInt(0, 0, width_, height_));
        rects.push_back(SDL_Rect{0, 0, surface->w, surface->h});
    } else {
        for (const RectInt& r : changed) {
            const RectInt fr = RectInt::Intersect(r, RectInt(0, 0, width_, height_));
            if (fr.Empty()) continue;
            CopyRect(frame, surface, fr);
            // The window pixels whose nearest frame pixel lies in the rectangle.
            const int x0 = static_cast<int>((static_cast<long long>(fr.x) * view_.w + width_ - 1) / width_);
            const int x1 = static_cast<int>((static_cast<long long>(fr.xMax()) * view_.w + width_ - 1) / width_);
            const int y0 = static_cast<int>((static_cast<long long>(fr.y) * view_.h + height_ - 1) / height_);
            const int y1 = static_cast<int>((static_cast<long long>(fr.yMax()) * view_.h + height_ - 1) / height_);
            if (x1 > x0 && y1 > y0) rects.push_back(SDL_Rect{view_.x + x0, view_.y + y0, x1 - x0, y1 - y0});
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (rects.empty()) return;
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
    if (!firstPresented_) {
        // Straight to stderr, not the log: traces hold only virtual-clock values. The start-up
        // benchmark waits for this line (the /proc figure is only as fine as a clock tick).
        firstPresented_ = true;
        std::fprintf(stderr, "sweetgrid: first frame presented %.0f ms after the process started\n",
                     MillisecondsSinceProcessStart());
    }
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
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_EXPOSED: wholeNext_ = true; break;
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
                    const Vec2 p = ToFrame(e.button.x, e.button.y);
                    Input::InjectPointer(p.x, p.y, true);
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    mouseDown_ = false;
                    const Vec2 p = ToFrame(e.button.x, e.button.y);
                    Input::InjectPointer(p.x, p.y, false);
                }
                break;
            case SDL_MOUSEMOTION: {
                const Vec2 p = ToFrame(e.motion.x, e.motion.y);
                Input::InjectPointerMove(p.x, p.y);
                break;
            }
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
    if (!window_) return false;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || surface->w != out.width() || surface->h != out.height()) return false;
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    const int rc = SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                                     SDL_PIXELFORMAT_RGBA32, out.pixels(), out.width() * 4);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (rc != 0) return false;
    out.Changed();
    return true;
}
