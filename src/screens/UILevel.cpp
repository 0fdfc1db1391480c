/*
 * Turns a map button's place in the scene into a level number, and the player's progress into what
 * a tap may do. Start fixes number and status once, and LevelClick relies on that status
 * afterwards. A tap stores the level, moves the map marker, loads the level data and only then
 * opens the popup, so the popup reads a loader that already holds the tapped level. Sprites come
 * from the MapScene singleton.
 */
#include "screens/UILevel.h"

#include "board/LevelLoader.h"
#include "data/Configure.h"
#include "data/GameData.h"
#include "platform/core/GameObject.h"
#include "platform/sys/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/AnimatedButton.h"
#include "screens/MapScene.h"
#include "screens/MapWorlds.h"
#include "screens/NewHelpController.h"

namespace {

// Index 0 is the opened look, 1 the current one and 2 the locked one. Without a map the result is
// null, and callers assign it as it is.
std::shared_ptr<Sprite> Look(int index) {
    MapScene* map = MapScene::Instance.get();
    return map ? map->arrspriteLevelStatus[index] : nullptr;
}

}  // namespace

void UILevel::Start() {
    MapScene* map = MapScene::Instance.get();
    int world = MapWorlds::WorldOfScene(map ? map->getSceneName() : std::string());
    // Sibling order decides the numbering: in world 1 the index itself is the level, and each
    // later world adds kLevelsPerWorld. Reordering siblings therefore renumbers buttons. Outside a
    // world scene the preset level stays.
    if (world >= 1) level = gameObject()->GetSiblingIndex() + MapWorlds::kLevelsPerWorld * (world - 1);
    if (number) number->text = std::to_string(level);

    const int current = GameData::GetLevelActive();
    auto* press = button ? button->GetComponent<AnimatedButton>() : nullptr;
    if (level == current) {
        status = MAP_LEVEL_STATUS::CURRENT;
        if (background) background->sprite = Look(1);
        if (press) {
            press->SetEnabled(true);
            press->interactable = true;
        }
        if (Particle && button) {
            GameObject* glow = Instantiate(Particle.get(), button->transform()->position(), Vec3{}, gameObject());
            // Behind the plate, so the number stays readable.
            if (glow) {
                glow->SetActive(true);
                glow->SetSiblingIndex(0);
            }
        }
        if (level == Configure::MAX_LEVEL) ShowStars(GameData::GetLevelStar(level));
    } else if (level < current) {
        status = MAP_LEVEL_STATUS::OPENED;
        if (background) background->sprite = Look(0);
        if (press) {
            press->SetEnabled(true);
            press->interactable = true;
        }
        ShowStars(GameData::GetLevelStar(level));
    } else {
        status = MAP_LEVEL_STATUS::LOCKED;
        if (background) background->sprite = Look(2);
        // LevelClick tests the status as well, so a locked level does not depend on this switch
        // alone.
        if (press) press->SetEnabled(false);
        for (Image* star : {star1.get(), star2.get(), star3.get()})
            if (star) star->gameObject()->SetActive(false);
    }
}

void UILevel::ShowStars(int stars) {
    if (stars <= 0) return;  // the authored looks stay
    MapScene* map = MapScene::Instance.get();
    if (!map) return;
    Image* images[3] = {star1.get(), star2.get(), star3.get()};
    // With 2 stars, the first two images get sprite 0 and the third gets sprite 1.
    for (int i = 0; i < 3; ++i)
        if (images[i]) images[i]->sprite = map->arrspriteStarStatus[i < stars ? 0 : 1];
}

void UILevel::SetStatusNotActive() {
    if (background) background->sprite = Look(2);
}

void UILevel::LevelClick() {
    if (status == MAP_LEVEL_STATUS::LOCKED) return;
    Prefs::SetInt("LAST-CLICK-LEVEL", level);
    Prefs::Save();
    MapScene* map = MapScene::Instance.get();
    if (map) map->SetMePosition();
    if (LevelLoader* loader = LevelLoader::instance.get()) {
        int previous = loader->level;
        // LoadLevel is not given a number, so the loader's level must be set before the call.
        loader->level = level;
        // A level file that cannot be read opens nothing: the loader keeps the level it had.
        if (!loader->LoadLevel(false)) {
            loader->level = previous;
            return;
        }
    }
    if (map) map->ShowLevelPopupFromLevelUI();
    StartCoroutine(ShowHelpAfterTap());
}

void UILevel::ShowHelp(int) { StartCoroutine(ShowHelpAfterTap()); }

Routine UILevel::ShowHelpAfterTap() {
    co_await WaitForSeconds{0.5f};
    // Looked up after the wait, not before it, because the controller may have changed in that
    // half second.
    if (NewHelpController* help = NewHelpController::instance.get()) {
        help->bIsHelp = true;
        help->ShowOnMap();
    }
}
