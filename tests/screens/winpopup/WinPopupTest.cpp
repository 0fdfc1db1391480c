// The win popup opened by the board over a real play scene: the stars played one by one with their
// sounds, the score counted up, the first-clear coins shown and flown into the coin bar exactly
// once, the video multiplier paying only on a watched ad, and Next handing the next level to the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/LevelLoader.h"
#include "content/scenes/MapScene.h"
#include "content/scenes/PlayScene.h"
#include "data/Configure.h"
#include "data/GameData.h"
#include "data/PlayerUserInfor.h"
#include "data/save/SaveTestSupport.h"
#include "platform/core/EngineTesting.h"
#include "platform/core/SceneManager.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprites.h"
#include "platform/sdk/Analytics.h"
#include "platform/sys/Format.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/AnimatedButton.h"
#include "screens/AudioManager.h"
#include "screens/MapScene.h"
#include "screens/PopupOpener.h"
#include "screens/StarActionController.h"
#include "screens/UIWinPopup.h"
#include "support/RecordLink.h"

namespace {

// Runs the win popup inside a stepped engine and checks it against the clock. Win loads a level in
// the play scene, waits for a fresh idle board, writes the result straight into it and opens the
// popup, so no swap is played. The tests then advance engine time and read back label texts,
// active flags, child counts and the list of requested sounds. The coin record and the registry
// stay the same across the Win calls of one test, so an amount left by one popup is the starting
// point of the next.
constexpr const char* kCopy = "CanvasUIPopup/WinPopup(Clone)";

class WinPopupTest : public savetest::SaveTest {
protected:
    // Raw pointer to a component the engine owns; it holds until ResetForTests in TearDown.
    Configure* registry = nullptr;
    std::unique_ptr<PlayerUserInfor> me;
    // Holds a plain pointer to the record in me, and GameData::link in turn points here, so both
    // must outlive every use of the coins.
    RecordLink link;

    void SetUp() override {
        SaveTest::SetUp();
        Engine::ResetForTests();
        registry = GameObject::Create("Configure")->AddComponent<Configure>();
        // Three distinct amounts let a label tell which bonus was taken: two stars give 20 and
        // three give 30 in the tests below.
        registry->bonus1Star = 10;
        registry->bonus2Star = 20;
        registry->bonus3Star = 30;
        registry->showHint = false;
        GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
        GameObject::Create("GameData")->AddComponent<GameData>();
        GameObject::Create("AudioManager")->AddComponent<AudioManager>();
        // These four must outlive scene changes: each Win call loads a play scene and one test
        // goes on to the map, while registry and AudioManager::instance stay in use.
        for (const char* n : {"Configure", "LevelLoader", "GameData", "AudioManager"}) DontDestroyOnLoad(GameObject::Find(n));
        me = std::make_unique<PlayerUserInfor>();
        // Base for the coin labels. Tests with a bonus first raise it to what the board would have
        // paid, 530 or 520.
        me->iCoin = 500;
        link.record = me.get();
        GameData::link = &link;
        RegisterPlayScene();
        RegisterMapScenes();
        if (std::getenv("SWEETGRID_WIN_SHOTS")) RenderSystem::Init({720, 1280, true});
    }
    void TearDown() override {
        // The link is a member of this fixture, so the static pointer is cleared here; otherwise
        // it would dangle once the fixture is gone.
        GameData::link = nullptr;
        Engine::ResetForTests();
        RenderSystem::Shutdown();
        SaveTest::TearDown();
    }

