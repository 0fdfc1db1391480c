/*
 * Exercises GameData's static getters and savers against a player record held in memory and the
 * UserData.xml they write. GameData reaches that record through a link; the tests install their
 * own, which also tells it the loaded level and collects the results pushed to the server. Callers
 * count levels from 1 while the score and star arrays start at 0, and iLevelActive holds the
 * number of cleared levels, so the active level is one higher. Further tests cover error events,
 * the single instance and the first-start preferences.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/Configure.h"
#include "data/GameData.h"
#include "data/GameDataLink.h"
#include "data/InitialPlayerPrefs.h"
#include "data/PlayerUserInfor.h"
#include "data/save/SaveTestSupport.h"
#include "platform/core/EngineTesting.h"
#include "platform/core/GameObject.h"
#include "support/RecordLink.h"

namespace {

// Gives each test a new record, an installed link and a list of the system errors raised, so a
// test can change the record directly and then observe what GameData does with it.
class GameDataTest : public savetest::SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        Engine::ResetForTests();
        me = std::make_unique<PlayerUserInfor>();
        link.record = me.get();
        GameData::link = &link;
        errorToken = GameData::OnSystemError.Subscribe([this](const std::string& e) { errors.push_back(e); });
    }
    // The handler captures this fixture and the static link points at one of its members. Both
    // must be undone here, or GameData would keep using them after the fixture is gone.
    void TearDown() override {
        GameData::OnSystemError.Unsubscribe(errorToken);
        GameData::link = nullptr;
        Engine::ResetForTests();
        SaveTest::TearDown();
    }

    // A record that has cleared `cleared` levels in order.
    void Cleared(int cleared) { me->iLevelActive = cleared; }

    std::unique_ptr<PlayerUserInfor> me;
    // Setting its record to null plays the case of no player data; pushes lists level and score
    // pairs in the order sent.
    RecordLink link;
    std::vector<std::string> errors;
    EventToken errorToken = 0;
};

// --- Coins and boosters ----------------------------------------------------------------------

struct FieldCase {
    // Becomes the suffix of the generated test's name, so it has to be unique and consist of
    // letters, digits or underscores.
    const char* name;
    int (*get)();
    void (*save)(int);
    // A pointer to member lets one test body read the same field from the live record and from one
    // reread from disk.
    int PlayerUserInfor::*field;
};

class GameDataFields : public GameDataTest, public ::testing::WithParamInterface<FieldCase> {};

// The -5 shows that savers do not clamp, and the 37 that a later save replaces an earlier one.
TEST_P(GameDataFields, SaverStoresTheValueUnchangedAndWritesUserData) {
    const FieldCase& c = GetParam();
    c.save(-5);
    EXPECT_EQ((*me).*c.field, -5);
    EXPECT_EQ(c.get(), -5);
    ASSERT_TRUE(Exists("UserData.xml"));
    c.save(37);
    EXPECT_EQ(c.get(), 37);
    // A fresh record holds nothing from memory, so its value can only have come from the written
    // file.
    PlayerUserInfor reread;
    ASSERT_TRUE(reread.new_readUserData(false));
    EXPECT_EQ(reread.*c.field, 37);
}

INSTANTIATE_TEST_SUITE_P(
    All, GameDataFields,
    ::testing::Values(
        FieldCase{"Coin", &GameData::GetPlayerCoin, &GameData::SavePlayerCoin, &PlayerUserInfor::iCoin},
        FieldCase{"Single", &GameData::GetSingleBreaker, &GameData::SaveSingleBreaker, &PlayerUserInfor::singleBreaker},
        FieldCase{"Row", &GameData::GetRowBreaker, &GameData::SaveRowBreaker, &PlayerUserInfor::rowBreaker},
        FieldCase{"Column", &GameData::GetColumnBreaker, &GameData::SaveColumnBreaker, &PlayerUserInfor::columnBreaker},
        FieldCase{"Rainbow", &GameData::GetRainbowBreaker, &GameData::SaveRainbowBreaker, &PlayerUserInfor::rainbowBreaker},
        FieldCase{"Oven", &GameData::GetOvenBreaker, &GameData::SaveOvenBreaker, &PlayerUserInfor::ovenBreaker},
        FieldCase{"FiveMoves", &GameData::GetBeginFiveMoves, &GameData::SaveBeginFiveMoves, &PlayerUserInfor::beginFiveMoves},
        FieldCase{"BeginRainbow", &GameData::GetBeginRainbow, &GameData::SaveBeginRainbow, &PlayerUserInfor::beginRainbow},
        FieldCase{"BeginBomb", &GameData::GetBeginBombBreaker, &GameData::SaveBeginBombBreaker, &PlayerUserInfor::beginBombBreaker}),
    [](const auto& info) { return std::string(info.param.name); });

// The booster save must not raise the event, so two saves give a count of one.
TEST_F(GameDataTest, CoinSaveAsksForTheCoinLabelsAndOnlyCoinSaves) {
    int raised = 0;
    EventToken t = GameData::OnPlayerCoinSaved.Subscribe([&] { ++raised; });
    GameData::SaveRowBreaker(3);
    GameData::SavePlayerCoin(120);
    GameData::OnPlayerCoinSaved.Unsubscribe(t);
    EXPECT_EQ(raised, 1);
}

// A missing record must not crash reads: the active level falls back to 1 and the rest to 0.
TEST_F(GameDataTest, WithoutARecordReadsAreSafeDefaultsAndSavesStoreNothing) {
    link.record = nullptr;
    EXPECT_EQ(GameData::GetLevelActive(), 1);
    EXPECT_EQ(GameData::GetLevelScore(5), 0);
    EXPECT_EQ(GameData::GetLevelStar(5), 0);
    EXPECT_EQ(GameData::GetPlayerCoin(), 0);
    GameData::SavePlayerCoin(10);
    EXPECT_FALSE(Exists("UserData.xml"));
}

// --- Levels ----------------------------------------------------------------------------------

struct ActiveCase {
    int stored;
    int returned;
    // What the record holds after the read, as reading also corrects a value out of range.
    int left;
};

class GameDataLevelActive : public GameDataTest, public ::testing::WithParamInterface<ActiveCase> {};

TEST_P(GameDataLevelActive, IsClampedInMemoryButNotWritten) {
    me->iLevelActive = GetParam().stored;
    EXPECT_EQ(GameData::GetLevelActive(), GetParam().returned);
    EXPECT_EQ(me->iLevelActive, GetParam().left);
    EXPECT_FALSE(Exists("UserData.xml"));
}

// The stored count is first brought into 0 to 3999, then 1 is added: -3 becomes 0 and returns 1,
// while 4000 becomes 3999 and returns 4000.
INSTANTIATE_TEST_SUITE_P(Values, GameDataLevelActive,
                         ::testing::Values(ActiveCase{0, 1, 0}, ActiveCase{11, 12, 11}, ActiveCase{3999, 4000, 3999},
                                           ActiveCase{4000, 4000, 3999}, ActiveCase{-3, 1, 0}));

// Levels below 1 read the first slot and levels above 4000 the last, index 3999. An empty array
// gives 0.
TEST_F(GameDataTest, LevelReadsBringTheLevelIntoRange) {
    me->arrLevelScore[0] = 10;
    me->arrStar[0] = 1;
    me->arrLevelScore[3999] = 40;
    me->arrStar[3999] = 3;
    EXPECT_EQ(GameData::GetLevelScore(0), 10);
    EXPECT_EQ(GameData::GetLevelScore(-7), 10);
    EXPECT_EQ(GameData::GetLevelScore(5000), 40);
    EXPECT_EQ(GameData::GetLevelStar(1), 1);
    EXPECT_EQ(GameData::GetLevelStar(4001), 3);
    me->arrStar.clear();
    EXPECT_EQ(GameData::GetLevelStar(1), 0);
}

// With 11 levels cleared, level 12 is the current one. Winning it raises the count to 12, makes 13
// active and fills index 11.
TEST_F(GameDataTest, FirstWinOfTheCurrentLevelUnlocksTheNextSavesAndPushes) {
    Cleared(11);
    link.loadedLevel = 12;
    GameData::SaveLevelStatistics(12, 900, 2);
    EXPECT_EQ(me->iLevelActive, 12);
    EXPECT_EQ(GameData::GetLevelActive(), 13);
    EXPECT_EQ(me->arrLevelScore[11], 900);
    EXPECT_EQ(me->arrStar[11], 2);
    EXPECT_EQ(me->iStar, 2);
    EXPECT_EQ(link.pushes, (std::vector<std::pair<int, int>>{{12, 900}}));
    EXPECT_TRUE(errors.empty());

    PlayerUserInfor reread;
    ASSERT_TRUE(reread.new_readUserData(false));
    EXPECT_EQ(reread.iLevelActive, 12);
    EXPECT_EQ(reread.arrLevelScore[11], 900);
}

// Only the gain in stars is added to the total: 20 - 1 + 3 = 22.
TEST_F(GameDataTest, ReplayOfAnOlderLevelUpdatesItsResultAndStarsButNotTheProgress) {
    Cleared(11);
    me->arrLevelScore[6] = 300;
    me->arrStar[6] = 1;
    me->iStar = 20;
    me->arrSynchMark[6] = 1;
    link.loadedLevel = 7;
    GameData::SaveLevelStatistics(7, 800, 3);
    EXPECT_EQ(me->iLevelActive, 11);
    EXPECT_EQ(me->arrLevelScore[6], 800);
    EXPECT_EQ(me->arrStar[6], 3);
    EXPECT_EQ(me->iStar, 22);
    // The server holds the older score until the push is confirmed.
    EXPECT_EQ(me->arrSynchMark[6], 0);
    EXPECT_EQ(link.pushes.size(), 1u);
}

// An equal score does not count as better, and the three stars offered are ignored along with it,
// so nothing is stored, pushed or written.
TEST_F(GameDataTest, AScoreThatDoesNotBeatTheBestChangesAndSendsNothing) {
    Cleared(11);
    me->arrLevelScore[4] = 500;
    me->arrStar[4] = 2;
    me->arrSynchMark[4] = 1;
    link.loadedLevel = 5;
    GameData::SaveLevelStatistics(5, 500, 3);
    GameData::SaveLevelStatistics(5, 100, 3);
    EXPECT_EQ(me->arrLevelScore[4], 500);
    EXPECT_EQ(me->arrStar[4], 2);
    EXPECT_EQ(me->arrSynchMark[4], 1);
    EXPECT_TRUE(link.pushes.empty());
    EXPECT_FALSE(Exists("UserData.xml"));
}

// The count stops at 3999, which already makes level 4000 active, but the score is still stored.
TEST_F(GameDataTest, WinningTheLastLevelLeavesTheProgressAtTheEnd) {
    Cleared(3999);
    link.loadedLevel = 4000;
    GameData::SaveLevelStatistics(4000, 50, 1);
    EXPECT_EQ(me->iLevelActive, 3999);
    EXPECT_EQ(me->arrLevelScore[3999], 50);
}

// Level 12 would be the next to unlock, yet the loaded level is 3, so the progress stays.
TEST_F(GameDataTest, UnlockFollowsTheLoadedLevelNotTheArgument) {
    Cleared(11);
    link.loadedLevel = 3;
    GameData::SaveLevelStatistics(12, 100, 1);
    EXPECT_EQ(me->iLevelActive, 11);
}

TEST_F(GameDataTest, StarsAboveThreeAreCappedSoTheTotalStaysRight) {
    link.loadedLevel = 1;
    GameData::SaveLevelStatistics(1, 100, 9);
    EXPECT_EQ(me->arrStar[0], 3);
    EXPECT_EQ(me->iStar, 3);
}

struct FailureCase {
    const char* name;
    int level;
    bool record;
};

class GameDataFailures : public GameDataTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(GameDataFailures, SendTheSystemErrorEventAndPushNothing) {
    if (!GetParam().record) link.record = nullptr;
    GameObject::Create("Configure")->AddComponent<Configure>()->strAppVersion_AND = "1.4-57";
    // Differs from the levels passed in, which shows that the event reports the loaded level and
    // not the argument.
    link.loadedLevel = 42;
    GameData::SaveLevelStatistics(GetParam().level, 100, 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "VerCode_57:SYSTEM_ERROR:GameData.SaveLevelStatistics:LEVEL_42");
    EXPECT_TRUE(link.pushes.empty());
    EXPECT_FALSE(Exists("UserData.xml"));
}

INSTANTIATE_TEST_SUITE_P(Cases, GameDataFailures,
                         ::testing::Values(FailureCase{"LevelZero", 0, true}, FailureCase{"LevelPastTheEnd", 4001, true},
                                           FailureCase{"NoRecord", 5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Reward hand-over, old cookie, lifecycle ---------------------------------------------------

TEST_F(GameDataTest, ResetClearsTheThreeRewardsAndTheCookieGoesToThePreferences) {
    GameData* data = GameObject::Create("GameData")->AddComponent<GameData>();
    data->eReward_1 = RewardType::COINS;
    data->eReward_3 = RewardType::SWITCH;
    data->iRewardNum_2 = 4;
    data->ResetAllRewardShow();
    EXPECT_EQ(data->eReward_1, RewardType::NONE);
    EXPECT_EQ(data->eReward_3, RewardType::NONE);
    EXPECT_EQ(data->iRewardNum_2, 0);
    GameData::SaveGameData("{\"a\":1}");
    // Reloading discards values held only in memory, so the text must have been saved by
    // SaveGameData itself.
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetString("GAME_DATA_SAVE"), "{\"a\":1}");
}

TEST_F(GameDataTest, FirstAccessPointWinsAndASecondDestroysItself) {
    GameData* first = GameObject::Create("GameData")->AddComponent<GameData>();
    GameObject::Create("Second")->AddComponent<GameData>();
    Engine::StepFrames(1);
    EXPECT_EQ(GameData::instance.get(), first);
    EXPECT_EQ(GameObject::Find("Second"), nullptr);
}

// The fallback -1 separates a missing key from a stored 0, so the test can tell that music was
// kept off and sound was newly written.
TEST_F(GameDataTest, FirstStartTurnsSoundAndMusicOnButKeepsAStoredChoice) {
    Prefs::SetInt("music_on", 0);
    GameObject::Create("Prefs")->AddComponent<InitialPlayerPrefs>();
    EXPECT_EQ(Prefs::GetInt("music_on", -1), 0);
    EXPECT_EQ(Prefs::GetInt("sound_on", -1), 1);
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("sound_on", -1), 1);
}

}  // namespace
