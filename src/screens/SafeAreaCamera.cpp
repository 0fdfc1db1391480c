/*
 * On waking, compares the camera's pixel height with the safe area's and shortens the camera's
 * rectangle when the gap passes the tolerance. In the play scene two more cameras get the same
 * rectangle, so the views stay aligned. The size that results, cut or full, goes to Configure if
 * there is one.
 */
#include "screens/SafeAreaCamera.h"

#include <algorithm>

#include "data/Configure.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace {

void Record(float width, float height) {
    if (Configure* cfg = Configure::instance.get()) {
        cfg->m_fScreenWidth = width;
        cfg->m_fScreenHeight = height;
    }
}

}  // namespace

void SafeAreaCamera::Awake() {
    Camera* camera = GetComponent<Camera>();
    const Rect safe = Screen::safeArea();
    if (camera && camera->pixelHeight() - safe.height > kNotchTolerance) {
        // The fixed cut fits the usual notch; a deeper one (its top inset) would still hide the
        // top bar, so the cut grows to it.
        const float cut = std::max(static_cast<float>(kNotchHeight), safe.y);
        // With a camera 2400 high, a safe height of 2250 and safe.y of 130, the gap of 150 passes
        // 20, the cut is max(92, 130) = 130 and the height becomes 2270.
        const Rect rect(0, 0, static_cast<float>(camera->pixelWidth()), camera->pixelHeight() - cut);
        camera->SetPixelRect(rect);
        if (SceneManager::activeSceneName().find("3.PlayScene") != std::string::npos) {
            for (const char* path : {"CameraGroup/CameraUITop", "CameraGroup/CameraUIPopup"}) {
                GameObject* go = GameObject::Find(path);
                if (Camera* other = go ? go->GetComponent<Camera>() : nullptr) other->SetPixelRect(rect);
            }
        }
        Record(rect.width, rect.height);
        return;
    }
    Record(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}
