// The rate dialog of the play screen, opened the way a won level opens it, and the plain rate
// buttons: what each answer stores, opens and reports.
#include <gtest/gtest.h>

#include <cstdlib>

#include "board/Board.h"
#include "board/board/BoardTestSupport.h"
#include "content/scenes/PlayScene.h"
#include "content/scenes/ServicesScreens.h"
#include "content/ui/UiKit.h"
#include "platform/core/SceneManager.h"
#include "platform/sys/DesktopDevice.h"
#include "platform/sys/Files.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "screens/AudioManager.h"
#include "services/MenuRate.h"
#include "services/Rate.h"
#include "services/ServicesFixture.h"

namespace {

// Each test starts offline with a level loader, the hub and a registered play scene, but with no
// scene loaded: OpenLevel does that, and ShowDialog needs the board it returns.
class RatePromptTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        loader = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
        GameObject* audio = GameObject::Create("AudioManager");
        audio->AddComponent<AudioManager>();
        // OpenLevel loads a scene, which destroys the objects of the one before. These objects,
        // and the hub further down, are used again afterwards, so they are kept across loads.
        DontDestroyOnLoad(audio);
        DontDestroyOnLoad(configure->gameObject());
        DontDestroyOnLoad(loader->gameObject());
        device->reachable = false;  // no ads or fetches in the way
        MakeHub();
        DontDestroyOnLoad(ads->gameObject());
        RegisterPlayScene();
    }

    // The play scene at `level`.
    Board* OpenLevel(int level) {
        boardtest::Fixture f;
        f.rows = {"bgbg", "opop", "gbgb", "popo"};
        // This helper returns a value, so a fatal ASSERT cannot be used in it; the tests check the
        // returned board with ASSERT_NE instead.
        EXPECT_TRUE(loader->LoadLevelText(boardtest::LevelJson(f), "fixture")) << loader->lastError();
        loader->level = level;
        SceneManager::LoadScene(kPlaySceneName);
        Engine::StepFrames(1);  // the scene before goes with its board
        // Levels 20 and 60 may open a lesson or a booster notice first: the board is what matters.
        EXPECT_TRUE(Engine::StepUntil([level] { return Board::Instance && Board::Instance->levelName() == level; }, 10));
        Engine::StepSeconds(1.0f);
        return Board::Instance.get();
    }

    // What a won level does when the rule holds: the dialog shows 2 s later.
    GameObject* ShowDialog(Board* board) {
        EXPECT_TRUE(board->IsShowRateAtLevel());
        board->ShowMenuRate(2.0f);
        Engine::StepSeconds(2.1f);
        GameObject* dialog = board->objMenuRate.get();
        EXPECT_TRUE(dialog && dialog->activeSelf());
        return dialog;
    }

    static void Shot(const char* name) {
        if (std::getenv("SWEETGRID_SERVICES_SHOTS")) RenderSystem::Screenshot(name);
    }

    LevelLoader* loader = nullptr;
};

