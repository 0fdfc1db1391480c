// Every button of a popup that pays, grants or leaves, pressed twice as an impatient player does:
// a few frames apart (before the first click has acted) and 0.2 s apart (after it has closed the
// popup or started the scene change). The second press must change nothing: the coins, boosters,
// preferences, scene loads, board and ad counters after two presses are those after one.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "data/GameData.h"
#include "screens/Popup.h"
#include "screens/popups/PopupSceneFixture.h"

namespace {

struct PressCase {
    const char* name;
    Where where;
    int level;
    BOOSTER_TYPE shop;          // the shop opened for LevelShop and BeginShop
    const char* first;          // pressed once before, to reach the button ("" for none)
    const char* button;         // under the popup's copy
    float settle;               // seconds for the action to run its course
};

constexpr BOOSTER_TYPE kNone = BOOSTER_TYPE::NONE;

const PressCase kCases[] = {
    {"LoseContinueForCoins", Where::Lose, 37, kNone, "", "Panel/BtnKeep", 2},
    {"LoseContinueForAnAd", Where::Lose, 37, kNone, "", "Panel/BtnReviveVideo", 8},
    {"LoseSkipTooDifficult", Where::Lose, 37, kNone, "Panel/BtnSkip", "MenuAskSkip/Panel/BtnDifficult", 4},
    {"LoseSkipHasAnError", Where::Lose, 37, kNone, "Panel/BtnSkip", "MenuAskSkip/Panel/BtnError", 4},
    {"LoseReplay", Where::Lose, 37, kNone, "", "Panel/BtnReplay", 4},
    {"LoseMap", Where::Lose, 37, kNone, "", "Panel/BtnMap", 4},
    {"PausePlayOn", Where::Pause, 15, kNone, "", "Panel/BtnContinue", 2},
    {"PauseClose", Where::Pause, 15, kNone, "", "Panel/BtnClose", 2},
    {"PauseReplay", Where::Pause, 15, kNone, "", "Panel/BtnReplay", 4},
    {"PauseMap", Where::Pause, 15, kNone, "", "Panel/BtnMap", 4},
    {"WinNext", Where::Win, 36, kNone, "", "Panel/BtnNext", 6},
    {"WinVideoMultipliesTheBonus", Where::Win, 36, kNone, "", "Panel/Bonus/BtnX2Coins", 10},
    {"ShopSingleSmall", Where::LevelShop, 40, BOOSTER_TYPE::SINGLE_BREAKER, "", "Panel/Package1", 2},
    {"ShopSingleLarge", Where::LevelShop, 40, BOOSTER_TYPE::SINGLE_BREAKER, "", "Panel/Package2", 2},
    {"ShopRowSmall", Where::LevelShop, 40, BOOSTER_TYPE::ROW_BREAKER, "", "Panel/Package1", 2},
    {"ShopRowLarge", Where::LevelShop, 40, BOOSTER_TYPE::ROW_BREAKER, "", "Panel/Package2", 2},
    {"ShopColumnSmall", Where::LevelShop, 40, BOOSTER_TYPE::COLUMN_BREAKER, "", "Panel/Package1", 2},
    {"ShopColumnLarge", Where::LevelShop, 40, BOOSTER_TYPE::COLUMN_BREAKER, "", "Panel/Package2", 2},
    {"ShopRainbowSmall", Where::LevelShop, 40, BOOSTER_TYPE::RAINBOW_BREAKER, "", "Panel/Package1", 2},
    {"ShopRainbowLarge", Where::LevelShop, 40, BOOSTER_TYPE::RAINBOW_BREAKER, "", "Panel/Package2", 2},
    {"ShopOvenSmall", Where::LevelShop, 40, BOOSTER_TYPE::OVEN_BREAKER, "", "Panel/Package1", 2},
    {"ShopOvenLarge", Where::LevelShop, 40, BOOSTER_TYPE::OVEN_BREAKER, "", "Panel/Package2", 2},
    {"ShopClose", Where::LevelShop, 40, BOOSTER_TYPE::ROW_BREAKER, "", "Panel/Close", 2},
    {"FreeCoinsClose", Where::FreeCoins, 40, kNone, "", "Panel/BtnClose", 2},
    {"MapSettingsClose", Where::MapSettings, 0, kNone, "", "Panel/BtnClose", 2},
    {"LevelPlayWithABeginBooster", Where::LevelPopup, 25, kNone, "Panel/Booster2", "BtnPlay", 5},
    {"LevelGiftVideo", Where::LevelPopup, 25, kNone, "", "Panel/Gift", 8},
    {"LevelClose", Where::LevelPopup, 25, kNone, "", "Panel/Close", 2},
    {"BeginShopFiveMovesSmall", Where::BeginShop, 25, BOOSTER_TYPE::BEGIN_FIVE_MOVES, "", "Panel/Package1", 2},
    {"BeginShopFiveMovesLarge", Where::BeginShop, 25, BOOSTER_TYPE::BEGIN_FIVE_MOVES, "", "Panel/Package2", 2},
    {"BeginShopRainbowSmall", Where::BeginShop, 25, BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER, "", "Panel/Package1", 2},
    {"BeginShopRainbowLarge", Where::BeginShop, 25, BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER, "", "Panel/Package2", 2},
    {"BeginShopBombSmall", Where::BeginShop, 25, BOOSTER_TYPE::BEGIN_BOMB_BREAKER, "", "Panel/Package1", 2},
    {"BeginShopBombLarge", Where::BeginShop, 25, BOOSTER_TYPE::BEGIN_BOMB_BREAKER, "", "Panel/Package2", 2},
};

// Everything a press may pay, grant or start, as text so a difference reads at a glance.
std::string Outcome(const std::map<std::string, std::string>& prefs, int sceneLoads) {
    std::ostringstream out;
    out << "coins " << GameData::GetPlayerCoin() << "; boosters " << GameData::GetSingleBreaker() << " "
        << GameData::GetRowBreaker() << " " << GameData::GetColumnBreaker() << " " << GameData::GetRainbowBreaker() << " "
        << GameData::GetOvenBreaker() << " " << GameData::GetBeginFiveMoves() << " " << GameData::GetBeginRainbow() << " "
        << GameData::GetBeginBombBreaker() << "; scene loads " << sceneLoads << " (" << SceneManager::activeSceneName()
        << ")";
    if (Configure* c = Configure::instance.get())
        out << "; autoPopup " << c->autoPopup << " chosen " << c->beginFiveMoves << c->beginRainbow << c->beginBombBreaker
            << " gift " << (c->beginGiftVideo != 0);
    if (Board* board = Board::Instance.get())
        out << "; board moves " << board->moveLeft << " state " << static_cast<int>(board->state);
    if (AdmobManager* hub = AdmobManager::instance.get())
        out << "; placements lose " << hub->m_nCountMenuLose << " pause " << hub->m_nCountMenuPause << " win "
            << hub->m_nCountMenuWin;
    out << "; popups";
    if (GameObject* canvas = GameObject::Find("CanvasUIPopup"))
        for (GameObject* child : canvas->children())
            if (child->alive() && child->GetComponent<Popup>()) out << " " << child->name;
    out << "; analytics " << Analytics::records().size() << "; prefs";
    for (const auto& [key, value] : prefs) out << " " << key << "=" << value;
    return out.str();
}

class DoublePressTest : public PopupSceneTest {
protected:
    std::map<std::string, std::string> prefs;  // keys written since the press, with their last value

