/*
 * Checks the configuration component and its constants: the version code taken from the app
 * version, the saving of preferences, the rule that only one instance survives, the loading of
 * tuning values, and the fixed names and resource paths. The component tests share a fixture that
 * runs the engine with the data folder pointed at a temporary directory, so preferences are
 * written there and can be read back as plain files. Creating the component already loads the
 * shipped tuning, so tests set their own values after that step. The constants tests at the end
 * need neither engine nor instance.
 */
#include <gtest/gtest.h>

#include <set>

#include "data/Configure.h"
#include "platform/core/EngineFixture.h"
#include "platform/sys/Files.h"
#include "platform/sys/Prefs.h"
#include "platform/sys/SysTestSupport.h"

namespace {

// The folder and the log capture are members, so they exist before SetUp runs and are destroyed
// only after TearDown. The data folder override therefore never points at a directory that has
// already been removed.
class ConfigureTest : public EngineFixture {
protected:
    // Prefs::Reload has to come after the folder change; otherwise the preferences would keep what
    // was loaded from the previous location and the test would not start from an empty folder.
    void SetUp() override {
        EngineFixture::SetUp();
        Files::SetDataFolder(dir.path());
        Prefs::Reload();
    }
    // The engine goes first, while the override is still active, so anything saved during its
    // shutdown lands in the temporary folder. The last reload drops this test's values, which
    // would otherwise be visible to the next test.
    void TearDown() override {
        EngineFixture::TearDown();
        Files::ClearDataFolderOverride();
        Prefs::Reload();
    }
    // The game object owns the component, so the returned pointer must not be deleted and is valid
    // only while that object lives. A second call in the same test yields a duplicate, which needs
    // its own name to be looked up.
    Configure* Make(const char* name = "Configure") { return GameObject::Create(name)->AddComponent<Configure>(); }