    // Plays `level` with the player at `active`, then opens the win popup as the board does after a
    // win with these stars and this bonus outcome; returns the popup's script.
    UIWinPopup* Win(int level, int stars, int bonusStatus, int active = 0, int score = 5000, int best = 9000) {
        // An active of 0 stands for the level itself: Win(4, ...) stores 3, while level 20 with an
        // active of 300 stores 299.
        me->iLevelActive = (active ? active : level) - 1;  // the record keeps the levels before the current one
        // The last level's board reads empty once it is gone (its address may be the new board's).
        Ref<Board> before = Board::Instance;
        if (!OpenLevelInPlayScene(level)) return nullptr;
        // Waits until the previous board is gone and the new one has the right level and is idle.
        // On the first call there is no previous board, so that part holds at once. A timeout
        // gives null, which the callers assert on.
        if (!Engine::StepUntil([level, before] { return !before && Board::Instance &&
                                                Board::Instance->levelName() == level &&
                                                Board::Instance->state == GAME_STATE::WAITING_USER_SWAP; }, 10))
            return nullptr;
        Board* board = Board::Instance.get();
        // Only the fields are written, so the board's own payment for a win does not run. A test
        // that wants first-clear coins in the record must put them there before calling Win.
        board->star = stars;
        board->score = score;
        board->m_iCurBestScore = best;
        board->m_iBonusStatus = bonusStatus;
        // Drops the sounds asked for while the scene was loading, so Requested counts from the
        // opening of the popup.
        AudioManager::instance->requested.clear();
        board->winPopup->OpenPopup(true);
        Engine::StepFrames(1);
        GameObject* copy = GameObject::Find(kCopy);
        return copy ? copy->GetComponent<UIWinPopup>() : nullptr;
    }

