// The world maps opened as the game opens them, over a player record the test sets: button looks
// from progress, the camera's limits, world switching, level taps, the find-level scroll, the
// automatic popup after a win, the Back key and the friends' markers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/LevelLoader.h"
#include "content/art/AvatarArt.h"
#include "content/scenes/MapScene.h"
#include "data/Configure.h"
#include "data/GameData.h"
#include "data/PlayerUserInfor.h"
#include "data/save/SaveTestSupport.h"
#include "online/ClientGameController.h"
#include "online/PlayerBasicInfor.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/core/EngineTesting.h"
#include "platform/core/Time.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprites.h"
#include "platform/replay/InputPlayer.h"
#include "platform/sys/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/AnimatedButton.h"
#include "screens/AvatarCharacterController.h"
#include "screens/LineMapCameraController.h"
#include "screens/MapScene.h"
#include "screens/Popup.h"
#include "screens/PopupOpener.h"
#include "screens/SceneTransition.h"
#include "screens/SwitchWorldController.h"
#include "screens/UILevel.h"
#include "screens/UISettingMap.h"
#include "services/AdmobManager.h"
#include "platform/sys/DateTime.h"
#include "support/DrawnPixels.h"
#include "support/DrawnRects.h"
#include "support/RecordLink.h"

namespace {

// Open() sets how many levels are cleared, loads a world's map scene and steps its first frames;
// the tests then press, fling or call the map and read back its buttons, markers, scroll position
// and stored preferences. The map reads the player through GameData::link, which points at the
// fixture's own record, so a test fills that record before it opens the map. The level being
// played is one past the cleared ones. Frames and seconds are stepped by hand, which makes the
// waits for walks, scrolls and popups exact.
class MapSceneTest : public savetest::SaveTest {
protected:
    // The engine is reset before the managers are created, as a reset afterwards would take them
    // away again. RegisterMapScenes has to run before a test loads a world by name.
    void SetUp() override {
        SaveTest::SetUp();
        Engine::ResetForTests();
        registry = GameObject::Create("Configure")->AddComponent<Configure>();
        GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
        GameObject::Create("GameData")->AddComponent<GameData>();
        // A test may open several maps in a row, and these three have to live through each scene
        // load.
        for (const char* n : {"Configure", "LevelLoader", "GameData"}) DontDestroyOnLoad(GameObject::Find(n));
        me = std::make_unique<PlayerUserInfor>();
        link.record = me.get();
        // The global link holds the address of a fixture member, and that member holds the address
        // of the record. Neither owns anything, so both must stay alive as long as a map can read
        // them.
        GameData::link = &link;
        RegisterMapScenes();
        // SWEETGRID_MAP_SHOTS=<folder> writes pictures of the maps the tests open, for looking at them.
        if (const char* dir = std::getenv("SWEETGRID_MAP_SHOTS")) {
            shots = dir;
            RenderSystem::Init({720, 1280, true});
        }
    }
    // The link is cleared first because it points into this fixture, which is about to go. The
    // renderer is shut down here when pictures were asked for; tests that start it themselves also
    // stop it themselves.
    void TearDown() override {
        GameData::link = nullptr;
        Engine::ResetForTests();
        if (!shots.empty()) RenderSystem::Shutdown();
        SaveTest::TearDown();
    }

    // Opens a world's map with the player `cleared` levels in.
    MapScene* Open(int world, int cleared) {
        me->iLevelActive = cleared;
        // Has to come before the load, so that the hook is in place when the new map starts.
        WatchOpening();
        // Drops the last character of world 1's scene name and puts the world number there, which
        // works because the worlds asked for are single digits, 1 to 8.
        SceneManager::LoadScene(Configure::WORLD_1.substr(0, Configure::WORLD_1.size() - 1) + std::to_string(world));
        // Three frames bring the map past its start. If no map came up the result is null, which
        // most callers assert on.
        Engine::StepFrames(3);
        return MapScene::Instance.get();
    }
    // Where the next map places its content when it starts, before the scroll view holds it in.
    void WatchOpening() {
        // NAN means that no opening has been seen yet. The hook remembers the map that is open now
        // and waits until that one is gone and another has taken its place. It then stores the
        // content's position once, since a stored number is no longer NAN. An older hook is
        // removed so that two do not write the same field.
        openedY = NAN;
        if (openingHook) Engine::RemoveHook(openingHook);
        openingHook = Engine::AddHook(Phase::Start, [this, old = Ref<MapScene>(MapScene::Instance)] {
            if (!old && MapScene::Instance && std::isnan(openedY)) openedY = ContentY();
        });
    }
    // The lowest position the content can scroll to, where its upper end meets the top of the
    // canvas. A content 5000 high on a canvas of 1280 gives -3720.
    static float ContentEnd() {
        RectTransform* content = MapScene::Instance->scrollContent.get();
        return MapScene::Instance->canvasHeight - content->size().y;
    }
    // A quick swipe down the right edge, off the path: the content glides on toward the top.
    static void Fling() {
        // The pointer moves from 200 to 1000 in four frames, 200 a frame, and is released where
        // the last move ended. The speed it had at release is what carries the content on. The
        // fixed coordinates count on the 720 by 1280 screen.
        const float x = 700;
        Input::InjectPointer(x, 200, true);
        Engine::StepFrames(1);
        for (int i = 1; i <= 4; ++i) {
            Input::InjectPointerMove(x, 200 + 200.0f * i);
            Engine::StepFrames(1);
        }
        Input::InjectPointer(x, 1000, false);
        Engine::StepFrames(1);
    }
    // Takes the place within the open world, from 1 to 500, not the level number: level 505 is
    // button 5 of world 2.
    static UILevel* Button(int worldPosition) { return MapScene::Instance->LevelButton(worldPosition); }
    static float ContentY() { return MapScene::Instance->scrollContent->anchoredPosition().y; }
    static float ButtonY(int worldPosition) { return Button(worldPosition)->transform()->localPosition.y; }
    // Does nothing unless a folder was given. With one, it steps an extra frame so the picture
    // shows the latest state, which means a run with pictures is a few frames longer.
    void Shot(const std::string& name) const {
        if (shots.empty()) return;
        Engine::StepFrames(1);
        RenderSystem::Screenshot(shots + "/" + name + ".png");
    }
    // Finds where the object is on the screen and sends a real press there, so something lying
    // over it can take the tap. Down and up fall in different frames, as a click needs both. An
    // ASSERT in here leaves just this helper; the test that called it goes on.
    static void Press(GameObject* go) {
        ASSERT_NE(go, nullptr);
        auto at = InputPlayer::Locate(go);
        ASSERT_TRUE(at) << go->name;
        Input::InjectPointer(at->x, at->y, true);
        Engine::StepFrames(1);
        Input::InjectPointer(at->x, at->y, false);
        Engine::StepSeconds(0.2f);
    }