    systest::TempDir dir;
    // Captures from before the component is created, so messages logged while the shipped tuning
    // loads are available to the tests.
    systest::LogCapture log;
};

// The code is the text between the first and the second dash, or up to the end if there is no
// second one, with "VerCode_" in front. A missing or empty piece leaves the bare prefix instead of
// failing.
TEST_F(ConfigureTest, VersionCodeIsThePieceAfterTheFirstDash) {
    // "1.2-37-beta" splits into "1.2", "37" and "beta" and gives 37. In "1.2--x" the piece between
    // the two dashes is empty, and in "-9" the empty piece comes before the dash, so 9 is still
    // the second one.
    const std::pair<const char*, const char*> cases[] = {
        {"1.0.0-100", "VerCode_100"},   {"1.2-37-beta", "VerCode_37"}, {"1.2--x", "VerCode_"},
        {"1.2-", "VerCode_"},           {"no dash", "VerCode_"},       {"", "VerCode_"},
        {"-9", "VerCode_9"},
    };
    Configure* c = Make();
    for (auto [version, code] : cases) {
        // The code is worked out from this field on each call, so one component can serve all the
        // cases.
        c->strAppVersion_AND = version;
        EXPECT_EQ(c->GetVerisonCode(), code) << version;
    }
}

// Preferences live in memory until something saves them. The test looks at the file itself,
// because reading a value back through Prefs could not tell a saved value from an unsaved one.
TEST_F(ConfigureTest, PausingAndQuittingSaveThePreferencesResumingDoesNot) {
    Make();
    Prefs::SetInt("probe", 1);
    // No file exists at this point, so its absence after the resume shows that neither SetInt nor
    // resuming writes one.
    Engine::SetApplicationPaused(false);
    EXPECT_FALSE(Files::Exists(Prefs::FilePath()));
    Engine::SetApplicationPaused(true);
    ASSERT_TRUE(Files::Exists(Prefs::FilePath()));
    EXPECT_NE(systest::ReadFile(Prefs::FilePath()).find("probe"), std::string::npos);

    // A second key marks what has changed since the pause. The file already exists by now, so only
    // its content can show that resuming did not save and that quitting did.
    Prefs::SetInt("after_pause", 2);
    Engine::SetApplicationPaused(false);
    EXPECT_EQ(systest::ReadFile(Prefs::FilePath()).find("after_pause"), std::string::npos);
    Engine::SendApplicationQuit();
    EXPECT_NE(systest::ReadFile(Prefs::FilePath()).find("after_pause"), std::string::npos);
}

// A second component must remove its own object and leave the first one untouched, both as the
// shared instance and in its values.
TEST_F(ConfigureTest, DuplicateIsDestroyedAndTheFirstKeepsItsValues) {
    Configure* first = Make();
    // These values are set after creation and differ from the loaded ones, for example 12 where
    // autoPopup starts at 0. If the duplicate reloaded the tuning into the first instance, the
    // change would show.
    first->autoPopup = 12;
    first->beginRainbow = true;
    first->swapTime = 0.7f;
    Make("Configure2");
    // One frame gives the duplicate's destruction time to take effect before the lookup by name.
    Engine::StepFrames(1);
    EXPECT_EQ(Configure::instance.get(), first);
    EXPECT_EQ(GameObject::Find("Configure2"), nullptr);
    EXPECT_EQ(first->autoPopup, 12);
    EXPECT_TRUE(first->beginRainbow);
    EXPECT_FLOAT_EQ(first->swapTime, 0.7f);
}

// No tuning is applied by hand here: what the test sees is the state that creating the component
// alone produces from the shipped file.
TEST_F(ConfigureTest, ShippedTuningFillsEveryAuthoredValue) {
    Configure* c = Make();
    // Lines with this prefix are treated as complaints about the tuning, so an unknown or mistyped
    // entry in the shipped file fails the test and prints the line.
    for (const auto& line : log.lines) EXPECT_EQ(line.find("Configure:"), std::string::npos) << line;
    EXPECT_TRUE(c->bIsEncryp);
    // Calling rfind with position 0 can match only at the very start, which makes it a prefix
    // test.
    EXPECT_EQ(c->GetVerisonCode().rfind("VerCode_", 0), 0u);
    // Being longer than the prefix means that the shipped version string must contain a dash with
    // something after it.
    EXPECT_GT(c->GetVerisonCode().size(), std::string("VerCode_").size());
    EXPECT_FALSE(c->strAppName.empty());
    // Only the sign is checked, so durations can be retuned without touching the test, while one
    // left at zero is caught.
    for (float v : {c->swapTime, c->destroyTime, c->dropTime, c->changingTime}) EXPECT_GT(v, 0.f);
    // Scores, level thresholds, amounts and prices follow the same rule: the exact figure is free,
    // but zero or less is an error. A new authored number belongs in this list to be covered.
    for (int v : {c->scoreItem, c->finishedScoreItem, c->encouragingPopup, c->bonus1Star, c->bonus2Star,
                  c->bonus3Star, c->beginFiveMovesLevel, c->beginRainbowLevel, c->beginBombBreakerLevel,
                  c->package1Amount, c->package2Amount, c->singleBreakerCost1, c->singleBreakerCost2,
                  c->rowBreakerCost1, c->rowBreakerCost2, c->columnBreakerCost1, c->columnBreakerCost2,
                  c->rainbowBreakerCost1, c->rainbowBreakerCost2, c->ovenBreakerCost1, c->ovenBreakerCost2,
                  c->beginFiveMovesCost1, c->beginFiveMovesCost2, c->beginRainbowCost1, c->beginRainbowCost2,
                  c->beginBombBreakerCost1, c->beginBombBreakerCost2, c->keepPlayingCost, c->skipLevelCost,
                  c->admobCoin, c->admobFullCoin})
        EXPECT_GT(v, 0);
    // The relations matter more than the figures here: three stars must pay a higher bonus than
    // one, and the second package must hold more than the first.
    EXPECT_LT(c->bonus1Star, c->bonus3Star);
    EXPECT_LT(c->package1Amount, c->package2Amount);
    EXPECT_FALSE(c->rewards.empty());
    // Values with a code default that the file leaves alone.
    EXPECT_EQ(c->plusMoves, 5);
    // Unlike the authored values above, these are compared exactly. Changing a default in code, or
    // giving one of them another value in the tuning file, means updating the expectation here as
    // well.
    EXPECT_TRUE(c->bMapScene_Show_MenuRate);
    EXPECT_EQ(c->iMapScene_Show_Model, 1);
    EXPECT_EQ(c->iMapScene_ShowRate_TimeNumber, 12);
    EXPECT_EQ(c->iMinLevel_ShowRate, 20);
    EXPECT_EQ(c->iMinLevel_ShowAdsFull, 5);
    EXPECT_EQ(c->iMax_RateCount, 5);
    EXPECT_EQ(c->iTypeTextRate, 0);
    EXPECT_EQ(c->iLevelLoopShowRate, 30);
    EXPECT_EQ(c->autoPopup, 0);
    EXPECT_FALSE(c->touchIsSwallowed);
}

// One call mixes good and bad entries. Good ones must be applied even though bad ones stand beside
// them, and the call still reports success, since the text as a whole is a readable object.
TEST_F(ConfigureTest, TuningSkipsUnknownAndMistypedValues) {
    Configure* c = Make();
    // Creating the component may have logged lines of its own; they are dropped so that the count
    // below covers this call only.
    log.lines.clear();
    EXPECT_TRUE(c->ApplyTuning(R"({
        // comments are allowed
        "_comment": "ignored",
        "scoreItem": 45, "swapTime": 0.5, "showHint": false, "strAppName": "X", "rewards": [1, 2],
        "plusMoves": "seven", "bonus1Star": 1.5, "nonsense": 3
    })"));
    EXPECT_EQ(c->scoreItem, 45);
    EXPECT_FLOAT_EQ(c->swapTime, 0.5f);
    EXPECT_FALSE(c->showHint);
    EXPECT_EQ(c->strAppName, "X");
    EXPECT_EQ(c->rewards, (std::vector<int>{1, 2}));
    // A string does not fit an integer field, so the value from before the call stays.
    EXPECT_EQ(c->plusMoves, 5);
    // The number 1.5 is rejected for an integer field rather than cut down to 1, and the 10 loaded
    // at creation remains.
    EXPECT_EQ(c->bonus1Star, 10);
    // The three lines stand for "plusMoves", "bonus1Star" and "nonsense". The "_comment" entry is
    // also no setting, yet it is skipped without a message.
    EXPECT_EQ(log.lines.size(), 3u);
    // A root that is an array instead of an object makes the call fail as a whole, and the 45 set
    // by the previous call is still there afterwards.
    EXPECT_FALSE(c->ApplyTuning("[1, 2]"));
    EXPECT_EQ(c->scoreItem, 45);
}

// Pins constants that other code and stored data refer to by their exact text, so a rename is
// noticed here and not at run time.
TEST(ConfigureConstants, LevelSpaceAndNames) {
    EXPECT_EQ(Configure::MAX_LEVEL, 4000);
    const std::string worlds[] = {Configure::WORLD_1, Configure::WORLD_2, Configure::WORLD_3, Configure::WORLD_4,
                                  Configure::WORLD_5, Configure::WORLD_6, Configure::WORLD_7, Configure::WORLD_8};
    // The loop counts from 0 and the scene names from 1, so index 0 must be "2.MapScene_World1"
    // and index 7 "2.MapScene_World8".
    for (int w = 0; w < 8; ++w) EXPECT_EQ(worlds[w], "2.MapScene_World" + std::to_string(w + 1));
    // SaveGameData stores its text in the preferences under this key, so changing it would leave
    // text saved earlier out of reach.
    EXPECT_EQ(Configure::KEY_COOKIE_DATA, "GAME_DATA_SAVE");
    EXPECT_EQ(Configure::begin_bomb_breaker, "begin_bomb_breaker");
    EXPECT_EQ(Configure::level_star, "level_star");
}

// Resource paths are plain strings that the compiler cannot check. Each row pairs an accessor with
// the literal it must return, so an edit on either side alone breaks the test.
TEST(ConfigureConstants, EveryResourcePath) {
    // The table holds the functions themselves and not their results, because the loop below needs
    // both: the returned text to compare and the function's identity to spot repeated rows. The
    // four TileBorder entries end in a slash, as they name folders and not single assets.
    const std::pair<std::string (*)(), const char*> paths[] = {
        {Configure::NodePrefab, "Prefabs/PlayScene/Node"},
        {Configure::LightTilePrefab, "Prefabs/PlayScene/TileLayer/LightTile"},
        {Configure::DarkTilePrefab, "Prefabs/PlayScene/TileLayer/DarkTile"},
        {Configure::NoneTilePrefab, "Prefabs/PlayScene/TileLayer/NoneTile"},
        {Configure::TileBorderTop, "Prefabs/PlayScene/TileLayer/Top/"},
        {Configure::TileBorderBottom, "Prefabs/PlayScene/TileLayer/Bottom/"},
        {Configure::TileBorderLeft, "Prefabs/PlayScene/TileLayer/Left/"},
        {Configure::TileBorderRight, "Prefabs/PlayScene/TileLayer/Right/"},
        {Configure::Mask, "Prefabs/PlayScene/Mask"},
        {Configure::Waffle1, "Prefabs/Items/waffle_1"},
        {Configure::Waffle2, "Prefabs/Items/waffle_2"},
        {Configure::Waffle3, "Prefabs/Items/waffle_3"},
        {Configure::Cage1, "Prefabs/Items/cage_1"},
        {Configure::CollectibleBox, "Prefabs/Items/collectible_box"},
        {Configure::Cookie1, "Prefabs/Cookies/blue"},
        {Configure::Cookie2, "Prefabs/Cookies/green"},
        {Configure::Cookie3, "Prefabs/Cookies/orange"},
        {Configure::Cookie4, "Prefabs/Cookies/purple"},
        {Configure::Cookie5, "Prefabs/Cookies/red"},
        {Configure::Cookie6, "Prefabs/Cookies/yellow"},
        {Configure::Cookie1ColumnBreaker, "Prefabs/Cookies/blue_column_breaker"},
        {Configure::Cookie2ColumnBreaker, "Prefabs/Cookies/green_column_breaker"},
        {Configure::Cookie3ColumnBreaker, "Prefabs/Cookies/orange_column_breaker"},
        {Configure::Cookie4ColumnBreaker, "Prefabs/Cookies/purple_column_breaker"},
        {Configure::Cookie5ColumnBreaker, "Prefabs/Cookies/red_column_breaker"},
        {Configure::Cookie6ColumnBreaker, "Prefabs/Cookies/yellow_column_breaker"},
        {Configure::Cookie1RowBreaker, "Prefabs/Cookies/blue_row_breaker"},
        {Configure::Cookie2RowBreaker, "Prefabs/Cookies/green_row_breaker"},
        {Configure::Cookie3RowBreaker, "Prefabs/Cookies/orange_row_breaker"},
        {Configure::Cookie4RowBreaker, "Prefabs/Cookies/purple_row_breaker"},
        {Configure::Cookie5RowBreaker, "Prefabs/Cookies/red_row_breaker"},
        {Configure::Cookie6RowBreaker, "Prefabs/Cookies/yellow_row_breaker"},
        {Configure::Cookie1BombBreaker, "Prefabs/Cookies/blue_bomb_breaker"},
        {Configure::Cookie2BombBreaker, "Prefabs/Cookies/green_bomb_breaker"},
        {Configure::Cookie3BombBreaker, "Prefabs/Cookies/orange_bomb_breaker"},
        {Configure::Cookie4BombBreaker, "Prefabs/Cookies/purple_bomb_breaker"},
        {Configure::Cookie5BombBreaker, "Prefabs/Cookies/red_bomb_breaker"},
        {Configure::Cookie6BombBreaker, "Prefabs/Cookies/yellow_bomb_breaker"},
        {Configure::Cookie1XBreaker, "Prefabs/Cookies/blue_x_breaker"},
        {Configure::Cookie2XBreaker, "Prefabs/Cookies/green_x_breaker"},
        {Configure::Cookie3XBreaker, "Prefabs/Cookies/orange_x_breaker"},
        {Configure::Cookie4XBreaker, "Prefabs/Cookies/purple_x_breaker"},
        {Configure::Cookie5XBreaker, "Prefabs/Cookies/red_x_breaker"},
        {Configure::Cookie6XBreaker, "Prefabs/Cookies/yellow_x_breaker"},
        {Configure::CookieRainbow, "Prefabs/Cookies/rainbow"},
        {Configure::Marshmallow, "Prefabs/Items/marshmallow"},
        {Configure::Gingerbread1, "Prefabs/Items/gingerbread_1"},
        {Configure::Gingerbread2, "Prefabs/Items/gingerbread_2"},
        {Configure::Gingerbread3, "Prefabs/Items/gingerbread_3"},
        {Configure::Gingerbread4, "Prefabs/Items/gingerbread_4"},
        {Configure::Gingerbread5, "Prefabs/Items/gingerbread_5"},
        {Configure::Gingerbread6, "Prefabs/Items/gingerbread_6"},
        {Configure::GingerbreadGeneric, "Prefabs/Items/gingerbread_generic"},
        {Configure::RockCandyGeneric, "Prefabs/Items/rock_candy_generic"},
        {Configure::Chocolate1, "Prefabs/Items/chocolate_1"},
        {Configure::Chocolate2, "Prefabs/Items/chocolate_2"},
        {Configure::Chocolate3, "Prefabs/Items/chocolate_3"},
        {Configure::Chocolate4, "Prefabs/Items/chocolate_4"},
        {Configure::Chocolate5, "Prefabs/Items/chocolate_5"},
        {Configure::Chocolate6, "Prefabs/Items/chocolate_6"},
        {Configure::RockCandy1, "Prefabs/Items/rock_candy_1"},
        {Configure::RockCandy2, "Prefabs/Items/rock_candy_2"},
        {Configure::RockCandy3, "Prefabs/Items/rock_candy_3"},
        {Configure::RockCandy4, "Prefabs/Items/rock_candy_4"},
        {Configure::RockCandy5, "Prefabs/Items/rock_candy_5"},
        {Configure::RockCandy6, "Prefabs/Items/rock_candy_6"},
        {Configure::Collectible1, "Prefabs/Items/collectible_1"},
        {Configure::Collectible2, "Prefabs/Items/collectible_2"},
        {Configure::Collectible3, "Prefabs/Items/collectible_3"},
        {Configure::Collectible4, "Prefabs/Items/collectible_4"},
        {Configure::Collectible5, "Prefabs/Items/collectible_5"},
        {Configure::Collectible6, "Prefabs/Items/collectible_6"},
        {Configure::Collectible7, "Prefabs/Items/collectible_7"},
        {Configure::Collectible8, "Prefabs/Items/collectible_8"},
        {Configure::Collectible9, "Prefabs/Items/collectible_9"},
        {Configure::Collectible10, "Prefabs/Items/collectible_10"},
        {Configure::Collectible11, "Prefabs/Items/collectible_11"},
        {Configure::Collectible12, "Prefabs/Items/collectible_12"},
        {Configure::Collectible13, "Prefabs/Items/collectible_13"},
        {Configure::Collectible14, "Prefabs/Items/collectible_14"},
        {Configure::Collectible15, "Prefabs/Items/collectible_15"},
        {Configure::Collectible16, "Prefabs/Items/collectible_16"},
        {Configure::Collectible17, "Prefabs/Items/collectible_17"},
        {Configure::Collectible18, "Prefabs/Items/collectible_18"},
        {Configure::Collectible19, "Prefabs/Items/collectible_19"},
        {Configure::Collectible20, "Prefabs/Items/collectible_20"},
        {Configure::ColumnRowBreaker, "Prefabs/Items/column_row_breaker"},
        {Configure::GenericBombBreaker, "Prefabs/Items/generic_bomb_breaker"},
        {Configure::GenericXBreaker, "Prefabs/Items/generic_x_breaker"},
        {Configure::BlueCookieExplosion, "Effects/Cookie Explosion (Blue)"},
        {Configure::GreenCookieExplosion, "Effects/Cookie Explosion (Green)"},
        {Configure::OrangeCookieExplosion, "Effects/Cookie Explosion (Orange)"},
        {Configure::PurpleCookieExplosion, "Effects/Cookie Explosion (Purple)"},
        {Configure::RedCookieExplosion, "Effects/Cookie Explosion (Red)"},
        {Configure::YellowCookieExplosion, "Effects/Cookie Explosion (Yellow)"},
        {Configure::BreakerExplosion1, "Effects/Explosion (Blue)"},
        {Configure::BreakerExplosion2, "Effects/Explosion (Green)"},
        {Configure::BreakerExplosion3, "Effects/Explosion (Orange)"},
        {Configure::BreakerExplosion4, "Effects/Explosion (Purple)"},
        {Configure::BreakerExplosion5, "Effects/Explosion (Red)"},
        {Configure::BreakerExplosion6, "Effects/Explosion (Yellow)"},
        {Configure::ColRowBreaker1, "Effects/Striped (Blue)"},
        {Configure::ColRowBreaker2, "Effects/Striped (Green)"},
        {Configure::ColRowBreaker3, "Effects/Striped (Orange)"},
        {Configure::ColRowBreaker4, "Effects/Striped (Purple)"},
        {Configure::ColRowBreaker5, "Effects/Striped (Red)"},
        {Configure::ColRowBreaker6, "Effects/Striped (Yellow)"},
        {Configure::RainbowExplosion, "Effects/Rainbow"},
        {Configure::MarshmallowExplosion, "Effects/Marshmallow Explosion"},
        {Configure::ChocolateExplosion, "Effects/Chocolate Explosion"},
        {Configure::RingExplosion, "Effects/Moves Ring"},
        {Configure::BoosterActive, "Effects/Booster Active"},
        {Configure::CoinExplode, "Effects/EffectCoinExplosion"},
        {Configure::StarExplode, "Effects/StarExplode"},
        {Configure::XBreakerAnimation1, "StripeAnim/XStripeAnim1"},
        {Configure::XBreakerAnimation2, "StripeAnim/XStripeAnim2"},
        {Configure::ColumnBreakerAnimation1, "StripeAnim/StripeAnim1"},
        {Configure::ColumnBreakerAnimation2, "StripeAnim/StripeAnim2"},
        {Configure::ColumnBreakerAnimation3, "StripeAnim/StripeAnim3"},
        {Configure::ColumnBreakerAnimation4, "StripeAnim/StripeAnim4"},
        {Configure::ColumnBreakerAnimation5, "StripeAnim/StripeAnim5"},
        {Configure::ColumnBreakerAnimation6, "StripeAnim/StripeAnim6"},
        {Configure::BigColumnBreakerAnimation1, "StripeAnim/BigStripeAnim1"},
        {Configure::BigColumnBreakerAnimation2, "StripeAnim/BigStripeAnim2"},
        {Configure::BigColumnBreakerAnimation3, "StripeAnim/BigStripeAnim3"},
        {Configure::BigColumnBreakerAnimation4, "StripeAnim/BigStripeAnim4"},
        {Configure::BigColumnBreakerAnimation5, "StripeAnim/BigStripeAnim5"},
        {Configure::BigColumnBreakerAnimation6, "StripeAnim/BigStripeAnim6"},
        {Configure::RowBreakerAnimation, "StripeAnim/RowStripeAnim"},
        {Configure::StarGold, "Prefabs/PlayScene/UI/StarGold"},
        {Configure::ProgressGoldStar, "Prefabs/PlayScene/UI/StarGold"},
        {Configure::LoadingImage, "Prefabs/MapScene/Loading Image"},
        {Configure::LevelActiveAction, "Prefabs/MapScene/LevelActiveAction"},
        {Configure::VideoGui, "Prefabs/MapScene/Video_Gui"},
        {Configure::Level1Step1, "Prefabs/PlayScene/Help/Level1Step1"},
        {Configure::Level1Step2, "Prefabs/PlayScene/Help/Level1Step2"},
        {Configure::Level1Step3, "Prefabs/PlayScene/Help/Level1Step3"},
        {Configure::Level2Step1, "Prefabs/PlayScene/Help/Level2Step1"},
        {Configure::Level2Step2, "Prefabs/PlayScene/Help/Level2Step2"},
        {Configure::Level2Step3, "Prefabs/PlayScene/Help/Level2Step3"},
        {Configure::Level3Step1, "Prefabs/PlayScene/Help/Level3Step1"},
        {Configure::Level3Step2, "Prefabs/PlayScene/Help/Level3Step2"},
        {Configure::Level3Step3, "Prefabs/PlayScene/Help/Level3Step3"},
        {Configure::Level3Step4, "Prefabs/PlayScene/Help/Level3Step4"},
        {Configure::Level3Step5, "Prefabs/PlayScene/Help/Level3Step5"},
        {Configure::Level4Step1, "Prefabs/PlayScene/Help/Level4Step1"},
        {Configure::Level4Step2, "Prefabs/PlayScene/Help/Level4Step2"},
        {Configure::Level4Step3, "Prefabs/PlayScene/Help/Level4Step3"},
        {Configure::Level5Step1, "Prefabs/PlayScene/Help/Level5Step1"},
        {Configure::Level5Step2, "Prefabs/PlayScene/Help/Level5Step2"},
        {Configure::Level6Step1, "Prefabs/PlayScene/Help/Level6Step1"},
        {Configure::Level7Step1, "Prefabs/PlayScene/Help/Level7Step1"},
        {Configure::Level7Step2, "Prefabs/PlayScene/Help/Level7Step2"},
        {Configure::Level9Step1, "Prefabs/PlayScene/Help/Level9Step1"},
        {Configure::Level12Step1, "Prefabs/PlayScene/Help/Level12Step1"},
        {Configure::Level12Step2, "Prefabs/PlayScene/Help/Level12Step2"},
        {Configure::Level13Step1, "Prefabs/PlayScene/Help/Level13Step1"},
        {Configure::Level13Step2, "Prefabs/PlayScene/Help/Level13Step2"},
        {Configure::Level15Step1, "Prefabs/PlayScene/Help/Level15Step1"},
        {Configure::Level15Step2, "Prefabs/PlayScene/Help/Level15Step2"},
        {Configure::Level16Step1, "Prefabs/PlayScene/Help/Level16Step1"},
        {Configure::Level18Step1, "Prefabs/PlayScene/Help/Level18Step1"},
        {Configure::Level18Step2, "Prefabs/PlayScene/Help/Level18Step2"},
        {Configure::Level25Step1, "Prefabs/PlayScene/Help/Level25Step1"},
        {Configure::Level25Step2, "Prefabs/PlayScene/Help/Level25Step2"},
        {Configure::Level31Step1, "Prefabs/PlayScene/Help/Level31Step1"},
        {Configure::Level61Step1, "Prefabs/PlayScene/Help/Level61Step1"},
        {Configure::Level76Step1, "Prefabs/PlayScene/Help/Level76Step1"},
        {Configure::Level10BeginStep1, "Prefabs/PlayScene/Help/Level10BeginStep1"},
        {Configure::Level20BeginStep1, "Prefabs/PlayScene/Help/Level20BeginStep1"},
        {Configure::Level23BeginStep1, "Prefabs/PlayScene/Help/Level23BeginStep1"}
    };
    // A new accessor in Configure needs a row above and an increase of this number and of the one
    // after the loop.
    EXPECT_EQ(std::size(paths), 171u);
    // Collects functions and not paths, because two accessors may rightly share a path: StarGold
    // and ProgressGoldStar both return "Prefabs/PlayScene/UI/StarGold". A set of strings would
    // merge those two and come out smaller than the table.
    std::set<std::string (*)()> distinct;
    for (auto [accessor, path] : paths) {
        // The accessor returns a std::string, so this compares the characters and not two
        // pointers.
        EXPECT_EQ(accessor(), path);
        distinct.insert(accessor);
    }
    // Matches the row count only if no accessor was listed twice. A row copied without changing
    // its accessor would pass the path comparison but leave this set one short.
    EXPECT_EQ(distinct.size(), 171u);
}

}  // namespace
