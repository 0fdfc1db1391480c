// A canvas: the root of a UI tree. A screen-overlay canvas works in screen pixels and draws over
// every camera; a camera canvas sits in front of its camera and shares world units with the board,
// so icons can fly from a board cell to a top-bar slot and markers can sit on map buttons.
// Each frame it sizes its root rectangle to the screen (in canvas units, by its scaler) and, when
// anything the layout reads has changed since it last ran, lays out fitters and list groups; it
// draws its elements in hierarchy order (later children on top).
// Only target display 0 is shown; a canvas on another display neither draws nor takes presses.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/RenderQueue.h"
#include "platform/ui/CanvasSetting.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Camera;
class Graphic;
class GameObject;
struct UIDrawContext;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public Component, public Renderable {
public:
    Canvas();
    Canvas(const Canvas& other);

    CanvasSetting<RenderMode> renderMode{RenderMode::ScreenSpaceOverlay};
    CanvasSetting<Ref<Camera>> worldCamera;  // camera mode; without one the canvas behaves as an overlay
    float planeDistance = 100;  // world units in front of the camera
    std::string sortingLayerName = "UI";
    int sortingOrder = 0;
    int targetDisplay = 0;
    // A canvas below another canvas draws with its parent unless it overrides the sorting.
    bool overrideSorting = false;

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // Draws its own subtree (a root, or a nested canvas that overrides the sorting).
    bool drawsItself() const { return isRootCanvas() || overrideSorting; }
    bool shown() const;  // active, enabled, on display 0

    // Canvas pixels per canvas unit.
    float scaleFactor() const { return rootCanvas()->scaleFactor_; }
    // The screen pixels the canvas covers (origin bottom-left, as camera rectangles).
    Rect pixelRect() const;
    // World to screen pixels (origin top-left, y down) for this canvas's elements.
    Affine2D worldToScreen() const;
    Camera* effectiveCamera() const;

    // Places the root, then runs fitters and layout groups and moves every rectangle into place
    // when the tree changed shape or a value the layout reads changed. Runs in late update, and
    // again before presses are routed and before drawing.
    void UpdateLayout();
    // Lays the tree out at the next chance whatever the watch says: for a change the layout reads
    // through a path it does not watch.
    void SetLayoutDirty() { rootCanvas()->watching_ = false; }
    // How many times the tree has been laid out (not counting the root's placement).
    int layoutPasses() const { return layoutPasses_; }
    // The same over every canvas there ever was (for the frame benchmarks).
    static std::uint64_t layoutPassesEverywhere() { return layoutPassesEverywhere_; }

    // Elements that catch the pointer at a screen point, top-most first.
    struct Hit {
        Graphic* graphic;
        int order;  // position in this canvas's draw order
    };
    void Raycast(Vec2 screenPoint, std::vector<Hit>& out);

    // Order of canvases for presses: larger is on top.
    struct Priority {
        int pass;       // 1 for the overlay pass, 0 for camera passes
        float cameraDepth;
        int layer;
        int order;
        std::uint64_t sequence;
        auto operator<=>(const Priority&) const = default;
    };
    Priority priority() const;

    // Every canvas that exists, in creation order.
    static std::vector<Canvas*> AllCanvases();

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void CollectDraws(RenderPass& pass) override;

private:
    template <class T>
    friend class CanvasSetting;
    void BindSettings();
    void SettingChanged();
    void PlaceRoot();
    void LayoutTree(GameObject* go);
    void FitTree(GameObject* go);
    void WatchTree(GameObject* go, bool placedByGroup);
    void CollectWatched(std::vector<float>& out) const;
    template <class Visit>
    void Walk(GameObject* go, bool clipped, RectInt clip, const Affine2D& toScreen, Visit& visit);

    float scaleFactor_ = 1;
    int lateLayoutFrame_ = -1;  // frame whose late update laid the canvas out

    // What the last layout read, to skip the next one when nothing changed: the tree's structure
    // stamp, the components whose values it read, and those values.
    struct Watch {
        enum class Kind : std::uint8_t { Rect, Position, Preferred, Group, Fitter };
        Kind kind;
        Component* target;
    };
    std::vector<Watch> watch_;
    std::vector<float> watched_, scratch_;
    std::uint64_t watchedStamp_ = 0;
    bool watching_ = false;
    bool settling_ = false;  // the last pass moved something: run once more to be sure it holds
    int layoutPasses_ = 0;
    static inline std::uint64_t layoutPassesEverywhere_ = 0;
};