    std::string shots;
    float openedY = NAN;
    Engine::HookId openingHook = 0;
    Configure* registry = nullptr;
    std::unique_ptr<PlayerUserInfor> me;
    RecordLink link;
};

// One map button as it should look: the level, the stars stored for it before the map opens, and
// what the map must make of them.
struct ButtonCase {
    int level;
    int starsEarned;  // stored for the level
    MAP_LEVEL_STATUS status;
    const char* look;
    const char* stars[3];  // sprites of star1..3; nullptr = hidden
};

// On every screen shape the map's bars are drawn whole, below a notch, and the current level's
// button stands in the middle of the view.
TEST_F(MapSceneTest, BarsAndTheCurrentLevelShowOnEveryScreenShape) {
    // From a tall 1080 by 2340 to a 3:4 screen of 768 by 1024, so a layout that fits by width and
    // one that fits by height are both tried. Two of the shapes repeat a ratio at a higher
    // resolution or differ in the space kept at the top.
    const drawn::ScreenShape shapes[] = {
        {720, 1280, 0, 320}, {1080, 2340, 0, 480}, {1080, 2340, 92, 480}, {768, 1024, 0, 320}, {1536, 2048, 0, 320},
    };
    for (const drawn::ScreenShape& s : shapes) {
        SCOPED_TRACE(drawn::Describe(s));
        // The screen is set before the map opens, because the map places its content for the size
        // it finds at its start.
        drawn::UseScreen(s);
        Open(1, 40);
        drawn::DrawFrames(s);
        Engine::StepFrames(1);
        // The ribbon's tails may meet the screen's sides; what it holds keeps clear of them.
        std::optional<RectInt> bar = drawn::PixelBox({"CanvasUITop/TopBar"});
        ASSERT_TRUE(bar);
        EXPECT_GE(bar->x, 0);
        EXPECT_LE(bar->xMax(), s.width);
        EXPECT_GT(bar->y, drawn::GameTop(s));
        std::optional<RectInt> coins = drawn::PixelBox({"CanvasUITop/TopBar/BtnCoin"});
        std::optional<RectInt> stars = drawn::PixelBox({"CanvasUITop/TopBar/Stars"});
        std::optional<RectInt> settings = drawn::PixelBox({"CanvasUITop/BtnSettings"});
        std::optional<RectInt> current = drawn::PixelBox({"CanvasMap/Scroll View/Content/levels/Level41"});
        ASSERT_TRUE(coins && stars && settings && current);
        for (const RectInt* box : {&*coins, &*stars, &*settings, &*current}) {
            EXPECT_GT(box->x, 0);
            EXPECT_LT(box->xMax(), s.width);
            EXPECT_GT(box->y, drawn::GameTop(s));
            EXPECT_LT(box->yMax(), s.height);
        }
        // The middle is taken between the top of the usable area and the lower edge, not of the
        // whole screen. The allowance grows with the height: 2% of 1280 is about 26 pixels.
        const float middle = (drawn::GameTop(s) + s.height) / 2.0f;
        const float centre = current->y + current->height / 2.0f;
        EXPECT_NEAR(centre, middle, s.height * 0.02f) << "the current level opens in the middle of the view";
    }
    // The size and density are global, and later tests count on 720 by 1280; Fling(), for one,
    // presses at x 700.
    RenderSystem::Shutdown();
    Screen::SetSize(720, 1280);
    Screen::SetDpi(320);
}

TEST_F(MapSceneTest, ButtonLooksAndStarsFollowProgress) {
    const char* e = "UI/star";
    const char* o = "UI/star_empty";
    const ButtonCase cases[] = {
        {1, 3, MAP_LEVEL_STATUS::OPENED, "Map/level_open", {e, e, e}},
        {2, 2, MAP_LEVEL_STATUS::OPENED, "Map/level_open", {e, e, o}},
        {3, 1, MAP_LEVEL_STATUS::OPENED, "Map/level_open", {e, o, o}},
        {4, 0, MAP_LEVEL_STATUS::OPENED, "Map/level_open", {o, o, o}},
        {6, 0, MAP_LEVEL_STATUS::CURRENT, "Map/level_current", {o, o, o}},
        {7, 0, MAP_LEVEL_STATUS::LOCKED, "Map/level_locked", {nullptr, nullptr, nullptr}},
    };
    me->arrStar.assign(Configure::MAX_LEVEL, 0);
    // arrStar starts at 0, so level 1 is entry 0 and level 7 is entry 6.
    for (const auto& c : cases) me->arrStar[c.level - 1] = static_cast<std::uint8_t>(c.starsEarned);
    // Five cleared levels make 6 the current one and 7 the first locked one. Levels 4 and 6 both
    // have no stars and still differ, since the look comes from progress and not from the stars.
    ASSERT_NE(Open(1, 5), nullptr);
    Shot("map_start");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        UILevel* b = Button(c.level);
        EXPECT_EQ(b->level, c.level);
        EXPECT_EQ(b->status, c.status);
        EXPECT_EQ(b->background->sprite, Sprites::Get(c.look));
        auto* press = b->button->GetComponent<AnimatedButton>();
        // A locked button has its AnimatedButton component disabled, not just drawn in another
        // way.
        EXPECT_EQ(press->enabled(), c.status != MAP_LEVEL_STATUS::LOCKED);
        Image* stars[3] = {b->star1.get(), b->star2.get(), b->star3.get()};
        for (int s = 0; s < 3; ++s) {
            EXPECT_EQ(stars[s]->gameObject()->activeSelf(), c.stars[s] != nullptr) << "star " << s + 1;
            if (c.stars[s]) {
                // A shown star is either full or empty; a locked level hides all three, which the
                // table writes as nullptr.
                EXPECT_EQ(stars[s]->sprite, Sprites::Get(c.stars[s])) << "star " << s + 1;
            }
        }
    }
    // Only the current level carries the glow.
    EXPECT_NE(Button(6)->gameObject()->FindChild("CurrentLevelGlow(Clone)"), nullptr);
    EXPECT_EQ(Button(5)->gameObject()->FindChild("CurrentLevelGlow(Clone)"), nullptr);
}

TEST_F(MapSceneTest, ButtonsOfLaterWorldsCarryTheirWorldsLevels) {
    // World 2 holds levels 501 to 1000, so with 504 cleared the current level 505 is its fifth
    // button, with 504 open and 506 locked on either side.
    ASSERT_NE(Open(2, 504), nullptr);  // current level 505
    EXPECT_EQ(Button(5)->level, 505);
    EXPECT_EQ(Button(5)->status, MAP_LEVEL_STATUS::CURRENT);
    EXPECT_EQ(Button(4)->status, MAP_LEVEL_STATUS::OPENED);
    EXPECT_EQ(Button(6)->status, MAP_LEVEL_STATUS::LOCKED);
    EXPECT_EQ(MapScene::Instance->iMinLevelOfWorld, 501);
    EXPECT_EQ(MapScene::Instance->iMaxLevelOfWorld, 1000);
}

