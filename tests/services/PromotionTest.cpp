// The promotion screens as a player meets them: the exit dialog from the title screen's power
// button and the back key, the card in the pause popup, and the more-games panel with its rows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "content/scenes/PlayScene.h"
#include "content/scenes/ServicesScreens.h"
#include "content/ui/UiKit.h"
#include "platform/core/Random.h"
#include "platform/core/Templates.h"
#include "platform/render/Sprites.h"
#include "platform/sys/Prefs.h"
#include "platform/sys/Settings.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/AnimatedButton.h"
#include "services/AdsGameController.h"
#include "services/AdsNativeGameController.h"
#include "services/AssetsStorage.h"
#include "services/DataManager.h"
#include "services/MoreGameController.h"
#include "services/ServicesFixture.h"

namespace {

class PromotionTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        device->reachable = false;  // the stores are filled by each test
        RegisterPlayScene();        // the game's art and the pause popup
    }

    // The title screen's services part on a camera canvas, as the title scene builds it.
    GameObject* OpenTitle() {
        GameObject* canvas = MakeCanvas();
        AddServicesToHome(canvas);
        Engine::StepFrames(2);
        return canvas;
    }

    static std::shared_ptr<Sprite> Picture() { return Sprite::Create(std::make_shared<Texture>(8, 8)); }
    // Fills the exit-dialog store with these packages; an empty name leaves the slot unfilled.
    static std::vector<std::shared_ptr<Sprite>> FillAG(const std::vector<std::string>& names) {
        AGAssetsStorage* ag = AGAssetsStorage::Instance.get();
        ag->CreateArrayStructItems(static_cast<int>(names.size()));
        std::vector<std::shared_ptr<Sprite>> pictures;
        for (std::size_t i = 0; i < names.size(); ++i) {
            pictures.push_back(names[i].empty() ? nullptr : Picture());
            if (!names[i].empty()) ag->SetDataForStruct(static_cast<int>(i), pictures.back(), names[i], "com.plumvane." + names[i]);
        }
        return pictures;
    }
    static void Shot(const char* name) {
        if (std::getenv("SWEETGRID_SERVICES_SHOTS")) RenderSystem::Screenshot(name);
    }
};

TEST_F(PromotionTest, TheExitDialogShowsARandomPromotedAppAndItsButtonsAct) {
    MakeClient();
    OpenTitle();
    const auto pictures = FillAG({"alpha", "beta", "gamma"});
    Random::InitState(7);
    std::map<std::string, int> seen;
    AdsGameController* dialog = AdsGameController::Instance.get();
    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(Press("BtnPowerGame"));
        ASSERT_TRUE(Shown("AdsGame"));
        ++seen[dialog->m_strPackName];
        EXPECT_EQ(Label("AdsGame/Panel/Name"), dialog->m_strName);
        ASSERT_TRUE(Press("AdsGame/Panel/BtnClose"));
        EXPECT_FALSE(Shown("AdsGame"));
    }
    EXPECT_EQ(seen.size(), 3u);
    // The same seed picks the same apps.
    Random::InitState(7);
    std::vector<std::string> again;
    for (int i = 0; i < 5; ++i) {
        dialog->EnableAdsGame();
        again.push_back(dialog->m_strName);
    }
    Random::InitState(7);
    for (int i = 0; i < 5; ++i) {
        dialog->EnableAdsGame();
        EXPECT_EQ(dialog->m_strName, again[static_cast<std::size_t>(i)]);
    }
    Engine::StepFrames(1);
    Shot("exitdialog.png");

    // Yes opens the shown app's page at each press; No quits.
    const std::string shown = dialog->m_strPackName;
    ASSERT_TRUE(Press("AdsGame/Panel/BtnYes"));
    ASSERT_TRUE(Press("AdsGame/Panel/BtnYes"));
    EXPECT_EQ(device->openedURLs, std::vector<std::string>(2, StorePageOf(shown)));
    ASSERT_TRUE(Press("AdsGame/Panel/BtnNo"));
    EXPECT_EQ(device->quitCount, 1);
}

// The title screen's privacy button opens the page at each press; without an address the game
// accepts there is no button to press.
TEST_F(PromotionTest, ThePrivacyButtonOpensThePageOnlyWhenTheAddressIsAccepted) {
    for (const char* refused : {"http://sweetgrid.example/privacy", ""}) {
        SCOPED_TRACE(refused);
        Settings::Override("privacy_policy_url", refused);
        GameObject* title = OpenTitle();
        EXPECT_FALSE(title->transform()->Find("BtnPrivacyPolicy"));
        EXPECT_TRUE(title->transform()->Find("BtnMoreGame")) << "the rest of the menu is there";
        Destroy(title);
        Engine::StepFrames(1);
    }
    Settings::Override("privacy_policy_url", "https://sweetgrid.example/privacy");
    OpenTitle();
    ASSERT_TRUE(Press("BtnPrivacyPolicy"));
    ASSERT_TRUE(Press("BtnPrivacyPolicy"));
    EXPECT_EQ(device->openedURLs, std::vector<std::string>(2, "https://sweetgrid.example/privacy"));
}