    void TearDown() override {
        Prefs::SetChangeListener(nullptr);
        PopupSceneTest::TearDown();
    }

    // Opens the popup, presses the button at the place it is drawn (again `gapFrames` later when
    // set), lets the action run and returns what came of it.
    std::string Run(const PressCase& c, int gapFrames, std::string* before = nullptr) {
        TearDown();
        SetUp();
        const std::string popup = Open(c.where, c.level, c.shop);
        if (popup.empty()) return "<the popup did not open>";
        if (*c.first) {
            std::optional<Vec2> at = drawn::Centre(GameObject::Find(popup + "/" + c.first));
            if (!at) return std::string("<no ") + c.first + ">";
            drawn::Press(*at);
            Engine::StepSeconds(0.5f);
        }
        std::optional<Vec2> at = drawn::Centre(GameObject::Find(popup + "/" + c.button));
        if (!at) return std::string("<no ") + c.button + ">";
        prefs.clear();
        sceneLoads = 0;
        Prefs::SetChangeListener([this](std::string_view key, std::string_view value) { prefs[std::string(key)] = value; });
        if (before) *before = Outcome(prefs, sceneLoads);
        // The same frames pass either way: only the second press differs.
        constexpr int kFrames = 24;
        drawn::Press(*at);  // two frames
        if (gapFrames > 0) {
            Engine::StepFrames(gapFrames - 2);
            drawn::Press(*at);
            Engine::StepFrames(kFrames - gapFrames - 2);
        } else {
            Engine::StepFrames(kFrames - 2);
        }
        Engine::StepSeconds(c.settle);
        return Outcome(prefs, sceneLoads);
    }
};

TEST_F(DoublePressTest, ASecondPressChangesNothing) {
    for (const PressCase& c : kCases) {
        SCOPED_TRACE(c.name);
        std::string untouched;
        const std::string once = Run(c, 0, &untouched);
        ASSERT_NE(once.front(), '<') << once;
        EXPECT_NE(once, untouched) << "the first press did something";
        for (int gapFrames : {3, 12}) {
            SCOPED_TRACE(gapFrames == 3 ? "3 frames apart" : "0.2 s apart");
            EXPECT_EQ(Run(c, gapFrames), once);
        }
    }
}

}  // namespace