TEST_F(MapSceneTest, TheLastLevelAsTheCurrentOneShowsItsStars) {
    me->arrStar.assign(Configure::MAX_LEVEL, 0);
    // The last level can be current and already have stars, because no level after it can take
    // over as the current one. Its two stored stars must then show as two full and one empty.
    me->arrStar[Configure::MAX_LEVEL - 1] = 2;
    Prefs::SetInt("LAST-CLICK-LEVEL", Configure::MAX_LEVEL);
    // Button 500 of world 8 is level 8 * 500 = 4000, the last of the game, and it is current when
    // all the levels before it are cleared.
    ASSERT_NE(Open(8, Configure::MAX_LEVEL - 1), nullptr);
    UILevel* last = Button(500);
    EXPECT_EQ(last->level, Configure::MAX_LEVEL);
    EXPECT_EQ(last->status, MAP_LEVEL_STATUS::CURRENT);
    EXPECT_EQ(last->star2->sprite, Sprites::Get("UI/star"));
    EXPECT_EQ(last->star3->sprite, Sprites::Get("UI/star_empty"));
}

TEST_F(MapSceneTest, AtACompletedWorldsEndTheMarkerWalksToTheNextWorld) {
    // The stored score of level 500 decides where the marker ends: with 0 it stays at the level,
    // with a score it goes on to the button for the next world.
    for (int score : {0, 1200}) {
        SCOPED_TRACE(score);
        me->arrLevelScore.assign(Configure::MAX_LEVEL, 0);
        me->arrLevelScore[499] = score;
        Prefs::SetInt("LAST-CLICK-LEVEL", 500);
        ASSERT_NE(Open(1, 500), nullptr);
        MapScene* map = MapScene::Instance.get();
        float holder = map->pTransSwitchWorld->parent()->transform()->localPosition.y;
        // The map first aims 800 past the holder of the world button. On a canvas 1280 high that
        // is 640 - (holder + 800), so 160 below minus the holder's height. That lies beyond the
        // content's end, which is why the position is caught at the start and the settled one is
        // checked apart.
        EXPECT_FLOAT_EQ(openedY, map->canvasHeight / 2 - (holder + 800));
        // Enough time for the marker's walk to end and for the scroll view to pull the content
        // back within its range.
        Engine::StepSeconds(2 + 1.6f);
        EXPECT_NEAR(ContentY(), ContentEnd(), 1) << "the scroll view holds the content to its end";
        Vec3 marker = map->objMeAvatarCharacter->transform()->position();
        // The marker stands 1 unit above the world button but 0.8 above a level button, so the two
        // places have different lifts.
        Vec3 expected = score > 0 ? map->pTransSwitchWorld->transform()->position() + Vec3{0, 1, 0}
                                  : Button(500)->transform()->position() + Vec3{0, 0.8f, 0};
        EXPECT_NEAR(marker.x, expected.x, 0.01f);
        EXPECT_NEAR(marker.y, expected.y, 0.01f);
        EXPECT_EQ(Prefs::GetInt("LAST-CLICK-LEVEL"), 500);
    }
}

// Flung to its end, a map stops with its last level and the way to the next world (or the last
// world's closing line) on screen, below the top bar, not in the empty sky above them.
TEST_F(MapSceneTest, AFlingToTheEndStopsAtTheLastLevelAndTheWorldSwitch) {
    for (int world = 1; world <= 8; ++world) {
        SCOPED_TRACE(world);
        // Twenty levels before the world's end, for example 1480 in world 3, so three flings are
        // enough to reach it. Both the marker and the progress are set there.
        Prefs::SetInt("LAST-CLICK-LEVEL", 500 * world - 20);
        ASSERT_NE(Open(world, 500 * world - 20), nullptr);
        for (int i = 0; i < 3; ++i) Fling();
        Engine::StepSeconds(3);
        Shot("map_world" + std::to_string(world) + "_end");
        EXPECT_NEAR(ContentY(), ContentEnd(), 1);

        const float H = static_cast<float>(Screen::height());
        // Worlds 1 to 7 end with a button to the next world. World 8 has none, so its closing line
        // is measured instead.
        GameObject* last = world < 8 ? GameObject::Find("NextWorld/BtnToWorld" + std::to_string(world + 1))
                                     : GameObject::Find("CanvasMap/Scroll View/Content/TheEnd");
        ASSERT_NE(last, nullptr);
        auto lastAt = InputPlayer::Locate(last);
        auto level500 = InputPlayer::Locate(Button(500)->button.get());
        ASSERT_TRUE(lastAt && level500);
        EXPECT_GT(lastAt->y, 120 + 40) << "below the top bar";
        // Screen y grows downward, so a value under H / 4, or 320 at a height of 1280, lies in the
        // top quarter. Together with the check before it, this leaves a narrow band for the end of
        // the map.
        EXPECT_LT(lastAt->y, H / 4) << "the content ends just past it";
        EXPECT_GT(level500->y, lastAt->y);
        EXPECT_LT(level500->y, H) << "the world's last level is on screen";
    }
}

TEST_F(MapSceneTest, CameraFollowsTheContentWithEachWorldsLimits) {
    // The most the camera may rise and the most the content may scroll, for each world. The two
    // belong together as a ratio: content scrolled by the whole canvas value puts the camera at
    // exactly its own limit, as with 52400 and 653 in world 1.
    const struct { int world; float camera, canvas; } cases[] = {
        {1, 653, 52400}, {2, 450, 36016}, {3, 528.3f, 42354}, {4, 670, 53703},
        {5, 670, 53703}, {6, 670, 53703}, {7, 898.3f, 71859}, {8, 634, 50890},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.world);
        ASSERT_NE(Open(c.world, 0), nullptr);
        auto* follow = MapScene::Instance->objMainCamera->GetComponent<LineMapCameraController>();
        if (c.world == 8) Shot("map_world8_start");
        EXPECT_FLOAT_EQ(follow->m_iLimitCameraCur, c.camera);
        EXPECT_FLOAT_EQ(follow->m_iLimitCanvasCur, c.canvas);
        // Sets the position directly and updates the camera by hand, without stepping a frame in
        // which the scroll view could move the content.
        MapScene::Instance->scrollContent->SetAnchoredPosition(Vec2{0, -c.canvas});
        follow->CameraPosUpdate();
        EXPECT_NEAR(follow->transform()->localPosition.y, c.camera, 0.01f);
        if (c.world == 8) Shot("map_world8_top");
    }
    // A scene name that is no world's falls back to the limits of world 1.
    EXPECT_FLOAT_EQ(LineMapCameraController::LimitsFor("SomeOtherScene").camera, 653);
}

TEST_F(MapSceneTest, WorldButtonsOpenUpToThePlayersWorld) {
    // Level 700 lies between 501 and 1000, so the player is in world 2 and the buttons to worlds 1
    // and 2 open.
    me->iLevelActive = 699;  // current level 700
    std::vector<AnimatedButton*> buttons;
    for (int k = 1; k <= 8; ++k) {
        GameObject* go = GameObject::Create("BtnToWorld" + std::to_string(k));
        auto* b = go->AddComponent<AnimatedButton>();
        // Switched off beforehand, so the first two can be on only if the controller turned them
        // on.
        b->interactable = false;
        go->AddComponent<SwitchWorldController>();
        buttons.push_back(b);
    }
    // A button whose name holds no world number keeps the setting it was made with.
    GameObject* other = GameObject::Create("BtnBack");
    auto* authored = other->AddComponent<AnimatedButton>();
    other->AddComponent<SwitchWorldController>();
    Engine::StepFrames(1);
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(buttons[k - 1]->interactable, k <= 2) << "BtnToWorld" << k;
    EXPECT_TRUE(authored->interactable);
}

