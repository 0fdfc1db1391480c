#include "screens/BoardCameraFit.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasScaler.h"

void BoardCameraFit::Fit() {
    Camera* camera = Camera::main();
    if (!camera) return;
    const float W = static_cast<float>(camera->pixelWidth()), H = static_cast<float>(camera->pixelHeight());
    if (W <= 0 || H <= 0) return;
    // Canvas units to pixels, as the canvases on this camera will draw them.
    const float topPx = topScaler ? topUnits * topScaler->ComputeScaleFactor(W, H) : 0;
    const float bottomPx = bottomScaler ? bottomUnits * bottomScaler->ComputeScaleFactor(W, H) : 0;
    const float needW = boardBox.width + 2 * margin, needH = boardBox.height + 2 * margin;

    float s = camera->orthographicSize;
    s = std::max(s, needW * H / (2 * W));
    const float room = H - topPx - bottomPx;
    if (room > 0) s = std::max(s, needH * H / (2 * room));

    // Centre the board between the bars: the view's middle sits half the bars' difference above it.
    const float perUnit = H / (2 * s);
    const float centre = boardBox.y + boardBox.height / 2;
    camera->orthographicSize = s;
    Vec3& at = camera->transform()->localPosition;
    at.y = centre + (topPx - bottomPx) / (2 * perUnit);
    if (background) {
        background->transform()->localPosition.x = at.x;
        background->transform()->localPosition.y = at.y;
    }
}
