/*
 * Gives the rate buttons one shared path: click sound, the app's own store page, then an analytics
 * event that names the button's place. The event is sent even when the page did not open, since
 * the result of OpenOwn is not used.
 */
#include "services/Rate.h"

#include "board/LevelLoader.h"
#include "data/Configure.h"
#include "platform/sdk/Analytics.h"
#include "screens/AudioManager.h"
#include "services/StorePage.h"

namespace {

void RateAt(const char* place, bool withLevel) {
    Rate::ClickSound();
    StorePage::OpenOwn();
    std::string id = Rate::VersionCode() + place;
    // With no registry and level 12, the map button sends
    // "VerCode_:CLICK_RATE:MAP_SCENE:LEVEL_12"; the title screen's id carries no level.
    if (withLevel) id += std::to_string(Rate::CurrentLevel());
    Analytics::NewDesignEvent(id);
}

}  // namespace

std::string Rate::VersionCode() { return Configure::instance ? Configure::instance->GetVerisonCode() : "VerCode_"; }

int Rate::CurrentLevel() { return LevelLoader::instance ? LevelLoader::instance->level : 0; }

void Rate::ClickSound() {
    if (AudioManager::instance) AudioManager::instance->ButtonClickAudio();
}

void Rate::Rate1Game_HomeScene() { RateAt(":CLICK_RATE:HOME_SCENE", false); }
void Rate::Rate1Game_MapScene() { RateAt(":CLICK_RATE:MAP_SCENE:LEVEL_", true); }
void Rate::Rate1Game_MenuPause() { RateAt(":CLICK_RATE:MENU_PAUSE:LEVEL_", true); }
void Rate::Rate1Game_MenuWin() { RateAt(":CLICK_RATE:MENU_WIN:LEVEL_", true); }
void Rate::Rate1Game_AskMenu() { RateAt(":CLICK_RATE:ASK_MENU:LEVEL_", true); }