// RATE_COUNT carries over from the first half to the second: at 0 a yes starts the review, at 1 it
// opens the store page. So the stored count goes 0, 1, 2 while the review launches stay at 1.
TEST_F(RatePromptTest, FirstYesStartsTheReviewAndLaterYesOpensTheStorePageEachCountedOnce) {
    Board* board = OpenLevel(20);
    ASSERT_NE(board, nullptr);
    GameObject* dialog = ShowDialog(board);
    Shot("menurate.png");
    // A double tap: the second press lands before the dialog hides and must not count again.
    ASSERT_TRUE(Press("MenuRate/Panel/BtnYes"));
    // Press answers false for an object that is not shown, so this also proves that the dialog was
    // still up after the first tap.
    ASSERT_TRUE(Press("MenuRate/Panel/BtnYes"));
    Engine::StepSeconds(0.3f);
    EXPECT_EQ(Prefs::GetInt("RATE_COUNT", 0), 1);
    EXPECT_EQ(StoreReview::Launches(), 1);
    EXPECT_TRUE(device->openedURLs.empty());
    EXPECT_FALSE(dialog->activeSelf());
    std::vector<std::string> events = DesignEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "VerCode_20:CLICK_RATE_BYInApp:ASK_MENU_PLAYSCENE:LEVEL_20"), 1);
    int clickRate = 0;
    for (const AnalyticsRecord& r : Analytics::records()) clickRate += r.name == "CLICK_RATE";
    EXPECT_EQ(clickRate, 1);
    // The review stand-in's calls can be read from outside the run.
    std::optional<std::string> reviews = Files::ReadAll(folder / "sdk" / "store_review.jsonl");
    ASSERT_TRUE(reviews);
    EXPECT_NE(reviews->find(R"("kind":"request_review_flow")"), std::string::npos);
    EXPECT_NE(reviews->find(R"("kind":"launch_review_flow")"), std::string::npos);

    board = OpenLevel(60);
    ASSERT_NE(board, nullptr);
    dialog = ShowDialog(board);
    ASSERT_TRUE(Press("MenuRate/Panel/BtnYes"));
    Engine::StepSeconds(0.3f);
    EXPECT_EQ(Prefs::GetInt("RATE_COUNT", 0), 2);
    EXPECT_EQ(StoreReview::Launches(), 1);
    EXPECT_EQ(device->openedURLs, std::vector<std::string>{StorePageOf(kOwnPackage)});
    events = DesignEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "VerCode_20:CLICK_RATE_BYURL:ASK_MENU_PLAYSCENE:LEVEL_60"),
              events.end());
    EXPECT_FALSE(dialog->activeSelf());
}

TEST_F(RatePromptTest, NoCloseAndNeverHideTheDialogAndNeverDoesNotStopTheNextOffer) {
    struct Case {
        const char* button;
        int neverRate;
    };
    // BtnNerver has to stay last: the key is deleted at the start of each pass, so only the last
    // case's value is still stored when level 60 is opened below.
    for (Case c : {Case{"BtnNo", 0}, Case{"BtnClose", 0}, Case{"BtnNerver", 1}}) {
        SCOPED_TRACE(c.button);
        Prefs::DeleteKey("SetNerverRate");
        Board* board = OpenLevel(20);
        ASSERT_NE(board, nullptr);
        GameObject* dialog = ShowDialog(board);
        ASSERT_TRUE(Press(std::string("MenuRate/Panel/") + c.button));
        // No further stepping here: the dialog must be gone by the time the tap is over, unlike
        // after a yes, which is given 0.3 s.
        EXPECT_FALSE(dialog->activeSelf());
        EXPECT_EQ(Prefs::GetInt("SetNerverRate", 0), c.neverRate);
        EXPECT_EQ(Prefs::GetInt("RATE_COUNT", 0), 0);
        EXPECT_TRUE(device->openedURLs.empty());
    }
    // After Never the board still asks at the next qualifying level.
    Board* board = OpenLevel(60);
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->IsShowRateAtLevel());
}

TEST_F(RatePromptTest, TheWordingPictureFollowsTheRemoteIndexWhenItIsValid) {
    // Each call makes its own sprite, and the check below compares shared pointers, so equal size
    // and content cannot pass for the same picture.
    auto picture = [] { return Sprite::Create(std::make_shared<Texture>(2, 2)); };
    std::shared_ptr<Sprite> authored = picture();
    std::vector<std::shared_ptr<Sprite>> three = {picture(), picture(), picture()};
    struct Case {
        int type;
        int pictures;
        int shown;  // index of the picture shown, -1 for the authored one
    };
    // An index is valid from 0 up to one less than the number of pictures. Type 2 of 3 shows
    // three[2]; type 2 of 2, type 3 of 3 and type -1 are out of range and leave the authored
    // picture.
    for (Case c : {Case{2, 3, 2}, Case{2, 2, -1}, Case{0, 3, 0}, Case{-1, 3, -1}, Case{3, 3, -1}}) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " of " + std::to_string(c.pictures));
        configure->iTypeTextRate = c.type;
        GameObject* go = GameObject::Create("Dialog");
        // The object stays inactive until the sprites and the image are in place; activating it
        // makes the dialog choose its picture, and no frame is stepped before the check.
        go->SetActive(false);
        auto* dialog = go->AddComponent<MenuRate>();
        dialog->arrSpriteText.assign(three.begin(), three.begin() + c.pictures);
        GameObject* imageObj = GameObject::Create("Text", go);
        auto* image = imageObj->AddComponent<Image>();
        image->sprite = authored;
        dialog->ImgContentText = image;
        go->SetActive(true);
        EXPECT_EQ(image->sprite, c.shown < 0 ? authored : three[static_cast<std::size_t>(c.shown)]);
    }
}