TEST_F(MapSceneTest, SwitchingToANeighbourStoresItAndMovesTheMarkersLevel) {
    ASSERT_NE(Open(2, 699), nullptr);
    GameObject* back = GameObject::Find("BtnToWorld1");
    ASSERT_NE(back, nullptr);
    back->GetComponent<SwitchWorldController>()->OnClickBtnSwitchWorld();
    EXPECT_EQ(Prefs::GetString("LAST-WORLD"), Configure::WORLD_1);
    // Going back from world 2 puts the marker on the last level of world 1, the one next to the
    // border just crossed.
    EXPECT_EQ(Prefs::GetInt("LAST-CLICK-LEVEL"), 500);
    // The click has started the switch but the new scene is not in yet, so there is still time to
    // watch how it opens.
    WatchOpening();
    ASSERT_TRUE(Engine::StepUntil([] { return SceneManager::activeSceneName() == Configure::WORLD_1; }, 5));
    Engine::StepFrames(2);
    // Level 500 with the next-world button: the map opens 800 above the button's holder.
    float holder = MapScene::Instance->pTransSwitchWorld->parent()->transform()->localPosition.y;
    EXPECT_FLOAT_EQ(openedY, MapScene::Instance->canvasHeight / 2 - (holder + 800));
}

TEST_F(MapSceneTest, ASwitchBetweenWorldsThatAreNotNeighboursKeepsTheStoredWorld) {
    Prefs::SetString("LAST-WORLD", Configure::WORLD_2);
    me->iLevelActive = 1200;
    GameObject* go = GameObject::Create("BtnToWorld3");
    auto* sw = go->AddComponent<SwitchWorldController>();
    sw->pEFromWorld = eWorldSelect::WORLD_1;
    // Worlds 1 and 3 do not touch, so the stored world stays at world 2. The marker's level is
    // written all the same: 1000, the one just before world 3's first level, 1001.
    sw->pEToWorld = eWorldSelect::WORLD_3;
    sw->OnClickBtnSwitchWorld();
    EXPECT_EQ(Prefs::GetString("LAST-WORLD"), Configure::WORLD_2);
    EXPECT_EQ(Prefs::GetInt("LAST-CLICK-LEVEL"), 1000);
}

TEST_F(MapSceneTest, TappingAnOpenLevelSetsItAndOpensTheLevelPopup) {
    ASSERT_NE(Open(1, 5), nullptr);
    PopupOpener* popup = MapScene::Instance->levelPopup.get();
    // With five levels cleared, 7 is still locked. The press must neither ask for the popup nor
    // hand a level to the loader, which stays at 0.
    Press(Button(7)->button.get());  // locked
    EXPECT_EQ(popup->openRequests, 0);
    EXPECT_EQ(LevelLoader::instance->level, 0);

    Press(Button(3)->button.get());
    // One press makes one request. The level is set on the loader and stored as the last clicked
    // one along with it, since the popup and the marker depend on those.
    EXPECT_EQ(popup->openRequests, 1);
    EXPECT_EQ(LevelLoader::instance->level, 3);
    EXPECT_EQ(Prefs::GetInt("LAST-CLICK-LEVEL"), 3);
    EXPECT_EQ(popup->popupName, "Popups/LevelPopup");
    // The marker moved to the tapped level.
    Vec3 marker = MapScene::Instance->objMeAvatarCharacter->transform()->position();
    Vec3 at = Button(3)->transform()->position();
    EXPECT_NEAR(marker.x, at.x, 0.01f);
    EXPECT_NEAR(marker.y, at.y + 0.8f, 0.01f);
}

TEST_F(MapSceneTest, FindLevelScrollsBackInAboutASecondAndTheCameraFollows) {
    ASSERT_NE(Open(1, 199), nullptr);  // current level 200
    MapScene* map = MapScene::Instance.get();
    const float H = map->canvasHeight;
    // This position puts the button in the middle of the view. The content moves down as the
    // player moves up the map, so higher levels give lower numbers.
    EXPECT_FLOAT_EQ(ContentY(), H / 2 - ButtonY(200));
    Engine::StepFrames(2);
    EXPECT_FALSE(map->foundTarget->activeSelf());  // the level is on screen

    Shot("map_level200");
    // Goes almost to the start of the map, about as far from level 200 as it gets. The button that
    // leads back to the level has to appear, and the level's own button is switched off while it
    // is out of view.
    map->ScrollTo(-100);
    Engine::StepSeconds(1.2f);
    Shot("map_scrolled");
    EXPECT_FLOAT_EQ(ContentY(), -100);
    EXPECT_TRUE(map->foundTarget->activeSelf());
    EXPECT_FALSE(Button(200)->gameObject()->activeSelf());  // far off screen: not drawn
    EXPECT_TRUE(Button(1)->gameObject()->activeSelf());

    // With -1 the map goes to the current level and centres it. A level number, as in the call
    // with 20, goes to that level and puts it at a third of the height.
    map->FoundTargetButtonClick(-1);
    Engine::StepSeconds(0.5f);
    // The content travels from -100 down to a much lower number, so a greater value means that it
    // has not arrived. Half a second is too short, and 1.2 seconds in all is enough.
    EXPECT_GT(ContentY(), H / 2 - ButtonY(200));  // still on its way
    Engine::StepSeconds(0.7f);
    EXPECT_FLOAT_EQ(ContentY(), H / 2 - ButtonY(200));
    auto* follow = map->objMainCamera->GetComponent<LineMapCameraController>();
    // The camera's height is the scrolled distance times a factor, turned positive, so camera and
    // content arrive together.
    EXPECT_NEAR(follow->transform()->localPosition.y, -ContentY() * follow->distance, 1e-3f);
    EXPECT_TRUE(Button(200)->gameObject()->activeSelf());

    map->FoundTargetButtonClick(20);  // a third up the screen
    Engine::StepSeconds(1.2f);
    EXPECT_FLOAT_EQ(ContentY(), H / 3 - ButtonY(20));
    map->ScrollTo(300);  // past the bottom: held at the start
    Engine::StepSeconds(1.2f);
    EXPECT_FLOAT_EQ(ContentY(), 0);
}

