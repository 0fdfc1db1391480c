#include <string>

#include "content/scenes/PlayScene_Parts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "screens/UITarget.h"
#include "screens/UITop.h"

PlayTopBar BuildPlayTopBar(GameObject* canvas) {
    PlayTopBar bar;
    bar.top = canvas->AddComponent<UITop>();
    bar.target = canvas->AddComponent<UITarget>();
    for (int s = 0; s < 4; ++s) {
        bar.slots[s] = GameObject::Create("Target " + std::to_string(s + 1), canvas);
        bar.slots[s]->transform()->SetPosition(Vec3{-1.5f + s * 1.0f, 5.6f, 0});
    }
    return bar;
}

void RegisterTopBarTemplates() {}
