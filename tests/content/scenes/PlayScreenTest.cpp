// The play screen's own controls, pressed where the player presses them: the hint button, the
// booster bar and the booster shop it opens.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "board/Board.h"
#include "board/Booster.h"
#include "board/Item.h"
#include "board/Node.h"
#include "board/LevelLoader.h"
#include "content/scenes/PlayScene.h"
#include "data/Configure.h"
#include "data/GameData.h"
#include "platform/core/EngineTesting.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/replay/InputPlayer.h"
#include "platform/sdk/Analytics.h"
#include "platform/sys/Files.h"
#include "platform/sys/Prefs.h"
#include "platform/sys/SysTestSupport.h"
#include "platform/ui/EventSystem.h"
#include "screens/ComboActionController.h"
#include "screens/PopupOpener.h"
#include "platform/ui/Text.h"
#include "support/ScreenFixture.h"
#include "support/ScreenTaps.h"

namespace {

using screentest::Label;
using screentest::Tap;

// Each test opens its level through Open and sets the counts and coins it needs in me before that
// call, so the level starts with them.
class PlayScreenTest : public ScreenFixture {
protected:
    // Loads the level and steps the engine until the board waits for a swap, for at most 15
    // seconds. The checks are EXPECTs, so a level that fails to open marks the test as failed but
    // still returns what Board::Instance holds, which may be null. The caller gets a plain pointer
    // and does not own the board.
    Board* Open(int level) {
        EXPECT_TRUE(OpenLevelInPlayScene(level));
        // Board::Instance is tested before its state is read, because the condition also runs in
        // frames where the scene has not made a board yet.
        bool ready = Engine::StepUntil(
            [] { return Board::Instance && Board::Instance->state == GAME_STATE::WAITING_USER_SWAP; }, 15);
        EXPECT_TRUE(ready) << "level " << level << " never opened";
        return Board::Instance.get();
    }
};

constexpr const char* kRowButton = "CanvasUIBoard/Booster/Row Booster";
// A popup on screen is a copy of its template, so its path carries the "(Clone)" suffix.
constexpr const char* kRowShop = "CanvasUIPopup/RowBoosterPopup(Clone)";

TEST_F(PlayScreenTest, HintButtonSpendsAFreeHint) {
    Board* b = Open(25);
    ASSERT_EQ(Label("CanvasUIBoard/BtnSearch/Badge/Count"), "2");
    ASSERT_TRUE(Tap("CanvasUIBoard/BtnSearch"));
    Engine::StepSeconds(0.5f);
    EXPECT_EQ(b->hintCount(), 1);
    EXPECT_EQ(Label("CanvasUIBoard/BtnSearch/Badge/Count"), "1");
    EXPECT_FALSE(b->hintItems.empty()) << "the hint shows a move";
}

TEST_F(PlayScreenTest, OwnedBoosterIsArmedByItsButton) {
    me->rowBreaker = 2;
    Board* b = Open(25);
    EXPECT_EQ(Label(std::string(kRowButton) + "/Badge/Count"), "2");
    ASSERT_TRUE(Tap(kRowButton));
    Engine::StepFrames(2);
    EXPECT_EQ(b->booster, BOOSTER_TYPE::ROW_BREAKER);
    EXPECT_TRUE(GameObject::Find(std::string(kRowButton) + "/Active")) << "the armed glow shows";
    EXPECT_FALSE(GameObject::Find(kRowShop));
}

TEST_F(PlayScreenTest, BoosterBarFollowsTheUnlockLevels) {
    Open(12);  // single and row are offered; column from 15, rainbow from 18, oven from 25
    EXPECT_TRUE(GameObject::Find("CanvasUIBoard/Booster/Single Booster"));
    EXPECT_TRUE(GameObject::Find(kRowButton));
    EXPECT_FALSE(GameObject::Find("CanvasUIBoard/Booster/Column Booster"));
    EXPECT_FALSE(GameObject::Find("CanvasUIBoard/Booster/Oven Booster"));
}

TEST_F(PlayScreenTest, EmptyBoosterOpensTheShopAndBuyingWithExactCoinsArmsIt) {
    // The balance equals the price exactly, the lowest one that may still buy: price - price
    // leaves 0. A shop that asked for more coins than the price would refuse here.
    me->iCoin = Configure::instance->rowBreakerCost1;
    // Both numbers are copied before the purchase, because me->iCoin changes with it and the
    // expected event text needs the old balance.
    const int price = me->iCoin, amount = Configure::instance->package1Amount;
    Board* b = Open(25);
    // Emptied after the level has opened, so the search at the end looks at records from the shop
    // visit and not from loading.
    Analytics::Reset();
    ASSERT_TRUE(Tap(kRowButton));
    Engine::StepSeconds(0.6f);
    ASSERT_TRUE(GameObject::Find(kRowShop)) << "no booster left: the shop opens";
    EXPECT_EQ(b->state, GAME_STATE::OPENING_POPUP);
    EXPECT_TRUE(GameObject::Find("CanvasUIPopup/CoinBar")) << "the coin bar shows over the shop";
    EXPECT_EQ(Label(std::string(kRowShop) + "/Panel/Package1/Cost"), std::to_string(price));

    ASSERT_TRUE(Tap(std::string(kRowShop) + "/Panel/Package1"));
    // The coins, the armed booster and the board state are checked 0.3 seconds after the press.
    // The shop gets one more second before it has to be gone, so the purchase must not wait for
    // the closing animation.
    Engine::StepSeconds(0.3f);
    EXPECT_EQ(GameData::GetPlayerCoin(), 0);
    EXPECT_EQ(GameData::GetRowBreaker(), amount);
    EXPECT_EQ(b->booster, BOOSTER_TYPE::ROW_BREAKER) << "a bought booster is armed at once";
    EXPECT_EQ(b->state, GAME_STATE::WAITING_USER_SWAP);
    EXPECT_EQ(Label(std::string(kRowButton) + "/Badge/Count"), std::to_string(amount));
    EXPECT_FALSE(GameObject::Find(std::string(kRowButton) + "/Plus"));
    Engine::StepSeconds(1.0f);
    EXPECT_FALSE(GameObject::Find(kRowShop)) << "the shop closed after the purchase";
    EXPECT_FALSE(GameObject::Find("CanvasUIPopup/CoinBar"));

    // CUR_COIN_ carries the balance before the purchase: the player held price coins, paid price
    // and has 0 now, yet the text ends its coin part with price. One matching record is enough,
    // whatever else was recorded.
    bool sent = false;
    for (const AnalyticsRecord& r : Analytics::records())
        sent = sent || r.name == Configure::instance->GetVerisonCode() + ":BUY_ITEM:RowBreaker:CUR_LEVEL_25:CUR_COIN_" +
                                     std::to_string(price) + ":AMOUNT_" + std::to_string(amount) + "_SUB_" +
                                     std::to_string(price) + "_COIN";
    EXPECT_TRUE(sent) << "the purchase's design event";
}

TEST_F(PlayScreenTest, ShopWithoutEnoughCoinsOrPressedTwiceSellsAtMostOnce) {
    struct Case {
        int coinsShort;  // coins below the price of package 1 (negative: more than it)
        bool secondPress;
        int boughtPackages;
    };
    // The first case holds price - 1 coins and buys nothing. The second holds price + 200, presses
    // twice and must pay once.
    const Case cases[] = {{1, false, 0}, {-200, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coinsShort);
        // The test framework has already run SetUp before the body and runs TearDown after it.
        // Calling TearDown and then SetUp here keeps the pairs balanced and gives each case a
        // fresh record and scene.
        TearDown();
        SetUp();
        const int price = Configure::instance->rowBreakerCost1;
        me->iCoin = price - c.coinsShort;
        Open(25);
        ASSERT_TRUE(Tap(kRowButton));
        Engine::StepSeconds(0.6f);
        const std::string buy = std::string(kRowShop) + "/Panel/Package1";
        ASSERT_TRUE(Tap(buy));
        if (c.secondPress) {
            Engine::StepSeconds(0.2f);
            Tap(buy);  // the shop may already be closing
        }
        Engine::StepSeconds(0.3f);
        EXPECT_EQ(GameData::GetRowBreaker(), c.boughtPackages * Configure::instance->package1Amount);
        // Worked through: in the first case price - 1 - 0 = price - 1, in the second price + 200 -
        // price = 200. A second sale would lower the balance by another price and double the
        // booster count.
        EXPECT_EQ(GameData::GetPlayerCoin(), price - c.coinsShort - c.boughtPackages * price);
        EXPECT_EQ(GameObject::Find(kRowShop) != nullptr, c.boughtPackages == 0) << "a shop that sold nothing stays";
    }
}

TEST_F(PlayScreenTest, ClosingTheShopGivesTheBoardBack) {
    Board* b = Open(25);
    ASSERT_TRUE(Tap(kRowButton));
    Engine::StepSeconds(0.6f);
    ASSERT_TRUE(Tap(std::string(kRowShop) + "/Panel/Close"));
    // Checked before the extra second of stepping, so the board has to take input again at the
    // close press and not when the shop has finished leaving.
    EXPECT_EQ(b->state, GAME_STATE::WAITING_USER_SWAP);
    Engine::StepSeconds(1.0f);
    EXPECT_FALSE(GameObject::Find(kRowShop));
    EXPECT_FALSE(GameObject::Find("CanvasUIPopup/CoinBar"));
    EXPECT_EQ(b->booster, BOOSTER_TYPE::NONE);
}

TEST_F(PlayScreenTest, PraiseLetsPlayGoOnWhileAShopTakesThePress) {
    Board* b = Open(25);
    Item* middle = b->GetNode(4, 4)->item.get();
    ASSERT_NE(middle, nullptr);
    // Tells whether a press at the middle item's place on screen would hit any UI element. It also
    // gives false when the item has no place on screen. The later check that expects true with the
    // shop open shows that the item can be located.
    auto pressLandsOnUi = [&] {
        auto at = InputPlayer::Locate(middle->gameObject());
        return at && !EventSystem::RaycastAll(*at).empty();
    };
    b->greatPopup->OpenPopup(false);
    Engine::StepSeconds(0.3f);
    ASSERT_TRUE(GameObject::Find("CanvasUIPopup/GreatPopup(Clone)"));
    EXPECT_FALSE(pressLandsOnUi()) << "the praise badge and its backdrop let the swap through";
    // Gives the praise time to leave before the shop is opened, so the second check is about the
    // shop.
    Engine::StepSeconds(2.0f);
    ASSERT_TRUE(Tap(kRowButton));
    Engine::StepSeconds(0.6f);
    ASSERT_TRUE(GameObject::Find(kRowShop));
    EXPECT_TRUE(pressLandsOnUi()) << "an open shop keeps presses off the board";
}

TEST_F(PlayScreenTest, ComboPraiseShowsItsWordWhileTheAnimationRuns) {
    Board* b = Open(25);
    ASSERT_TRUE(b->scriptComboAction);
    const std::string word = "CanvasUIBoard/ComboAction/Word";
    EXPECT_FALSE(GameObject::Find(word));
    b->scriptComboAction->runComboAction(ComboType::COMBO_4);
    // The two waits bracket the animation: the word is up 0.3 seconds after the start and has to
    // be gone at 1.5 seconds.
    Engine::StepSeconds(0.3f);
    EXPECT_EQ(Label(word), "Excellent!");
    Engine::StepSeconds(1.2f);
    EXPECT_FALSE(GameObject::Find(word)) << "the word goes with the end of its animation";
}

}  // namespace
