/*
 * Turns the scroll offset into a camera height: the scene's world gives a pair of limits, their
 * quotient is the scale, and CameraPosUpdate applies it.
 */
#include "screens/LineMapCameraController.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "screens/MapScene.h"
#include "screens/MapWorlds.h"
#include "services/AdmobManager.h"

LineMapCameraController::Limits LineMapCameraController::LimitsFor(std::string_view sceneName) {
    switch (MapWorlds::WorldOfScene(sceneName)) {
    case 2: return {ILIMIT_CAMERA_W2, ILIMIT_CANVAS_W2};
    case 3: return {ILIMIT_CAMERA_W3, ILIMIT_CANVAS_W3};
    case 4: return {ILIMIT_CAMERA_W4, ILIMIT_CANVAS_W4};
    case 5: return {ILIMIT_CAMERA_W5, ILIMIT_CANVAS_W5};
    case 6: return {ILIMIT_CAMERA_W6, ILIMIT_CANVAS_W6};
    case 7: return {ILIMIT_CAMERA_W7, ILIMIT_CANVAS_W7};
    case 8: return {ILIMIT_CAMERA_W8, ILIMIT_CANVAS_W8};
    default: return {ILIMIT_CAMERA_W1, ILIMIT_CANVAS_W1};
    }
}

void LineMapCameraController::ChooseLimits() {
    MapScene* map = MapScene::Instance.get();
    Limits l = LimitsFor(map ? map->getSceneName() : SceneManager::activeSceneName());
    m_iLimitCameraCur = l.camera;
    m_iLimitCanvasCur = l.canvas;
    // World 1 gives 653 / 52400, about 0.01246, so content at y = -10000 puts the camera at about
    // y = 124.6.
    distance = l.camera / l.canvas;
}

void LineMapCameraController::Start() {
    ChooseLimits();
    AdmobManager* ads = AdmobManager::instance.get();
    if (ads && ads->havingWifiStatus) ads->ShowBanner(false);
}

void LineMapCameraController::CameraPosUpdate() {
    // Chosen anew on each update, so the scale is right even if Start has not run yet.
    ChooseLimits();
    if (!container) return;
    Vec3& p = transform()->localPosition;
    // The sign flips because the camera moves against the content; x and z stay as they are.
    p.y = -(container->anchoredPosition().y * distance);
}