TEST_F(MapSceneTest, AfterAWinTheNextLevelUnlocksTheMarkerWalksAndItsPopupOpens) {
    Prefs::SetInt("LAST-CLICK-LEVEL", 37);
    // The state just after winning level 37: the marker is still there, 37 levels are cleared, and
    // 38 is handed over as the level to open.
    registry->autoPopup = 38;
    ASSERT_NE(Open(1, 37), nullptr);  // the frame after start: the end of frame has passed
    MapScene* map = MapScene::Instance.get();
    EXPECT_FLOAT_EQ(ContentY(), map->canvasHeight / 2 - ButtonY(37));
    EXPECT_EQ(LevelLoader::instance->level, 38);
    EXPECT_EQ(Button(38)->status, MAP_LEVEL_STATUS::CURRENT);
    // Level 38 is current already but still wears the locked picture, because the unlock animation
    // has to play from it. The popup must not be asked for before that.
    EXPECT_EQ(Button(38)->background->sprite, Sprites::Get("Map/level_locked"));
    EXPECT_EQ(map->levelPopup->openRequests, 0);
    Vec3 marker = map->objMeAvatarCharacter->transform()->position();
    EXPECT_NEAR(marker.y, Button(37)->transform()->position().y + 0.8f, 0.01f);

    // Just past the first wait of 0.75 seconds, so the unlock effect has been created and its
    // animation has barely begun.
    Engine::StepSeconds(0.8f);
    GameObject* action = Button(38)->button->FindChild("LevelActiveAction(Clone)");
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->GetSiblingIndex(), 1);  // over the plate, under the number
    // 0.75 s, the unlock's 1.5 s and the walk's 1.2 s after the start, the popup opens.
    const float started = Time::time() - 0.85f;
    ASSERT_TRUE(Engine::StepUntil([map] { return map->levelPopup->openRequests == 1; }, 5));
    EXPECT_NEAR(Time::time() - started, 0.75f + 1.5f + 1.2f, 0.1f);
    marker = map->objMeAvatarCharacter->transform()->position();
    EXPECT_NEAR(marker.y, Button(38)->transform()->position().y + 0.8f, 0.01f);
    EXPECT_EQ(Prefs::GetInt("LAST-CLICK-LEVEL"), 38);
    EXPECT_EQ(registry->autoPopup, 38);  // handed back only at the end
    // The map resets autoPopup a little after the popup has opened, so the value is read once
    // before this wait and once after it.
    Engine::StepSeconds(0.6f);
    EXPECT_EQ(registry->autoPopup, 0);
    EXPECT_FALSE(map->autoPopupRunning());
}

TEST_F(MapSceneTest, AMapStartedWithoutAHandedLevelOpensNoPopup) {
    // Zero means that nothing was handed over, and one past the last level is out of range. Both
    // must be ignored, and 5 seconds is longer than the 3.45 an automatic popup takes.
    for (int handed : {0, Configure::MAX_LEVEL + 1}) {
        registry->autoPopup = handed;
        ASSERT_NE(Open(1, 10), nullptr);
        Engine::StepSeconds(5);
        EXPECT_EQ(MapScene::Instance->levelPopup->openRequests, 0) << handed;
    }
}

TEST_F(MapSceneTest, BackClosesEveryOpenPopupOrAHelpCardElseQuits) {
    // A bare popup with nothing but the parts needed to open and close, so the test does not
    // depend on the content of a real one.
    Templates::Register("Popups/TestPanel", [] {
        GameObject* go = GameObject::Create("TestPanel");
        go->AddComponent<RectTransform>();
        go->AddComponent<Popup>();
        return go;
    });
    // Key down and key up fall in different frames, so one call is one full press of Back.
    auto back = [] {
        Input::InjectKey(KeyCode::Back, true);
        Engine::StepFrames(1);
        Input::InjectKey(KeyCode::Back, false);
        Engine::StepFrames(1);
    };
    ASSERT_NE(Open(1, 3), nullptr);
    PopupOpener* opener = MapScene::Instance->lifePopup.get();
    // Puts the test panel into an opener the map already has. Opening it twice stacks two copies,
    // and a single Back has to close both.
    opener->popupPrefab = Templates::Load("Popups/TestPanel");
    opener->OpenPopup(false);
    opener->OpenPopup(false);
    Engine::StepFrames(1);
    back();
    Engine::StepSeconds(0.6f);
    EXPECT_EQ(GameObject::Find("TestPanel(Clone)"), nullptr);
    EXPECT_FALSE(Engine::quitRequested());

    // The map's tutorial layer with a card on it, as its begin-booster lessons show one.
    GameObject* help = GameObject::Find(std::string(PopupOpener::kCanvasName) + "/Help");
    ASSERT_NE(help, nullptr);
    GameObject* card = GameObject::Create("Card", help);
    back();
    // Back hides the card instead of destroying it, and that uses up the press: the game does not
    // quit as well.
    EXPECT_FALSE(card->activeSelf());
    EXPECT_FALSE(Engine::quitRequested());

    // Removed for good, so the last press finds neither a popup nor a card and quitting is all
    // that is left.
    Destroy(card);
    Engine::StepFrames(1);
    back();
    EXPECT_TRUE(Engine::quitRequested());
}

}  // namespace

namespace {

TEST(MapSettingsVersion, VersionLineTakesTheNameAndTheCode) {
    // The text is split at the dashes, and the first two pieces are used. In 2.1-7-beta that gives
    // 2.1 and 7, and the third piece is dropped.
    const struct { const char* text; const char* line; } cases[] = {
        {"1.0.5-105", "Version 1.0.5 - 105"},
        {"2.1-7-beta", "Version 2.1 - 7"},
        {"3.0", "Version 3.0 - "},  // no code: the piece is empty instead of a crash
    };
    for (const auto& c : cases) EXPECT_EQ(UISettingMap::VersionLine(c.text), c.line) << c.text;
}

TEST_F(MapSceneTest, SettingsOpenOnceAndThe21stTapInARowRevealsTheDeveloperButton) {
    registry->strAppVersion_AND = "1.4-52";
    ASSERT_NE(Open(1, 3), nullptr);
    Press(GameObject::Find("BtnSettings"));
    // The second press must not bring up a second settings popup; the count of UISettingMap
    // objects shows it.
    Press(GameObject::Find("BtnSettings"));
    EXPECT_EQ(GameObject::FindObjectsOfType<UISettingMap>().size(), 1u);
    GameObject* popup = GameObject::Find("SettingMapPopup(Clone)");
    ASSERT_NE(popup, nullptr);
    Engine::StepSeconds(0.5f);
    auto* settings = popup->GetComponent<UISettingMap>();
    EXPECT_EQ(settings->txVersion->text, "Version 1.4 - 52");
    Shot("map_settings");

    int reveals = 0;
    EventToken token = UISettingMap::OnShowCrack.Subscribe([&] { ++reveals; });
    GameObject* version = popup->FindChild("Panel/Version");
    // The first 20 presses count up without an effect. The 21st fires the event and puts the
    // counter back to 0, so a new row would need 21 again.
    for (int i = 0; i < 20; ++i) Press(version);
    EXPECT_EQ(reveals, 0);
    EXPECT_EQ(settings->iCountTime, 20);
    Press(popup->FindChild("Panel/BtnSound"));  // any other button starts the count again
    EXPECT_EQ(settings->iCountTime, 0);
    for (int i = 0; i < 20; ++i) Press(version);
    EXPECT_EQ(reveals, 0);
    EXPECT_EQ(settings->iCountTime, 20);
    Press(version);
    EXPECT_EQ(reveals, 1);
    EXPECT_EQ(settings->iCountTime, 0);
    // The event is static, and the handler holds a reference to a local variable. Left subscribed,
    // it would write to that variable after the test has ended.
    UISettingMap::OnShowCrack.Unsubscribe(token);

    Press(popup->FindChild("Panel/BtnClose"));
    Engine::StepSeconds(0.6f);
    EXPECT_EQ(GameObject::Find("SettingMapPopup(Clone)"), nullptr);
}

}  // namespace

