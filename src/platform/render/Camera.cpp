/*
 * Converts between world units, screen pixels and viewport fractions, and decides which camera
 * counts as the main one. The conversions build on pixelRect, which scales the 0..1 rect by the
 * current screen size, and on one world-to-screen matrix whose inverse gives the way back.
 * Viewport values count up from the bottom and screen pixels down from the top, so the code flips
 * y between them. Constructors and destructors keep a process-wide list that main() scans first.
 */
#include "platform/render/Camera.h"

#include "platform/render/Screen.h"

#include <algorithm>

namespace {

// Never destroyed: cameras that outlive static destruction at exit still unlist safely.
std::vector<Camera*>& listed() {
    static auto* all = new std::vector<Camera*>();
    return *all;
}

}  // namespace

// Runs while the owner is still being constructed, so only its address is stored and nothing is
// read through it.
CameraListing::CameraListing(Camera* owner) : owner_(owner) { listed().push_back(owner); }

CameraListing::~CameraListing() {
    auto& l = listed();
    auto it = std::find(l.begin(), l.end(), owner_);
    if (it != l.end()) l.erase(it);
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return Rect(rect.x * w, rect.y * h, rect.width * w, rect.height * h);
}

void Camera::SetPixelRect(Rect pixels) {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    rect = Rect(pixels.x / w, pixels.y / h, pixels.width / w, pixels.height / h);
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
    Rect p = pixelRect();
    return p.height > 0 ? p.width / p.height : 1.0f;
}

RectInt Camera::screenRect() const {
    Rect p = pixelRect();
    // The flip to a top-left origin: on a screen 600 high, a rectangle with y 0 and height 300
    // (the lower half) starts at 600 - 0 - 300 = 300.
    return RectInt::Round(Rect(p.x, Screen::height() - p.y - p.height, p.width, p.height));
}

Affine2D Camera::WorldToScreenMatrix() const {
    Rect p = pixelRect();
    Vec3 c = transform()->position();
    float size = orthographicSize != 0 ? orthographicSize : 1e-6f;
    // Pixels per world unit: 600 pixels of height with orthographicSize 5 give 600 / 10 = 60. The
    // same factor serves x, so width only changes how much is visible.
    float k = p.height / (2 * size);
    // World y runs up, screen y down.
    float centreX = p.x + p.width / 2, centreY = Screen::height() - p.y - p.height / 2;
    return Affine2D{k, 0, 0, -k, centreX - k * c.x, centreY + k * c.y};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec2 s = WorldToScreenMatrix().Apply(world.xy());
    return Vec3(s.x, s.y, world.z - transform()->position().z);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec2 w = WorldToScreenMatrix().Inverse().Apply(screen.xy());
    return Vec3(w.x, w.y, transform()->position().z + screen.z);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec3 s = WorldToScreenPoint(world);
    Rect p = pixelRect();
    float fromBottom = Screen::height() - s.y;
    return Vec3(p.width > 0 ? (s.x - p.x) / p.width : 0, p.height > 0 ? (fromBottom - p.y) / p.height : 0, s.z);
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    Rect p = pixelRect();
    return ScreenToWorldPoint(Vec3(p.x + v.x * p.width, Screen::height() - (p.y + v.y * p.height), v.z));
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cams = GameObject::FindObjectsOfType<Camera>();
    cams.erase(std::remove_if(cams.begin(), cams.end(), [](Camera* c) { return !c->isActiveAndEnabled(); }),
               cams.end());
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cams;
}

Camera* Camera::main() {
    // Asked many times a frame: when one camera is plainly the answer (the lowest depth among
    // the active ones marked main, or among all active ones), no walk over the scene is needed.
    // Scene order only breaks ties of depth.
    bool anyMain = false;
    for (Camera* c : listed())
        if (c->mainCamera && c->isActiveAndEnabled()) anyMain = true;
    Camera* best = nullptr;
    bool tie = false;
    for (Camera* c : listed()) {
        if ((anyMain && !c->mainCamera) || !c->isActiveAndEnabled()) continue;
        // A lower depth also clears the tie, since equal cameras further up no longer matter.
        if (!best || c->depth < best->depth) {
            best = c;
            tie = false;
        } else if (c->depth == best->depth) {
            tie = true;
        }
    }
    if (!tie) return best;
    auto cams = allCameras();
    // The list is sorted by depth, so the first marked camera is the lowest one, with scene order
    // deciding among equals.
    for (Camera* c : cams)
        if (c->mainCamera) return c;
    return cams.empty() ? nullptr : cams.front();
}