TEST_F(RatePromptTest, EachRateButtonOpensTheStorePageAndSendsItsEvent) {
    loader->level = 37;
    GameObject* canvas = MakeCanvas();
    struct Case {
        const char* place;
        float x;
        const char* event;
    };
    const Case cases[] = {
        {"map", -240, "VerCode_20:CLICK_RATE:MAP_SCENE:LEVEL_37"},
        {"pause", -80, "VerCode_20:CLICK_RATE:MENU_PAUSE:LEVEL_37"},
        {"win", 80, "VerCode_20:CLICK_RATE:MENU_WIN:LEVEL_37"},
        {"ask", 240, "VerCode_20:CLICK_RATE:ASK_MENU:LEVEL_37"},
    };
    for (const Case& c : cases) {
        // The rows are 100 wide with centres 160 apart, which leaves 60 between neighbours. Each
        // row is named after its place, the first part of the path pressed below.
        GameObject* row = ui::Rect(c.place, canvas, {0.5f, 0.5f}, {100, 100}, {c.x, 0})->gameObject();
        AddRateButton(row, c.place, 0, 0, 0.5f, 0.5f);
    }
    Engine::StepFrames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        // Both records are emptied for each button, so the exact list comparisons prove one page
        // and one event per press.
        device->openedURLs.clear();
        Analytics::Reset();
        ASSERT_TRUE(Press(std::string(c.place) + "/BtnRate"));
        EXPECT_EQ(device->openedURLs, std::vector<std::string>{StorePageOf(kOwnPackage)});
        EXPECT_EQ(DesignEvents(), std::vector<std::string>{c.event});
    }
    EXPECT_EQ(Prefs::GetInt("RATE_COUNT", 0), 0);
}

TEST_F(RatePromptTest, AStoreBaseThatIsNeitherHttpsNorMarketOpensNothing) {
    struct Case {
        const char* base;
        bool opens;
    };
    // The base is judged by its scheme, so plain http is refused too. An accepted base is only a
    // prefix: the path and the package id are added to it.
    for (Case c : {Case{"market://store.sweetgrid.example", true}, Case{"http://play.sweetgrid.example", false},
                   Case{"javascript:alert(1)", false}, Case{"", false}}) {
        SCOPED_TRACE(c.base);
        Settings::Override("store_base_url", c.base);
        device->openedURLs.clear();
        GameObject::Create("Rate")->AddComponent<Rate>()->Rate1Game_HomeScene();
        std::vector<std::string> expected;
        if (c.opens) expected.push_back(std::string(c.base) + "/store/apps/details?id=com.sweetgrid.match3");
        EXPECT_EQ(device->openedURLs, expected);
    }
}

// The desktop device: its package id is a setting, and its quits are recorded before they act.
TEST_F(RatePromptTest, TheDesktopDeviceTakesItsPackageFromTheSettingsAndRecordsItsQuits) {
    auto desktop = std::make_shared<DesktopDevice>();
    EXPECT_EQ(desktop->PackageIdentifier(), "com.sweetgrid.match3");
    // The same object must answer with the new id, so the setting cannot be kept from the first
    // call.
    Settings::Override("package_id", "com.sweetgrid.other");
    EXPECT_EQ(desktop->PackageIdentifier(), "com.sweetgrid.other");
    int quits = 0;
    // The handler only counts, so the test goes on after Quit; the record must be in the file even
    // so.
    desktop->SetQuitHandler([&] { ++quits; });
    desktop->Quit();
    EXPECT_EQ(quits, 1);
    std::optional<std::string> record = Files::ReadAll(folder / "sdk" / "device.jsonl");
    ASSERT_TRUE(record);
    EXPECT_NE(record->find(R"("kind":"quit")"), std::string::npos);
}

}  // namespace