namespace {

TEST(MapDailyReward, DueAfterAFullDayOrWithoutAReadableClaim) {
    // A fixed time, so the cases do not depend on the clock of the machine.
    const DateTime now(2026, 6, 10, 12, 0, 0, DateTimeKind::Utc);
    // Gives the stored form of a claim made so many hours before now. A negative number lands in
    // the future: -30 is thirty hours ahead.
    auto ago = [&](double hours) { return now.AddHours(-hours).ToRoundTripString(); };
    const struct { std::string last; bool due; } cases[] = {
        {"", true},
        {ago(23 + 59 / 60.0), false},
        {ago(24), true},
        {ago(24 * 9), true},
        {ago(-30), false},  // a claim "in the future" is no day passed
        {"not a time", true},
    };
    for (const auto& c : cases) EXPECT_EQ(MapScene::DailyRewardDue(c.last, now), c.due) << c.last;
}

TEST_F(MapSceneTest, TheDailyRewardOpensOnceARunAndOnlyOnline) {
    // A static flag that outlives the map and the test. It is cleared here because an earlier map
    // may have set it, and again at the end for the tests that follow.
    MapScene::isCheckReward = false;
    auto* ads = GameObject::Create("AdmobManager")->AddComponent<AdmobManager>();
    DontDestroyOnLoad(ads->gameObject());
    ads->havingWifiStatus = false;
    ASSERT_NE(Open(1, 3), nullptr);
    Engine::StepSeconds(1.2f);
    EXPECT_EQ(MapScene::Instance->dailyRewardsPopup->openRequests, 0);
    EXPECT_FALSE(MapScene::isCheckReward);  // left for a map opened online

    ads->havingWifiStatus = true;
    ads->SetServerTime(DateTime(2027, 1, 2, 10, 0, 0, DateTimeKind::Utc));  // the calendar needs a trusted time
    ASSERT_NE(Open(1, 3), nullptr);
    EXPECT_TRUE(MapScene::isCheckReward);
    // The mask blocks touches from the start of the map until the reward opens about a second
    // later, so the player cannot open something else in between.
    EXPECT_TRUE(MapScene::Instance->m_ObjMaskDisableTouch->activeSelf());
    Engine::StepSeconds(1.1f);
    EXPECT_EQ(MapScene::Instance->dailyRewardsPopup->openRequests, 1);
    EXPECT_FALSE(MapScene::Instance->m_ObjMaskDisableTouch->activeSelf());

    // Set again so that the third map also opens online. If the popup stays away now, it is
    // because of the flag and not the network.
    ads->havingWifiStatus = true;
    ASSERT_NE(Open(1, 3), nullptr);
    Engine::StepSeconds(1.2f);
    EXPECT_EQ(MapScene::Instance->dailyRewardsPopup->openRequests, 0);
    MapScene::isCheckReward = false;
}

// Friends' markers over a client data hub the test fills: the player has cleared 40 levels, so the
// map opens around level 41.
class FriendsOnMapTest : public MapSceneTest {
protected:
    // The base SetUp resets the engine, so the hub can be created only after it. The hub is kept
    // across scene loads because most tests here open more than one map or set its lists before
    // the first.
    void SetUp() override {
        MapSceneTest::SetUp();
        GameObject* go = GameObject::Create("ClientGameController");
        hub = go->AddComponent<ClientGameController>();
        DontDestroyOnLoad(go);
        hub->arrSpriteAvatarOffline = AvatarArt::AvatarSprites();
    }
    // Stars and coins are worked out from the cleared levels, so a label can be traced to its
    // player: 37 cleared gives 74 stars and 137 coins. The icon number counts from 1.
    static PlayerBasicInfor Player(const std::string& name, int cleared, int icon = 1) {
        PlayerBasicInfor p;
        p.strName = name;
        p.iLevelActive = cleared;
        p.iStar = cleared * 2;
        p.iCoin = 100 + cleared;
        p.iIndex_Icon = icon;
        return p;
    }
    // In the order the map made them. An entry whose object is gone comes back as nullptr, and
    // Names() turns it into a question mark instead of following it.
    static std::vector<AvatarCharacterController*> Markers() {
        std::vector<AvatarCharacterController*> out;
        for (const Ref<GameObject>& m : MapScene::Instance->arrObjFriendsAvatarCharacter)
            out.push_back(m ? m->GetComponent<AvatarCharacterController>() : nullptr);
        return out;
    }
    static std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (AvatarCharacterController* m : Markers()) out.push_back(m ? m->txName->text : "?");
        return out;
    }
    static GameObject* Face(AvatarCharacterController* marker) {
        return marker->gameObject()->FindChild("Pin")->FindChild("BtnAvatar");
    }
    ClientGameController* hub = nullptr;
};

TEST_F(FriendsOnMapTest, OnlyFriendsWhoseClearedLevelsEndInThisWorldGetMarkers) {
    // World w takes the friends with 500 * (w - 1) + 1 to 500 * w cleared levels. Bo with 500 is
    // still in world 1 and Cy with 501 already in world 2. None has cleared nothing and appears on
    // no map, and world 3 stays empty.
    hub->pList_UserFriends = {Player("None", 0), Player("Ann", 40), Player("Bo", 500), Player("Cy", 501),
                              Player("Dee", 1000), Player("Eve", 4000)};
    const struct { int world; std::vector<std::string> names; } cases[] = {
        {1, {"Ann", "Bo"}}, {2, {"Cy", "Dee"}}, {3, {}}, {8, {"Eve"}}};
    for (const auto& c : cases) {
        ASSERT_NE(Open(c.world, 40), nullptr);
        EXPECT_EQ(Names(), c.names) << "world " << c.world;
        for (const Ref<GameObject>& m : MapScene::Instance->arrObjFriendsAvatarCharacter)
            EXPECT_EQ(m->parent(), MapScene::Instance->pObjAvataParrent.get());
    }
}

TEST_F(FriendsOnMapTest, RandomActivePlayersStandInOnlyWhileThereAreNoFriends) {
    // The friends list is still empty here, so the random players fill in. As soon as it holds one
    // friend they are left out, not added behind.
    hub->pList_UserFriends_5RandomActive = {Player("Rand", 30), Player("Rue", 31)};
    ASSERT_NE(Open(1, 40), nullptr);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Rand", "Rue"}));

    hub->pList_UserFriends = {Player("Pal", 33)};
    ASSERT_NE(Open(1, 40), nullptr);
    EXPECT_EQ(Names(), std::vector<std::string>{"Pal"});

    hub->pList_UserFriends.clear();
    hub->pList_UserFriends_5RandomActive.clear();
    ASSERT_NE(Open(1, 40), nullptr);
    EXPECT_TRUE(Names().empty());
}

