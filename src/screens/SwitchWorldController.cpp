/*
 * Start decides whether the button can be pressed. A press stores the target world, calls on the
 * live player record if there is one, stores the marker's level and changes scene. The world has
 * to be stored first, because the marker's level is worked out from it.
 */
#include "screens/SwitchWorldController.h"

#include <string>

#include "data/Configure.h"
#include "data/GameData.h"
#include "data/GameDataLink.h"
#include "data/PlayerUserInfor.h"
#include "platform/core/GameObject.h"
#include "platform/sys/Prefs.h"
#include "screens/AnimatedButton.h"
#include "screens/MapWorlds.h"
#include "screens/SceneTransition.h"

void SwitchWorldController::Start() {
    auto* button = GetComponent<AnimatedButton>();
    if (!button) return;
    if (developerPanelShown) {
        button->interactable = true;
        return;
    }
    const std::string prefix = "BtnToWorld";
    const std::string& name = gameObject()->name;
    if (name.rfind(prefix, 0) != 0) return;
    int k = 0;
    try {
        k = std::stoi(name.substr(prefix.size()));
    } catch (...) {
        return;  // not one of the numbered world buttons
    }
    // World 1 needs an active level above 0, world 3 one above two full worlds of levels.
    button->interactable = GameData::GetLevelActive() > MapWorlds::kLevelsPerWorld * (k - 1);
}

void SwitchWorldController::OnClickBtnSwitchWorld() {
    int from = static_cast<int>(pEFromWorld), to = static_cast<int>(pEToWorld);
    // Just a step to an adjacent world is remembered. The enum counts from 0, so WORLD_3 is 2 and
    // to + 1 gives world number 3.
    if (to == from + 1 || to == from - 1) {
        Prefs::SetString("LAST-WORLD", MapWorlds::SceneOfWorld(to + 1));
        Prefs::Save();
    }
    if (PlayerUserInfor* me = (GameData::link ? GameData::link->LiveRecord() : nullptr)) me->new_readUserLevelWithWorld();

    const int current = GameData::GetLevelActive();
    const int world = MapWorlds::WorldOfScene(Prefs::GetString("LAST-WORLD", Configure::WORLD_1));
    const int last = MapWorlds::kLevelsPerWorld * world;
    // A player already past this world gets its last level, otherwise the active level. A world
    // number below 1 also falls back to the active level.
    Prefs::SetInt("LAST-CLICK-LEVEL", world >= 1 && current > last ? last : current);
    Prefs::Save();

    if (auto* transition = GetComponent<SceneTransition>()) transition->PerformTransition();
}
