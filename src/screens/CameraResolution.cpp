/*
 * Turns a width-to-height ratio into a camera size by linear interpolation between measured
 * points. Awake works out the ratio, aiken finds its place in the aspect column and reads the
 * other columns at that same place, and Awake then gives the size to the main camera and the
 * listed ones. The active scene's name decides which tables are used.
 */
#include "screens/CameraResolution.h"

#include <cmath>
#include <string>

#include "data/Configure.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasScaler.h"

namespace {

bool SceneIs(const char* name) { return SceneManager::activeSceneName().find(name) != std::string::npos; }

// Which point the ratio takes, or the pair it lies between: `lo == hi` when a point is used as it is.
struct Place {
    int lo, hi;
    float t;
};

// The aspect column must be in ascending order. Ratios beyond either end take the end point's
// values, so nothing is extrapolated; a ratio of 0, from a zero height, lands on the first point.
Place Locate(const CameraResolution::Table& aspect, float r) {
    const int last = CameraResolution::kPoints - 1;
    if (r < aspect[0]) return {0, 0, 0};
    if (r > aspect[last]) return {last, last, 0};
    // Points closer together than this count as the same shape: 1080 x 1920 (0.5625) is taken by
    // point 3 (0.562) before point 4.
    for (int i = 0; i <= last; ++i)
        if (std::fabs(r - aspect[i]) < 0.001f) return {i, i, 0};
    // The end checks above guarantee a point on each side of r. A ratio of 0.61 stops at b = 7
    // (0.625), with 0.6 below it, so t = 0.01 / 0.025 = 0.4 and the map size is 7.35 + 0.4 * (7.08
    // - 7.35) = 7.242.
    int b = 1;
    while (b < last && aspect[b] < r) ++b;
    return {b - 1, b, (r - aspect[b - 1]) / (aspect[b] - aspect[b - 1])};
}

float At(const CameraResolution::Table& column, const Place& p) {
    return column[p.lo] + p.t * (column[p.hi] - column[p.lo]);
}

}  // namespace

CameraResolution::CameraResolution() {
    // The columns are parallel: entry i of each one belongs to ratio i, so a point is added or
    // moved in all of them together.
    XMap = {0.4615f, 0.4864f, 0.5555f, 0.562f, 0.5625f, 0.5859f, 0.6f, 0.625f, 0.64f, 0.6428f, 0.6578f, 0.6666f, 0.7f, 0.75f};
    XPlay = XMap;
    YMap = {9.58f, 9.13f, 7.96f, 7.87f, 7.87f, 7.51f, 7.35f, 7.08f, 6.92f, 6.92f, 6.71f, 6.58f, 6.28f, 5.84f};
    YPlay = {9.58f, 9.13f, 7.93f, 7.93f, 7.93f, 7.93f, 7.71f, 7.8f, 8.06f, 7.9f, 7.9f, 7.9f, 7.72f, 7.72f};
    YReRe_UITop = {1314, 1242, 1178, 1158, 1139, 1148, 1083, 1080, 1065, 1066, 1066, 1053, 1103, 1103};
    YReRe_UIPopup = {1616, 1484, 1406, 1400, 1395, 1383, 1384, 1323, 1323, 1323, 1280, 1280, 1280, 1280};
}

void CameraResolution::Awake() {
    // Without a registry (a scene built bare) the screen itself is the usable size.
    float r = Screen::height() > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()) : 0;
    if (Configure* cfg = Configure::instance.get(); cfg && cfg->m_fScreenHeight > 0)
        r = cfg->m_fScreenWidth / cfg->m_fScreenHeight;
    const float size = aiken(r);
    if (Camera* main = Camera::main()) main->orthographicSize = size;
    for (Ref<Camera>& camera : arrCameraSet)
        if (camera) camera->orthographicSize = size;
}

float CameraResolution::aiken(float fInputScreenSize) {
    const bool map = SceneIs("2.MapScene");
    const bool play = !map && SceneIs("3.PlayScene");
    if (!map && !play) return 0;
    const Table& aspect = map ? XMap : XPlay;
    const Place place = Locate(aspect, fInputScreenSize);
    // Both scalers are needed; with one missing, neither canvas is changed and only the camera
    // size is returned.
    if (play && pCanvas_UITop_Scaler && pCanvas_UIPopup_Scaler) {
        pCanvas_UITop_Scaler->referenceResolution = Vec2{720, At(YReRe_UITop, place)};
        pCanvas_UIPopup_Scaler->referenceResolution = Vec2{720, At(YReRe_UIPopup, place)};
    }
    return At(map ? YMap : YPlay, place);
}