TEST_F(PromotionTest, ASlotStillDownloadingKeepsThePreviousApp) {
    MakeClient();
    OpenTitle();
    AdsGameController* dialog = AdsGameController::Instance.get();
    // First opening on an unfilled slot: the dialog shows, with no app to offer.
    FillAG({""});
    ASSERT_TRUE(Press("BtnPowerGame"));
    EXPECT_TRUE(Shown("AdsGame"));
    EXPECT_EQ(dialog->m_strPackName, "");
    ASSERT_TRUE(Press("AdsGame/Panel/BtnYes"));
    EXPECT_TRUE(device->openedURLs.empty());
    ASSERT_TRUE(Press("AdsGame/Panel/BtnClose"));

    const auto pictures = FillAG({"alpha"});
    ASSERT_TRUE(Press("BtnPowerGame"));
    ASSERT_TRUE(Press("AdsGame/Panel/BtnClose"));
    FillAG({""});  // a new list: the slot waits for its screenshot
    ASSERT_TRUE(Press("BtnPowerGame"));
    EXPECT_EQ(dialog->m_strPackName, "com.plumvane.alpha");
    EXPECT_EQ(dialog->m_ImgSS->sprite, pictures[0]);
    ASSERT_TRUE(Press("AdsGame/Panel/BtnYes"));
    EXPECT_EQ(device->openedURLs, std::vector<std::string>{StorePageOf("com.plumvane.alpha")});
}

TEST_F(PromotionTest, TheBackKeyClosesWhatIsOpenElseOpensTheDialogElseQuits) {
    MakeClient();
    OpenTitle();
    // No list prepared in this run: no dialog to offer, so the back key leaves.
    PressBack();
    EXPECT_FALSE(Shown("AdsGame"));
    EXPECT_EQ(device->quitCount, 1);
    ASSERT_TRUE(Press("BtnPowerGame"));
    EXPECT_FALSE(Shown("AdsGame"));

    FillAG({"alpha"});
    PressBack();
    EXPECT_TRUE(Shown("AdsGame"));
    PressBack();
    EXPECT_FALSE(Shown("AdsGame"));
    ASSERT_TRUE(Press("BtnMoreGame"));
    ASSERT_TRUE(Shown("MoreGame"));
    PressBack();
    EXPECT_FALSE(Shown("MoreGame"));
    EXPECT_FALSE(Shown("AdsGame"));
    EXPECT_EQ(device->quitCount, 1);
}

TEST_F(PromotionTest, ThePausePopupsCardShowsANativeAppAndOpensItsPage) {
    MakeClient();
    GameObject* canvas = OpenTitle();
    auto openPause = [&] {
        GameObject* popup = Instantiate(Templates::Load("Popups/PausePopup"), canvas);
        popup->SetActive(true);
        Engine::StepSeconds(1.0f);
        return popup;
    };
    // Before any list: an empty, silent slot.
    GameObject* popup = openPause();
    GameObject* slot = popup->FindChild("Panel/NativeAds");
    ASSERT_NE(slot, nullptr);
    EXPECT_FALSE(slot->GetComponent<Image>()->sprite);
    EXPECT_FALSE(slot->GetComponent<AnimatedButton>()->interactable);
    Destroy(popup);
    Engine::StepFrames(1);

    NAVAssetsStorage* nav = NAVAssetsStorage::Instance.get();
    nav->CreateArrayStructItems(1);
    std::shared_ptr<Sprite> picture = Picture();
    nav->SetDataForStruct(0, picture, "Alpha", "com.plumvane.alpha");
    popup = openPause();
    slot = popup->FindChild("Panel/NativeAds");
    EXPECT_EQ(slot->GetComponent<Image>()->sprite, picture);
    EXPECT_TRUE(slot->GetComponent<AnimatedButton>()->interactable);
    EXPECT_TRUE(Shown("NativeAds/TxTryNewGame"));
    EXPECT_EQ(slot->GetComponent<AdsNativeGameController>()->m_strPackName, "com.plumvane.alpha");
    ASSERT_TRUE(Press("NativeAds"));
    EXPECT_EQ(device->openedURLs, std::vector<std::string>{StorePageOf("com.plumvane.alpha")});

    // The pause popup's rate button beside it.
    Analytics::Reset();
    ASSERT_TRUE(Press("PausePopup(Clone)/Panel/BtnRate"));
    EXPECT_EQ(device->openedURLs.back(), StorePageOf(kOwnPackage));
    EXPECT_EQ(DesignEvents(), std::vector<std::string>{"VerCode_20:CLICK_RATE:MENU_PAUSE:LEVEL_0"});
    device->openedURLs.pop_back();

    // An unfilled slot gives no picture but takes its (empty) app, so a tap opens nothing.
    nav->CreateArrayStructItems(1);
    AdsNativeGameController* card = slot->GetComponent<AdsNativeGameController>();
    card->OpenAdsGame();
    EXPECT_EQ(card->m_strPackName, "");
    card->OnClickBtn_Yes();
    EXPECT_EQ(device->openedURLs.size(), 1u);
}