TEST_F(FriendsOnMapTest, AMarkerShowsPictureNameAndTheClearedLevelsAsTheyAre) {
    auto downloaded = Sprite::Create(std::make_shared<Texture>(2, 2));
    // Ann has an icon number as well as a downloaded picture, and the picture wins. Bo has just
    // the number.
    PlayerBasicInfor withPicture = Player("Ann", 37, 2);
    withPicture.spriteAvata = downloaded;
    hub->pList_UserFriends = {withPicture, Player("Bo", 38, 3)};
    ASSERT_NE(Open(1, 40), nullptr);
    std::vector<AvatarCharacterController*> m = Markers();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0]->m_imgAvata->sprite, downloaded);
    EXPECT_EQ(m[1]->m_imgAvata->sprite, hub->arrSpriteAvatarOffline[2]);  // avatar number 3
    EXPECT_EQ(m[0]->txLevel->text, "Level 37");  // levels cleared, not the one being played
    EXPECT_EQ(m[0]->txStar->text, "74");
    EXPECT_EQ(m[0]->txCoin->text, "137");
    // Neither bobs nor carries a medal.
    Vec3 pin = m[1]->gameObject()->FindChild("Pin")->transform()->localPosition;
    // Half a second is given for a bobbing pin to move. The height is then compared exactly, as a
    // still pin has no reason to differ at all.
    Engine::StepSeconds(0.5f);
    EXPECT_EQ(m[1]->gameObject()->FindChild("Pin")->transform()->localPosition.y, pin.y);
    for (GameObject* medal : {m[1]->objRankGold.get(), m[1]->objRankSilver.get(), m[1]->objRankCopper.get()})
        EXPECT_FALSE(medal->activeInHierarchy());
}

