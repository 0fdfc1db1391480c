// The play scene's popups: each board opener copies its own template onto "CanvasUIPopup", under
// the copy name the board looks for, with the animator convention the board closes it by. The win
// and lose popups have tests of their own.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "board/Board.h"
#include "board/board/BoardTestSupport.h"
#include "board/LevelLoader.h"
#include "content/scenes/PlayScene.h"
#include "data/Configure.h"
#include "platform/anim/Animator.h"
#include "platform/core/EngineTesting.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprites.h"
#include "platform/replay/InputPlayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/AudioManager.h"
#include "screens/Popup.h"
#include "screens/PopupOpener.h"

namespace {

// The play scene with the shipped tuning values, as the board's own tests open it.
class PlayPopupsTest : public boardtest::BoardTest {
protected:
    static Board* OpenLevel(int level) {
        EXPECT_TRUE(OpenLevelInPlayScene(level));
        return WaitForLevel(level);
    }
    // The board of that level, once it waits for the first swap; nullptr when it never comes.
    static Board* WaitForLevel(int level) {
        return Engine::StepUntil(
            [level] { return Board::Instance && Board::Instance->levelName() == level &&
                             Board::Instance->state == GAME_STATE::WAITING_USER_SWAP; }, 10)
                   ? Board::Instance.get()
                   : nullptr;
    }

    // Presses the object at its place on the screen and lets the click fire.
    static void Press(const std::string& path) {
        GameObject* go = GameObject::Find(path);
        ASSERT_NE(go, nullptr) << path;
        auto at = InputPlayer::Locate(go);
        ASSERT_TRUE(at) << path;
        Input::InjectPointer(at->x, at->y, true);
        Engine::StepFrames(1);
        Input::InjectPointer(at->x, at->y, false);
        Engine::StepSeconds(0.2f);
    }
};

struct OpenerCase {
    Ref<PopupOpener> Board::*opener;
    const char* copy;
    const char* openState;
};

TEST_F(PlayPopupsTest, EachOpenerCopiesItsTemplateUnderTheNameTheBoardLooksFor) {
    const OpenerCase cases[] = {
        {&Board::completedPopup, "CompletedPopup(Clone)", "Opened"},
        {&Board::winPopup, "WinPopup(Clone)", "Open"},
        {&Board::losePopup, "LosePopup(Clone)", "Open"},
        {&Board::noMatchesPopup, "NoMatchesdPopup(Clone)", "Open"},
        {&Board::plus5MovesPopup, "Plus5MovesPopup(Clone)", "Open"},
        {&Board::amazingPopup, "AmazingPopup(Clone)", "Opened"},
        {&Board::excellentPopup, "ExcellentPopup(Clone)", "Opened"},
        {&Board::greatPopup, "GreatPopup(Clone)", "Opened"},
        {&Board::rewardShowPopup, "RewardShowing(Clone)", "Open"},
        {&Board::freeVideoCoinsPopup, "FreeCoinByVideo(Clone)", "Open"},
    };
    // SWEETGRID_POPUP_SHOTS=1 writes a picture of each open popup, for looking at the panels.
    bool shots = std::getenv("SWEETGRID_POPUP_SHOTS") != nullptr;
    if (shots) RenderSystem::Init({720, 1280, true});
    Board* board = OpenLevel(1);
    ASSERT_NE(board, nullptr);
    for (const OpenerCase& c : cases) {
        (board->*c.opener)->OpenPopup(false);
        GameObject* copy = GameObject::Find(std::string("CanvasUIPopup/") + c.copy);
        ASSERT_NE(copy, nullptr) << c.copy;
        auto* popup = copy->GetComponent<Popup>();
        ASSERT_NE(popup, nullptr) << c.copy;
        EXPECT_EQ(copy->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).name, c.openState) << c.copy;
        Engine::StepSeconds(0.5f);
        std::string shot = ::testing::TempDir() + "popup_" + copy->name.substr(0, copy->name.find('(')) + ".png";
        if (shots && RenderSystem::Screenshot(shot)) std::printf("screenshot: %s\n", shot.c_str());
        // The way the board closes this convention takes it and its backdrop away.
        if (std::string(c.openState) == "Open") popup->CloseNoSound();
        else popup->ClosedNoSound();
        Engine::StepSeconds(0.8f);
        EXPECT_EQ(GameObject::Find(std::string("CanvasUIPopup/") + c.copy), nullptr) << c.copy;
        EXPECT_EQ(GameObject::Find("CanvasUIPopup/PopupBackground"), nullptr) << c.copy;
    }
}

TEST_F(PlayPopupsTest, CloseButtonOfAnInfoPanelClosesItWithTheClick) {
    Board* board = OpenLevel(2);
    ASSERT_NE(board, nullptr);
    board->freeVideoCoinsPopup->OpenPopup(false);
    Engine::StepSeconds(0.5f);
    AudioManager::instance->requested.clear();
    Press("CanvasUIPopup/FreeCoinByVideo(Clone)/Panel/BtnClose");
    EXPECT_EQ(AudioManager::instance->requested, std::vector<std::string>{"ButtonClickAudio"});
    Engine::StepSeconds(0.5f);
    EXPECT_EQ(GameObject::Find("FreeCoinByVideo(Clone)"), nullptr);
}

}  // namespace