TEST_F(PromotionTest, ThePanelListsTheStoredAppsOfflineAndARowTapOpensItsPage) {
    MakeClient();  // first start, offline: the built-in list is stored, no store is filled
    OpenTitle();
    ASSERT_TRUE(Press("BtnMoreGame"));
    ASSERT_TRUE(Shown("MoreGame"));
    Shot("moregames.png");
    MoreGameController* panel = MoreGameController::Instance.get();
    EXPECT_EQ(Label("MoreGame/Panel/Version"), "Version 2.9");
    EXPECT_EQ(panel->m_pRectContent->sizeDelta.y, 3000);
    ASSERT_EQ(panel->rows().size(), 17u);
    const std::vector<Json::json> entries = DataManager::StoredEntries();
    for (std::size_t i = 0; i < 17; ++i) {
        MGItemManager* row = panel->rows()[i].get();
        EXPECT_EQ(row->m_txName->text, Json::GetString(entries[i], "name"));
        EXPECT_EQ(row->m_txDescription->text, Json::GetString(entries[i], "description"));
        EXPECT_EQ(row->m_ImgIcon->sprite, Sprites::Get("Promo/icon_default"));
    }

    // A tap on the first row, where it is drawn, opens its page; so does a second tap.
    GameObject* first = panel->rows()[0]->gameObject();
    auto at = InputPlayer::Locate(first);
    ASSERT_TRUE(at);
    for (int i = 0; i < 2; ++i) {
        Input::InjectPointer(at->x, at->y, true);
        Engine::StepFrames(1);
        Input::InjectPointer(at->x, at->y, false);
        Engine::StepFrames(2);
    }
    EXPECT_EQ(device->openedURLs, std::vector<std::string>(2, StorePageOf("com.plumvane.jellyjumble")));

    // Scrolling the list is no tap.
    device->openedURLs.clear();
    Input::InjectPointer(at->x, at->y, true);
    Engine::StepFrames(1);
    for (int k = 1; k <= 10; ++k) {
        Input::InjectPointerMove(at->x, at->y - 40.0f * k);
        Engine::StepFrames(1);
    }
    Input::InjectPointer(at->x, at->y - 400, false);
    Engine::StepSeconds(1.0f);
    EXPECT_TRUE(device->openedURLs.empty());

    ASSERT_TRUE(Press("MoreGame/Panel/BtnClose"));
    EXPECT_FALSE(Shown("MoreGame"));
}

TEST_F(PromotionTest, RowsTakeTheStoresSlotsAndShowLoadingUntilTheyFill) {
    MakeClient();
    OpenTitle();
    MGAssetsStorage* mg = MGAssetsStorage::Instance.get();
    mg->CreateArrayStructItems(3);  // fewer slots than the stored list has entries
    std::shared_ptr<Sprite> icon = Picture();
    mg->SetDataForStruct(0, icon, "Alpha", "First", "com.plumvane.alpha");
    ASSERT_TRUE(Press("BtnMoreGame"));
    MoreGameController* panel = MoreGameController::Instance.get();
    ASSERT_EQ(panel->rows().size(), 17u);
    EXPECT_EQ(panel->rows()[0]->m_ImgIcon->sprite, icon);
    EXPECT_EQ(panel->rows()[0]->m_txName->text, "Alpha");
    EXPECT_EQ(panel->rows()[1]->m_txName->text, MGItemManager::kLoading);
    EXPECT_EQ(panel->rows()[1]->package(), "");
    // Past the store's slots the stored list gives the texts.
    const std::vector<Json::json> entries = DataManager::StoredEntries();
    EXPECT_EQ(panel->rows()[5]->m_txName->text, Json::GetString(entries[5], "name"));
    EXPECT_EQ(panel->rows()[5]->package(), Json::GetString(entries[5], "package"));

    // Opening again replaces the rows rather than adding to them.
    ASSERT_TRUE(Press("MoreGame/Panel/BtnClose"));
    ASSERT_TRUE(Press("BtnMoreGame"));
    Engine::StepFrames(1);
    EXPECT_EQ(panel->m_pRectContent->gameObject()->childCount(), 17);
}

}  // namespace