TEST_F(FriendsOnMapTest, NamesFromTheServerArePlainTextCutToTheLabel) {
    // Twelve characters fit. A longer name keeps its first 11 and gets two dots, so the 13 of
    // ThirteenChars become ThirteenCha and the dots. Line breaks and tabs turn into spaces before
    // the cut, and bytes that are not valid text end the name there, also with two dots.
    const struct { std::string from, shown; } cases[] = {
        {"Mia", "Mia"},
        {"TwelveLetter", "TwelveLetter"},
        {"ThirteenChars", "ThirteenCha.."},
        {"two\nlines\there", "two lines h.."},
        {"\xC3\xA9l\xC3\xA9onore-Marie", "\xC3\xA9l\xC3\xA9onore-Ma.."},  // whole characters, not bytes
        {"\xE7\x8C\xAB\xE7\x8C\xAB\xE7\x8C\xAB\xE7\x8C\xAB\xE7\x8C\xAB\xE7\x8C\xAB\xE7\x8C\xAB", "\xE7\x8C\xAB\xE7\x8C\xAB\xE7\x8C\xAB\xE7\x8C\xAB\xE7\x8C\xAB\xE7\x8C\xAB\xE7\x8C\xAB"},
        {"ok\xFF\xFEjunk", "ok.."},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(MapScene::MarkerName(c.from), c.shown) << c.from;
    // Tags in a name are counted and shown as ordinary characters: the first 11 end just after the
    // closing tag, and the dots follow.
    hub->pList_UserFriends = {Player("<b>Bold</b> and long", 39)};
    ASSERT_NE(Open(1, 40), nullptr);
    ASSERT_EQ(Markers().size(), 1u);
    EXPECT_EQ(Markers()[0]->txName->text, "<b>Bold</b>..");
}

// Where the marker is drawn: straight above its level's button, the same lift for every level.
TEST_F(FriendsOnMapTest, AMarkerIsDrawnAboveTheButtonOfItsClearedLevel) {
    hub->pList_UserFriends = {Player("Ann", 39, 4), Player("Bo", 42, 9)};
    ASSERT_NE(Open(1, 40), nullptr);
    std::vector<AvatarCharacterController*> m = Markers();
    ASSERT_EQ(m.size(), 2u);
    std::optional<Vec2> pins[2], buttons[2];
    // A friend stands on the level of the cleared count itself, while the player stands one
    // further, on 41. With 39 and 42 no marker here shares a level with another.
    const int levels[2] = {39, 42};
    for (int i = 0; i < 2; ++i) {
        pins[i] = drawn::Centre(m[i]->gameObject()->FindChild("Pin"));
        buttons[i] = drawn::Centre(Button(levels[i])->background->gameObject());
        ASSERT_TRUE(pins[i] && buttons[i]) << levels[i];
        EXPECT_NEAR(pins[i]->x, buttons[i]->x, 1.0f) << levels[i];
        EXPECT_LT(pins[i]->y, buttons[i]->y - 20) << levels[i];  // above: screen y grows downward
    }
    // The two buttons must lie at different x positions; otherwise markers all placed in one
    // column would pass the checks above.
    EXPECT_NE(buttons[0]->x, buttons[1]->x);
    EXPECT_NEAR(pins[0]->y - buttons[0]->y, pins[1]->y - buttons[1]->y, 1.0f);
    Shot("two-friends");
}

TEST_F(FriendsOnMapTest, ATapOnAFriendsDrawnMarkerOpensAndClosesItsBubble) {
    hub->pList_UserFriends = {Player("Ann", 39)};
    ASSERT_NE(Open(1, 40), nullptr);
    ASSERT_EQ(Markers().size(), 1u);
    AvatarCharacterController* ann = Markers()[0];
    std::optional<Vec2> at = drawn::Centre(Face(ann));
    // The place is taken from what is drawn, so the press goes where a player would see the face.
    ASSERT_TRUE(at);
    drawn::Press(*at);
    Engine::StepSeconds(0.2f);
    EXPECT_TRUE(ann->pObjInfor->activeSelf());
    // The tap belongs to the friend's bubble and must not open the friends list as well.
    EXPECT_EQ(MapScene::Instance->friendsListPopup->openRequests, 0);
    drawn::Press(*at);
    Engine::StepSeconds(0.2f);
    EXPECT_FALSE(ann->pObjInfor->activeSelf());
}

TEST_F(FriendsOnMapTest, ThePlayersMarkerIsDrawnOverAFriendOnTheSameLevel) {
    hub->pList_UserFriends = {Player("Ann", 41), Player("Bo", 41)};
    ASSERT_NE(Open(1, 40), nullptr);  // the player stands on 41 too
    ASSERT_EQ(Markers().size(), 2u);
    GameObject* me = MapScene::Instance->objMeAvatarCharacter.get();
    // Children are drawn in order, so the last one lies on top. The player's marker therefore has
    // to come after the friends' markers.
    EXPECT_EQ(me->transform()->GetSiblingIndex(), MapScene::Instance->pObjAvataParrent->transform()->childCount() - 1);
    // The tap lands on the marker drawn on top: the player's.
    std::optional<Vec2> at = drawn::Centre(Face(Markers()[1]));
    ASSERT_TRUE(at);
    drawn::Press(*at);
    Engine::StepSeconds(0.2f);
    EXPECT_TRUE(me->GetComponent<AvatarCharacterController>()->pObjInfor->activeSelf());
    for (AvatarCharacterController* m : Markers()) EXPECT_FALSE(m->pObjInfor->activeSelf());
    Shot("friends-on-level-41");
}

// The medal on the player's own marker: the player's place among friends on the level the marker
// stands at, from the scores the server sent; the record is the hub's, as in the game.
class MedalOnMapTest : public FriendsOnMapTest {
protected:
    // Replaces the record set by the base class with the one in the hub, so the map and the medal
    // read the same scores. It has to come after the base SetUp, which creates the hub and sets
    // the link first.
    void SetUp() override {
        FriendsOnMapTest::SetUp();
        link.record = hub->pMe.get();
        hub->pMe->iLevelActive = 40;  // Open() sets the fixture's own record, not this one
        hub->SET_AvatarFor_Me();
    }
    // A friend far enough on to stand on another world, with these scores on levels 38 and 41.
    static PlayerBasicInfor Scored(int on38, int on41) {
        // With 900 levels cleared the friend belongs to world 2 and gets no marker in world 1, so
        // the scores count without a pin in the way.
        PlayerBasicInfor p = Player("Pal", 900);
        // A friend's scores are stored at the level number itself, so level 41 is entry 41 and the
        // list needs 901 places. The player's own list starts at 0, where level 41 is entry 40.
        // Mixing the two up compares different levels.
        p.arrLevelScore.assign(901, 0);
        p.arrLevelScore[38] = on38;
        p.arrLevelScore[41] = on41;
        return p;
    }
    AvatarCharacterController* Me() const {
        return MapScene::Instance->objMeAvatarCharacter->GetComponent<AvatarCharacterController>();
    }
    // The medal the marker wears: "gold", "silver", "copper", "none", or "several".
    std::string Medal() const {
        std::string worn = "none";
        int shown = 0;
        const std::pair<const char*, GameObject*> medals[] = {{"gold", Me()->objRankGold.get()},
                                                              {"silver", Me()->objRankSilver.get()},
                                                              {"copper", Me()->objRankCopper.get()}};
        // Goes through all three medals even after one is found, so a medal left on from an
        // earlier place is reported as several and fails the comparison.
        for (const auto& [name, medal] : medals)
            if (medal->activeInHierarchy()) {
                worn = name;
                ++shown;
            }
        return shown > 1 ? "several" : worn;
    }
};

TEST_F(MedalOnMapTest, ThePlayersMarkerWearsTheMedalOfItsPlaceOnItsLevel) {
    const struct {
        const char* what;
        int own;  // the player's best score on level 41, where the marker stands
        std::vector<int> friends;
        const char* medal;
    } cases[] = {
        {"alone", 300, {}, "gold"},
        {"best", 300, {200, 100}, "gold"},
        {"a tie takes the better place", 300, {300}, "gold"},
        {"second", 300, {500}, "silver"},
        {"third", 300, {500, 400, 100}, "copper"},
        {"fourth", 300, {500, 400, 350}, "none"},
        {"not played", 0, {500}, "none"},
        {"friends who have not played it do not count", 300, {500, -1, -1}, "silver"},
    };
    for (const auto& c : cases) {
        hub->pMe->arrLevelScore[40] = c.own;
        hub->pList_UserFriends.clear();
        for (int f : c.friends) hub->pList_UserFriends.push_back(Scored(0, f));
        ASSERT_NE(Open(1, 40), nullptr);
        EXPECT_EQ(Medal(), c.medal) << c.what;
    }
}

TEST_F(MedalOnMapTest, TheMedalFollowsTheMarkerToATappedLevelAndIsDrawnOnItsPin) {
    hub->pMe->arrLevelScore[37] = 900;  // level 38: beaten by nobody
    hub->pMe->arrLevelScore[40] = 300;  // level 41: one friend did better
    hub->pList_UserFriends = {Scored(100, 500)};
    drawn::ScreenShape phone{720, 1280, 0, 320};
    drawn::UseScreen(phone);
    ASSERT_NE(Open(1, 40), nullptr);
    // The boxes below are measured from drawn pixels, so the map has to be drawn before they are
    // taken.
    drawn::DrawFrames(phone);
    Engine::StepFrames(1);
    EXPECT_EQ(Medal(), "silver");
    GameObject* pin = MapScene::Instance->objMeAvatarCharacter->FindChild("Pin");
    std::optional<RectInt> pinBox = drawn::PixelBox({pin});
    std::optional<RectInt> medalBox = drawn::PixelBox({Me()->objRankSilver.get()});
    ASSERT_TRUE(pinBox && medalBox);
    // On the pin's upper right, clear of the face in the middle of its head.
    EXPECT_GT(medalBox->x + medalBox->width / 2, pinBox->x + pinBox->width / 2);
    // Half the width and height are added to compare centres, not corners. Screen y grows
    // downward, so a smaller value is higher up.
    EXPECT_LT(medalBox->y + medalBox->height / 2, pinBox->y + pinBox->height / 2);
    EXPECT_GE(medalBox->width, 30);
    Shot("medal-silver");

    // A tap on level 38's drawn button walks the marker there, where the player is first.
    std::optional<Vec2> at = drawn::Centre(Button(38)->background->gameObject());
    ASSERT_TRUE(at);
    drawn::Press(*at);
    Engine::StepSeconds(0.2f);
    EXPECT_EQ(Prefs::GetInt("LAST-CLICK-LEVEL"), 38);
    // The map was not opened again, so the medal must have been worked out anew when the marker
    // moved: 900 against 100 is first place.
    EXPECT_EQ(Medal(), "gold");
    Shot("medal-gold");
    // The base TearDown stops the renderer only when pictures were asked for, so this test stops
    // it here.
    RenderSystem::Shutdown();
}

TEST_F(FriendsOnMapTest, AFailingFriendListLeavesTheMapWithoutFriendsMarkers) {
    hub->pList_UserFriends = {Player("Ann", 39)};
    ASSERT_NE(Open(1, 40), nullptr);
    // One marker has to be there first; an empty map would pass the check after the failure
    // without showing that old markers are cleared.
    ASSERT_EQ(Markers().size(), 1u);
    // Swaps the source of the list for one that throws, then builds the markers again by hand. The
    // exception must not reach the test.
    MapScene::Instance->friendsOnMap = [] () -> std::vector<MapFriend> { throw std::runtime_error("bad list"); };
    MapScene::Instance->InstanceListFriendsOnMap();
    EXPECT_TRUE(Markers().empty());
    // The player's own marker survives the failure and is still the last child, so it keeps its
    // place on top.
    EXPECT_EQ(MapScene::Instance->objMeAvatarCharacter->transform()->GetSiblingIndex(),
              MapScene::Instance->pObjAvataParrent->transform()->childCount() - 1);
}

}  // namespace