    // A missing object yields a text naming its path, so a failed comparison shows which part of
    // the popup was absent.
    static std::string TextAt(const std::string& path) {
        GameObject* go = GameObject::Find(std::string(kCopy) + "/" + path);
        return go ? go->GetComponent<Text>()->text : "<missing " + path + ">";
    }
    static std::string CoinLabel() { return GameObject::Find("CoinBar/Bg/Coin Amount")->GetComponent<Text>()->text; }
    static int Requested(const char* clip) {
        const auto& r = AudioManager::instance->requested;
        return static_cast<int>(std::count(r.begin(), r.end(), clip));
    }
    // Does nothing unless the variable is set, the same one that makes SetUp start the renderer;
    // the two conditions must stay alike.
    static void Shot(const char* name) {
        if (!std::getenv("SWEETGRID_WIN_SHOTS")) return;
        std::string path = ::testing::TempDir() + name;
        if (RenderSystem::Screenshot(path)) std::printf("screenshot: %s\n", path.c_str());
    }
};

// Checks both ends of each range: 0 to 75 gives index 0, 76 to 88 index 1, 89 to 97 index 2, and
// 98 to 99 index 3. With unbroken ranges that is 76, 13, 9 and 2 draws out of 100.
TEST(WinPopupMultiplier, DrawBoundariesGiveTheirFactorAndColour) {
    const Color white{1, 1, 1, 1}, green{0, 1, 0, 1}, yellow{1, 0.92f, 0.016f, 1};
    struct Case {
        int r, index;
        Color colour;
    } cases[] = {{0, 0, white}, {75, 0, white}, {76, 1, white}, {88, 1, white},
                 {89, 2, green}, {97, 2, green}, {98, 3, yellow}, {99, 3, yellow}};
    for (const Case& c : cases) {
        int index = UIWinPopup::MultiplierIndex(c.r);
        EXPECT_EQ(index, c.index) << c.r;
        // Indexes 0 and 1 share white, so only the index check above tells those two apart.
        Color got = UIWinPopup::MultiplierColor(index);
        EXPECT_FLOAT_EQ(got.r, c.colour.r) << c.r;
        EXPECT_FLOAT_EQ(got.g, c.colour.g) << c.r;
        EXPECT_FLOAT_EQ(got.b, c.colour.b) << c.r;
    }
}

// Sound checks fall at about 1.05, 1.55 and 2.05 s after opening, one just behind each star's
// turn. A win with two stars must therefore have asked for the first two clips and not the third.
TEST_F(WinPopupTest, StarsPlayOneByOneWithTheirSoundsAndLightOnlyTheStarsWon) {
    for (int stars = 0; stars <= 3; ++stars) {
        UIWinPopup* win = Win(4, stars, 1);
        ASSERT_NE(win, nullptr) << stars;
        EXPECT_EQ(Requested("Star1Audio"), 0) << "before the first second";
        Engine::StepSeconds(1.05f);
        EXPECT_EQ(Requested("Star1Audio"), stars >= 1 ? 1 : 0) << stars;
        EXPECT_EQ(Requested("Star2Audio"), 0) << stars;
        Engine::StepSeconds(0.5f);
        EXPECT_EQ(Requested("Star2Audio"), stars >= 2 ? 1 : 0) << stars;
        Engine::StepSeconds(0.5f);
        EXPECT_EQ(Requested("Star3Audio"), stars >= 3 ? 1 : 0) << stars;
        if (stars >= 1) {
            EXPECT_EQ(win->scriptStarAction->m_iCurStar, stars);
        }
        Engine::StepSeconds(1.2f);
        EXPECT_TRUE(win->starsDone()) << stars;
        for (int i = 1; i <= 3; ++i) {
            // The picture name decides lit or empty: with two stars, Star1 and Star2 carry UI/star
            // and Star3 carries UI/star_empty.
            auto* star = GameObject::Find(std::string(kCopy) + "/Panel/Stars/Star" + std::to_string(i))->GetComponent<Image>();
            EXPECT_EQ(star->sprite, Sprites::Get(i <= stars ? "UI/star" : "UI/star_empty")) << stars << " star " << i;
        }
        if (stars == 3) Shot("winpopup_3stars.png");
    }
}

TEST_F(WinPopupTest, ScoreCountsUpFromZeroAndANewBestShowsTheBanner) {
    // The last case equals the old best and must not count as a record: the score has to be
    // strictly higher.
    struct Case {
        int score, best;
        bool record;
    } cases[] = {{12345, 9000, true}, {5000, 9000, false}, {9000, 9000, false}};
    for (const Case& c : cases) {
        UIWinPopup* win = Win(3, 2, 1, 0, c.score, c.best);
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(win->txBestScore->text, Format::N0(c.best));
        Engine::StepSeconds(0.7f);
        // The commas must go before parsing, since stoi stops at the first one and would read
        // "7,200" as 7.
        int shown = std::stoi([&] { std::string s = TextAt("Panel/GroupCurScore/Value"); s.erase(std::remove(s.begin(), s.end(), ','), s.end()); return s; }());
        EXPECT_GT(shown, 0) << c.score;
        EXPECT_LT(shown, c.score) << "counted, not set at once";
        // Now 1.7 s in: the count has ended but the banner is not due yet. The next step, to 2.1
        // s, passes its 2 s mark.
        Engine::StepSeconds(1.0f);
        EXPECT_EQ(TextAt("Panel/GroupCurScore/Value"), Format::N0(c.score));
        EXPECT_FALSE(win->objKylucmoi->activeSelf()) << "the banner waits 2 s";
        Engine::StepSeconds(0.4f);
        // The best-score group and the banner exclude each other: a record swaps one for the
        // other.
        EXPECT_EQ(win->objGroupBestScore->activeSelf(), !c.record) << c.score;
        EXPECT_EQ(win->objKylucmoi->activeSelf(), c.record) << c.score;
        if (c.record) {
            EXPECT_EQ(TextAt("Panel/Kylucmoi/Value"), Format::N0(c.score));
            Shot("winpopup_record.png");
        }
    }
}

TEST_F(WinPopupTest, FirstClearCoinsFlyIntoTheCoinBarOneByOneAndArePaidOnce) {
    me->iCoin = 530;  // the board has paid the 30 coins of three stars
    UIWinPopup* win = Win(5, 3, 0);
    ASSERT_NE(win, nullptr);
    // The label starts at the record minus the bonus, 530 - 30 = 500, and catches up as coins
    // land.
    EXPECT_EQ(CoinLabel(), "500");
    EXPECT_EQ(TextAt("Panel/Bonus/BonusText"), "30");
    Engine::StepSeconds(2.3f);
    EXPECT_EQ(win->objCoinTrans->transform()->childCount(), 1) << "only the coin template before 2.5 s";
    Engine::StepSeconds(0.5f);
    Shot("winpopup_coins.png");
    // At 2.8 s the flight has run for 0.3 s, so about three coins have left; the bounds of 2 and 4
    // allow for frame rounding.
    int launched = 30 - std::stoi(TextAt("Panel/Bonus/BonusText"));
    EXPECT_GE(launched, 2);
    EXPECT_LE(launched, 4);  // one every 0.1 s
    // Thirty coins at 0.1 s each need about 3 s from the 2.5 s mark; stopping at 6.8 s leaves time
    // for the last one to land.
    Engine::StepSeconds(4.0f);
    EXPECT_EQ(TextAt("Panel/Bonus/BonusText"), "0");
    EXPECT_EQ(CoinLabel(), "530") << "each arriving coin raises the label by one";
    EXPECT_EQ(GameData::GetPlayerCoin(), 530) << "the popup pays nothing the board has paid";
    EXPECT_EQ(Requested("CoinBonusAudio"), 30);
}

TEST_F(WinPopupTest, NoBonusWithoutStarsOrOnAReplayAndNoVideoButton) {
    // Coins need status 0 together with at least one star. The pair 0/0 has the right status but
    // no star, and 3/1 has the stars but the wrong status.
    for (auto [stars, status] : {std::pair{0, -1}, {0, 0}, {3, 1}, {2, -1}}) {
        UIWinPopup* win = Win(6, stars, status);
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(TextAt("Panel/Bonus/BonusText"), "0") << stars << "/" << status;
        EXPECT_EQ(CoinLabel(), "500");
        EXPECT_FALSE(win->objBtnX2Coins->activeSelf()) << stars << "/" << status;
        // Runs past the 2.5 s mark at which coins would start to fly.
        Engine::StepSeconds(3.5f);
        EXPECT_EQ(win->objCoinTrans->transform()->childCount(), 1) << "no coin flies";
        EXPECT_FALSE(win->objBtnX2Coins->activeSelf()) << "the re-check keeps it hidden";
    }
}

TEST_F(WinPopupTest, AWatchedAdPaysTheDrawnMultipleOnceAndASkipPaysNothing) {
    me->iCoin = 520;  // two stars' 20 paid by the board
    UIWinPopup* win = Win(7, 2, 0);
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(win->objBtnX2Coins->activeSelf());
    EXPECT_FALSE(win->objBtnX2Coins->GetComponent<AnimatedButton>()->interactable) << "no ads hub: no ad ready";
    win->OnClickBtn_WatchVideo_X2Coins();  // nothing to show: nothing paid
    EXPECT_EQ(GameData::GetPlayerCoin(), 520);
    Engine::StepSeconds(6.0f);  // the first-clear coins have flown
    EXPECT_EQ(CoinLabel(), "520");

    // Overwrites the random draw to make the payment predictable: index 1 doubles the 20 coins to
    // 40, and 520 + 40 = 560.
    win->m_iRandX = 1;  // "x2"
    win->OnSuccess_WatchVideo_X2Coins();
    EXPECT_EQ(GameData::GetPlayerCoin(), 560);
    // The record is paid at once, but the label waits for the coins to land, so the two differ by
    // 40 for now.
    EXPECT_EQ(CoinLabel(), "520");
    EXPECT_FALSE(win->objBtnX2Coins->activeSelf());
    win->OnSuccess_WatchVideo_X2Coins();  // a late second callback
    EXPECT_EQ(GameData::GetPlayerCoin(), 560) << "paid once";
    // The bonus text climbs by one every 0.085 s after a 0.25 s lead: 20 steps end at 1.95 s and
    // 40 at 3.65 s.
    Engine::StepSeconds(0.25f + 20 * 0.085f);
    EXPECT_EQ(TextAt("Panel/Bonus/BonusText"), "20") << "counting up to 40";
    Engine::StepSeconds(20 * 0.085f + 0.1f);
    EXPECT_EQ(TextAt("Panel/Bonus/BonusText"), "40");
    Engine::StepSeconds(0.9f);
    EXPECT_EQ(win->objCoinTrans->transform()->childCount(), 1) << "the flight waits 1 s";
    Engine::StepSeconds(6.0f);
    EXPECT_EQ(CoinLabel(), "560");
    EXPECT_EQ(GameData::GetPlayerCoin(), 560);
    Engine::StepSeconds(1.5f);
    EXPECT_FALSE(win->objBtnX2Coins->activeSelf()) << "never back after a payment";

    // The record still holds 560 here, and Win adds nothing to it, so the last check would reveal
    // a payment for the skipped ad.
    UIWinPopup* skipped = Win(8, 2, 0);
    ASSERT_NE(skipped, nullptr);
    skipped->OnFailse_WatchVideo_X2Coins();
    Engine::StepSeconds(1.5f);
    EXPECT_FALSE(skipped->objBtnX2Coins->activeSelf());
    EXPECT_EQ(GameData::GetPlayerCoin(), 560);
}

TEST_F(WinPopupTest, NextHandsTheNewestLevelOnToTheMapOnly) {
    struct Case {
        // The value of autoPopup before the call and the one wanted after it. Only 36 with 37
        // active changes it; the replay of 20 keeps 0 or 12 as it was, and 500 and 3999 leave 0
        // although the next level is active.
        int level, activeAfter, before, expected;
        const char* caption;
    } cases[] = {
        {36, 37, 0, 37, "Next"},   {500, 501, 0, 0, "Next"},     {20, 300, 0, 0, "Next"},
        {20, 300, 12, 12, "Next"}, {3999, 4000, 0, 0, "Next"}, {4000, 4000, 0, 0, "Close"},
    };
    for (const Case& c : cases) {
        UIWinPopup* win = Win(c.level, 3, 1, c.activeAfter);
        ASSERT_NE(win, nullptr) << c.level;
        EXPECT_EQ(TextAt("Panel/BtnNext/Caption"), c.caption) << c.level;
        EXPECT_EQ(TextAt("Panel/Ribbon/Level"), "Level " + std::to_string(c.level));
        // Set after Win, so that nothing done while opening the level can alter the starting
        // value.
        registry->autoPopup = c.before;
        win->MapAutoPopup();
        EXPECT_EQ(registry->autoPopup, c.expected) << c.level;
    }
}

TEST_F(WinPopupTest, NextGoesBackToTheMapWhichOpensTheNextLevel) {
    UIWinPopup* win = Win(36, 3, 1, 37);
    ASSERT_NE(win, nullptr);
    Engine::StepSeconds(1.0f);
    // Cleared again so that the click sound counted below comes from this press.
    AudioManager::instance->requested.clear();
    auto* next = GameObject::Find(std::string(kCopy) + "/Panel/BtnNext")->GetComponent<AnimatedButton>();
    next->onClick().Invoke();
    EXPECT_GE(Requested("ButtonClickAudio"), 1);
    ASSERT_TRUE(Engine::StepUntil([] { return SceneManager::activeSceneName().find("2.MapScene") != std::string::npos; }, 5));
    // The map plays the unlock and opens the next level's popup by itself.
    ASSERT_TRUE(Engine::StepUntil([] { return MapScene::Instance && MapScene::Instance->levelPopup &&
                                              MapScene::Instance->levelPopup->openRequests == 1; }, 8));
    EXPECT_EQ(LevelLoader::instance->level, 37);
}

// The panel belongs to the board, not to the popup; it is checked at 1.8 s and 2.2 s, on either
// side of the 2 s mark.
TEST_F(WinPopupTest, AtARateLevelTheRatePanelShowsAfterTwoSeconds) {
    ASSERT_NE(Win(20, 3, 1), nullptr);
    GameObject* rate = Board::Instance->objMenuRate.get();
    ASSERT_NE(rate, nullptr);
    Engine::StepSeconds(1.8f);
    EXPECT_FALSE(rate->activeSelf());
    Engine::StepSeconds(0.4f);
    EXPECT_TRUE(rate->activeSelf());
}

// Two wins share one run and both must report an open count of 2; a count raised at every win
// would differ between them.
TEST_F(WinPopupTest, TheWinIsReportedAndTheOpenCountRisesOncePerRun) {
    Analytics::Reset();
    ASSERT_NE(Win(9, 1, 1, 0, 777), nullptr);
    ASSERT_NE(Win(10, 1, 1, 0, 888), nullptr);
    std::vector<std::string> wins, progressions;
    for (const AnalyticsRecord& r : Analytics::records()) {
        if (r.type == "event" && r.name == "plv_level_youwin") wins.push_back(r.params.at(0).second);
        if (r.type == "progression") progressions.push_back(r.name);
    }
    EXPECT_EQ(wins, (std::vector<std::string>{"level_9", "level_10"}));
    ASSERT_EQ(progressions.size(), 2u);
    EXPECT_NE(progressions[0].find("WIN_LEVEL_9:OPEN_GAME_COUNT_2"), std::string::npos) << progressions[0];
    EXPECT_NE(progressions[1].find("WIN_LEVEL_10:OPEN_GAME_COUNT_2"), std::string::npos) << progressions[1];
}

}  // namespace
