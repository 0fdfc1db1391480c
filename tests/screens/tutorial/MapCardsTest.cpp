// The map's begin-booster cards: tapping the current level 10, 20 or 23 shows its card over the
// level popup half a second later and goes with the choice of that booster or with the popup; a
// cleared level shows none.
#include "screens/popups/PopupSceneFixture.h"

#include "platform/ui/Image.h"
#include "screens/MapScene.h"
#include "screens/NewHelpController.h"
#include "screens/UILevel.h"

namespace {

class MapCardsTest : public PopupSceneTest {
protected:
    // Taps level `tapped` on the first world's map with `current` as the player's current level.
    void TapOnMap(int current, int tapped) {
        me->iLevelActive = current - 1;
        ClientGameController::Instance->pMe->iLevelActive = current - 1;
        SceneManager::LoadScene("2.MapScene_World1");
        Engine::StepSeconds(1.0f);
        ASSERT_TRUE(MapScene::Instance);
        UILevel* level = MapScene::Instance->LevelButton(tapped);
        ASSERT_TRUE(level && level->background);
        std::optional<Vec2> at = drawn::Centre(level->background->gameObject());  // the drawn plate
        ASSERT_TRUE(at) << "level " << tapped << " is drawn";
        drawn::Press(*at);
    }
};

TEST_F(MapCardsTest, CurrentBoosterLevelShowsItsCardAfterHalfASecond) {
    struct Case {
        int current, tapped;
        const char* card;  // nullptr: none
    };
    for (const Case c : {Case{20, 20, "Level 20 Begin Step 1"}, Case{20, 19, nullptr}, Case{10, 10, "Level 10 Begin Step 1"}}) {
        SCOPED_TRACE(c.tapped);
        TearDown();
        SetUp();
        TapOnMap(c.current, c.tapped);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(WaitFor("CanvasUIPopup/LevelPopup(Clone)"));
        GameObject* help = GameObject::Find("CanvasUIPopup/Help");
        ASSERT_TRUE(help);
        EXPECT_EQ(help->childCount(), 0) << "nothing before half a second";
        Engine::StepSeconds(0.6f);
        NewHelpController* controller = NewHelpController::instance.get();
        ASSERT_TRUE(controller && controller->bIsOnMap);
        if (!c.card) {
            EXPECT_EQ(help->childCount(), 0);
            continue;
        }
        ASSERT_TRUE(GameObject::Find(std::string("CanvasUIPopup/Help/") + c.card));
        EXPECT_EQ(controller->step, 1);
        EXPECT_EQ(help->transform()->GetSiblingIndex() + 1, help->transform()->parent()->childCount())
            << "over the level popup";
        if (c.tapped == 10) {
            // Closed without a choice, the popup takes its card along.
            std::optional<Vec2> close = drawn::Centre(GameObject::Find("CanvasUIPopup/LevelPopup(Clone)/Panel/Close"));
            ASSERT_TRUE(close);
            drawn::Press(*close);
            ASSERT_TRUE(Engine::StepUntil([] { return !GameObject::Find("CanvasUIPopup/LevelPopup(Clone)"); }, 3));
            EXPECT_FALSE(help->activeInHierarchy());
            EXPECT_FALSE(controller->bIsHelp);
            continue;
        }
        // Choosing the booster the card is about ends the lesson.
        GameObject* slot = GameObject::Find("CanvasUIPopup/LevelPopup(Clone)/Panel/Booster2");
        std::optional<Vec2> at = drawn::Centre(slot);
        ASSERT_TRUE(at);
        drawn::Press(*at);
        Engine::StepSeconds(0.3f);
        EXPECT_FALSE(controller->bIsHelp);
        EXPECT_FALSE(help->activeInHierarchy());
    }
}

}  // namespace
