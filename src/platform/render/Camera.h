// Orthographic camera. It looks down +z at the plane; its world position is the centre of the
// view, orthographicSize is half the visible height in world units. Cameras draw in order of
// depth (lower first), each into its pixel rectangle of the screen.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Rect.h"

#include <cstdint>
#include <vector>

enum class CameraClearFlags { SolidColor, Nothing };

class Camera;

// Every live camera, so that Camera::main needs no walk over the scene. A member, so that the
// camera's own copy keeps its default copy.
class CameraListing {
public:
    explicit CameraListing(Camera* owner);
    CameraListing(const CameraListing&) = delete;
    CameraListing& operator=(const CameraListing&) { return *this; }
    ~CameraListing();

private:
    Camera* owner_;
};

class Camera : public Component {
public:
    Camera() : listing_(this) {}
    // A copy is listed on its own; a field added below must be copied here too.
    Camera(const Camera& o) : Component(o), orthographicSize(o.orthographicSize), depth(o.depth), rect(o.rect),
        cullingMask(o.cullingMask), backgroundColor(o.backgroundColor), clearFlags(o.clearFlags),
        mainCamera(o.mainCamera), listing_(this) {}
    Camera& operator=(const Camera&) = delete;

    float orthographicSize = 5;
    float depth = 0;
    // Viewport in 0..1 of the screen, measured from the bottom-left corner as viewports are (so a
    // shorter height gives up the top of the screen); pixelRect is the same in pixels.
    Rect rect{0, 0, 1, 1};
    std::uint32_t cullingMask = ~0u;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    // Camera::main() prefers a camera marked main; otherwise the active camera of lowest depth.
    bool mainCamera = false;

    Rect pixelRect() const;
    void SetPixelRect(Rect pixels);
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // The viewport in screen pixels (origin top-left), where the camera draws.
    RectInt screenRect() const;

    // Screen pixels (origin top-left, like Input::mousePosition) with z = distance in front of
    // the camera. Viewport points run 0..1 from the bottom-left of the camera's rectangle.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    // World units to screen pixels in the plane.
    Affine2D WorldToScreenMatrix() const;

    static Camera* main();
    // Active and enabled cameras in draw order: depth, then scene order.
    static std::vector<Camera*> allCameras();

private:
    CameraListing listing_;
};
