// The title screen's hidden trigger and the developer panel it reveals, only with the setting
// `developer_panel` on; the panel's commands through its own buttons.
#include <gtest/gtest.h>

#include "content/scenes/DeveloperPanel.h"
#include "content/scenes/IdentityFixture.h"
#include "data/Configure.h"
#include "data/GameData.h"
#include "data/PlayerUserInfor.h"
#include "online/StartupObjects.h"
#include "platform/core/Input.h"
#include "platform/sdk/LocalNotifications.h"
#include "platform/sys/Prefs.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "screens/CrackController.h"
#include "screens/UISettingMap.h"

namespace {

constexpr const char* kButton = "CanvasCrack/BtnCrack";
constexpr const char* kPanel = "CanvasCrack/UICrack/Panel/";

// Supplies what the panel's commands act on: the setting, the Configure and GameData objects, and
// map scenes to jump to. Tests reach the panel by the player's route, through the title scene's
// trigger and the button it reveals.
class DeveloperPanelTest : public IdentityFixture {
protected:
    void SetUp() override {
        IdentityFixture::SetUp();
        // Scheduled notifications outlive a test, so they are cleared on both sides. The
        // notification test counts them exactly.
        LocalNotifications::Reset();
        Settings::Override("developer_panel", "true");
        GameObject::Create("Configure")->AddComponent<Configure>();
        GameObject::Create("GameData")->AddComponent<GameData>();
        LinkProgressToOnline();
        // Empty scenes stand in for the maps, so a jump can finish without building one. Only
        // worlds 1 to 8 exist, which leaves 9 as the number out of range.
        for (int w = 1; w <= 8; ++w) SceneManager::Register("2.MapScene_World" + std::to_string(w), [] {});
    }
    void TearDown() override {
        LocalNotifications::Reset();
        IdentityFixture::TearDown();
    }
    // Each press also advances the clock by 0.15 seconds, so 21 taps take over three seconds and
    // the count has to last that long. A failed press ends the loop and reports its index.
    void TapTrigger(int times) {
        for (int n = 0; n < times; ++n) ASSERT_TRUE(Press("Canvas/Subtitle")) << n;
    }
    void OpenPanel() {
        ShowHome();
        TapTrigger(21);
        ASSERT_TRUE(Press(kButton));
        ASSERT_TRUE(Shown("CanvasCrack/UICrack"));
    }
    // The press gives the field focus, which injected text needs to reach it. Two frames let the
    // field take the text in, and deactivating it afterwards keeps later input out.
    void TypeInto(const std::string& field, const std::string& text) {
        ASSERT_TRUE(Press(kPanel + field));
        auto* input = GameObject::Find(kPanel + field)->GetComponent<InputField>();
        ASSERT_TRUE(input->isFocused());
        Input::InjectText(text);
        Engine::StepFrames(2);
        input->DeactivateInputField();
    }
};

// The count returns to zero when the button appears, so hiding the button doesn't disturb it and
// another full 21 taps are needed: 20 leave it hidden, the next one shows it.
TEST_F(DeveloperPanelTest, TheTwentyFirstTapShowsTheButtonAndEveryFurtherTwentyFirstAgain) {
    ShowHome();
    TapTrigger(20);
    EXPECT_FALSE(Shown(kButton));
    EXPECT_EQ(HomeScene::Instance->TapCount(), 20);
    TapTrigger(1);
    EXPECT_TRUE(Shown(kButton));
    EXPECT_EQ(HomeScene::Instance->TapCount(), 0);
    CrackController::Instance->OnClickBtn_RemoveAdsHideCrack();
    EXPECT_FALSE(Shown(kButton));
    TapTrigger(20);
    EXPECT_FALSE(Shown(kButton));
    TapTrigger(1);  // the 42nd
    EXPECT_TRUE(Shown(kButton));
}

TEST_F(DeveloperPanelTest, WithoutTheSettingTheTriggerCountsAndNothingExists) {
    // Overrides the fixture's "true" before the title scene is loaded, so the scene is built with
    // the setting off.
    Settings::Override("developer_panel", "false");
    ShowHome();
    TapTrigger(21);
    EXPECT_EQ(HomeScene::Instance->TapCount(), 0);  // counted and reset
    EXPECT_FALSE(GameObject::Find("CanvasCrack"));
    EXPECT_FALSE(CrackController::Instance);
    // A panel some scene made anyway removes itself.
    auto* stray = GameObject::Create("Stray")->AddComponent<CrackController>();
    (void)stray;
    // One frame is enough for the stray panel to go. Its whole GameObject disappears, not just the
    // component.
    Engine::StepFrames(1);
    EXPECT_FALSE(CrackController::Instance);
    EXPECT_FALSE(GameObject::Find("Stray"));
}

// The button is hidden before the scene change, so its return can only come from the map settings
// event, and the same panel instance has to be there to answer it.
TEST_F(DeveloperPanelTest, ThePanelSurvivesSceneChangesAndTheMapSettingsTriggerShowsItToo) {
    OpenPanel();
    CrackController::Instance->OnClickBtn_RemoveAdsHideCrack();
    SceneManager::LoadScene("2.MapScene_World1");
    Engine::StepFrames(2);
    ASSERT_TRUE(CrackController::Instance);
    EXPECT_FALSE(Shown(kButton));
    UISettingMap::OnShowCrack.Raise();
    EXPECT_TRUE(Shown(kButton));
    EXPECT_TRUE(CrackController::Instance->getCrackStatus());
}

TEST_F(DeveloperPanelTest, LevelAndCoinInputsSetTheProgressAndOtherTextIsIgnored) {
    OpenPanel();
    TypeInto("InputLevel", "25");
    ASSERT_TRUE(Press(std::string(kPanel) + "BtnSetLevel"));
    EXPECT_EQ(me->iLevelActive, 25);
    // iLevelActive is the last level cleared, while GetLevelActive gives the one to play next,
    // hence 25 and 26.
    EXPECT_EQ(GameData::GetLevelActive(), 26);
    TypeInto("InputCoin", "999");
    ASSERT_TRUE(Press(std::string(kPanel) + "BtnSetCoin"));
    EXPECT_EQ(me->iCoin, 999);
    for (const char* bad : {"", "-"}) {
        // SetText puts the value in directly, since typing can't produce these cases. The coins
        // must keep the 999 set before.
        GameObject::Find(std::string(kPanel) + "InputCoin")->GetComponent<InputField>()->SetText(bad);
        ASSERT_TRUE(Press(std::string(kPanel) + "BtnSetCoin"));
        EXPECT_EQ(me->iCoin, 999) << bad;
    }
    // The field keeps digits only; what reaches the command must still be a whole number.
    EXPECT_EQ(CrackController::WholeNumber("25"), 25);
    EXPECT_EQ(CrackController::WholeNumber("-3"), -3);
    // The entire text has to be a number: inner or leading spaces, trailing letters and fractions
    // are refused instead of being read up to the bad character. The last value doesn't fit a
    // 32-bit int.
    for (const char* bad : {"", "-", "2 5", "12a", "3.5", " 7", "99999999999"})
        EXPECT_EQ(CrackController::WholeNumber(bad), std::nullopt) << bad;
}

// The highest toggle that is on decides, so 0 and 2 together give 2. None on means three stars,
// which is different from toggle 0 alone, meaning zero.
TEST_F(DeveloperPanelTest, TheWinCommandPassesTheHighestStarToggleOrThree) {
    OpenPanel();
    CrackController* c = CrackController::Instance.get();
    struct Case {
        std::vector<int> on;  // star toggles switched on
        int stars;
    };
    Toggle* toggles[4] = {c->toggle_0Star.get(), c->toggle_1Star.get(), c->toggle_2Star.get(), c->toggle_3Star.get()};
    for (const Case& k : {Case{{}, 3}, Case{{0}, 0}, Case{{1}, 1}, Case{{0, 2}, 2}, Case{{0, 1, 2, 3}, 3}}) {
        // A press flips a toggle, so all four must be off before each case. Doing it without
        // notification keeps the reset from running their handlers.
        for (Toggle* t : toggles) t->SetIsOnWithoutNotify(false);
        for (int s : k.on) ASSERT_TRUE(Press(std::string(kPanel) + "Toggle" + std::to_string(s)));
        EXPECT_EQ(c->WinStars(), k.stars);
    }
    // Outside a level nothing happens and the panel stays.
    ASSERT_TRUE(Press(std::string(kPanel) + "BtnWin"));
    EXPECT_TRUE(Shown("CanvasCrack/UICrack"));
}

struct WorldCase {
    int world;
    const char* stored;
    int level;
};

// The fixture already derives from ::testing::Test, so the parameter comes through
// WithParamInterface. TestWithParam would bring in a second Test base.
class DeveloperWorldJump : public DeveloperPanelTest, public ::testing::WithParamInterface<WorldCase> {};

TEST_P(DeveloperWorldJump, StoresTheWorldAndItsFirstLevelThenGoesToTheMap) {
    // These starting values show whether the jump wrote anything. World 3 replaces both, while
    // world 9 must leave them alone.
    Prefs::SetString("LAST-WORLD", "2.MapScene_World2");
    Prefs::SetInt("LAST-CLICK-LEVEL", 777);
    // Index 1000 is level 1001, the first of world 3, which starts out uncleared.
    me->arrLevelScore[1000] = 0;
    OpenPanel();
    CrackController::Instance->OnClickBtn_GoToWorld(GetParam().world);
    EXPECT_EQ(Prefs::GetString("LAST-WORLD"), GetParam().stored);
    EXPECT_EQ(Prefs::GetInt("LAST-CLICK-LEVEL"), GetParam().level);
    EXPECT_FALSE(Shown("CanvasCrack/UICrack"));
    // Leaves time for the scene change to complete. For world 9 the panel still closes and the map
    // opened is the stored one, world 2.
    Engine::StepSeconds(2.0f);
    EXPECT_EQ(SceneManager::activeSceneName(), GetParam().stored);
}

// World 9 has no map, so the expected values are the ones stored beforehand: world 2 and level
// 777.
INSTANTIATE_TEST_SUITE_P(Worlds, DeveloperWorldJump,
                         ::testing::Values(WorldCase{3, "2.MapScene_World3", 1001}, WorldCase{9, "2.MapScene_World2", 777}));

// The id is kept in Prefs so that a later press can find the earlier notification. The second
// press removes the first one, schedules another under a new id and stores that id, and the
// channel isn't added twice.
TEST_F(DeveloperPanelTest, TheTestNotificationSentTwiceLeavesOnlyTheSecond) {
    OpenPanel();
    ASSERT_TRUE(Press(std::string(kPanel) + "BtnTestNotif"));
    int first = Prefs::GetInt("ID_NOTIF_TEST");
    ASSERT_NE(first, 0);
    ASSERT_TRUE(Press(std::string(kPanel) + "BtnTestNotif"));
    auto scheduled = LocalNotifications::Scheduled();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_NE(scheduled[0].id, first);
    EXPECT_EQ(scheduled[0].id, Prefs::GetInt("ID_NOTIF_TEST"));
    EXPECT_EQ(scheduled[0].notice.channel, "channel_id_test");
    EXPECT_EQ(scheduled[0].notice.title, "--- Test Notif ---");
    EXPECT_DOUBLE_EQ(scheduled[0].notice.repeat.TotalSeconds(), 3);
    ASSERT_EQ(LocalNotifications::Channels().size(), 1u);
    ASSERT_TRUE(Press(std::string(kPanel) + "BtnCancelNotif"));
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
}

// The name is saved first because the dump shows the saved record. Finding the tag UserName beside
// the value shows that the XML itself is displayed.
TEST_F(DeveloperPanelTest, TheUserDataDumpShowsTheSaveAndTheMissingLevelFileIsSaid) {
    me->strName = "Dumped";
    me->save_UserDataToXml();
    OpenPanel();
    ASSERT_TRUE(Press(std::string(kPanel) + "BtnUserData"));
    std::string shown = GameObject::Find(std::string(kPanel) + "Dump/Content/Text")->GetComponent<Text>()->text;
    EXPECT_NE(shown.find("Dumped"), std::string::npos) << shown;
    EXPECT_NE(shown.find("UserName"), std::string::npos) << shown;
    ASSERT_TRUE(Press(std::string(kPanel) + "BtnLevelData"));
    shown = GameObject::Find(std::string(kPanel) + "Dump/Content/Text")->GetComponent<Text>()->text;
    // Equality, not a search, also proves that the second dump replaced the first text instead of
    // being added to it.
    EXPECT_EQ(shown, "UserLevelsScore.xml: no readable file");
}

TEST(LanguageHelpTest, TheTableOfSuffixes) {
    using L = LanguageHelp::SystemLanguage;
    struct Case {
        L language;
        const char* file;
    };
    // Plain Chinese shares the simplified file, and SerboCroatian uses the Croatian one. Faroese,
    // Hebrew and Unknown have no entry of their own and fall back to the default file that English
    // uses.
    for (Case c : {Case{L::French, "values-fr/strings"}, Case{L::Afrikaans, "values-af/strings"},
                   Case{L::Chinese, "values-zh-rcn/strings"}, Case{L::ChineseSimplified, "values-zh-rcn/strings"},
                   Case{L::ChineseTraditional, "values-zh-rtw/strings"}, Case{L::SerboCroatian, "values-hr/strings"},
                   Case{L::Vietnamese, "values-vi/strings"}, Case{L::English, "values/strings"},
                   Case{L::Faroese, "values/strings"}, Case{L::Hebrew, "values/strings"},
                   Case{L::Unknown, "values/strings"}})
        EXPECT_EQ(LanguageHelp::ConvertToLangugeFileName(c.language), c.file);
}

}  // namespace
