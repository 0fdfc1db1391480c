/*
 * Builds the world maps in code and registers the functions that make them, along with the marker,
 * glow and level highlight templates. When a map's builder runs, it works out the path's length
 * from that world's limits, then lays down the camera and scenery, the scrolling content with its
 * level buttons, the top bar and the popup openers. The MapScene component is the hub: the builder
 * fills its fields with objects, sprites and callbacks, and most buttons call back into it through
 * a checked Ref. Scrolling drives the camera, since the scroll view's change event calls the
 * LineMapCameraController. The templates must be registered before a map is built, because the
 * builder loads two of them by name.
 */
#include "content/scenes/MapScene.h"
#include "content/scenes/Tutorial.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/art/GameArt.h"
#include "content/scenes/RewardPopups.h"
#include "content/scenes/ServicesScreens.h"
#include "content/scenes/SocialPopups.h"
#include "content/ui/UiKit.h"
#include "data/Configure.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Templates.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprites.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "screens/AnimatedButton.h"
#include "screens/BackgroundMusic.h"
#include "screens/LevelActiveActionController.h"
#include "screens/CameraResolution.h"
#include "screens/LineMapCameraController.h"
#include "screens/SafeAreaCamera.h"
#include "screens/MapLevelCuller.h"
#include "screens/AvatarCharacterController.h"
#include "content/ui/ButtonBinder.h"
#include "content/scenes/IdentityScreens.h"
#include "online/ClientGameController.h"
#include "data/PlayerUserInfor.h"
#include "screens/MapScene.h"
#include "screens/MapWorlds.h"
#include "screens/rewards/DailyRewards.h"
#include "screens/rewards/LuckySprinButton.h"
#include "screens/PopupOpener.h"
#include "screens/SceneTransition.h"
#include "screens/SwitchWorldController.h"
#include "screens/UILevel.h"

// The settings popup's template (MapScene_Settings.cpp).
void RegisterMapSettingsPopup();

namespace {

// Half the visible height in world units: 1280 canvas units are 16 world units, the ratio of every
// world's camera and canvas limits, so the scenery keeps pace with the path.
constexpr float kCameraSize = 8.0f;
// Measured from the content's bottom edge. The previous-world button is centred at 230 and the
// world's sign at 500 (700 - 200), so a smaller value moves the sign and level 1 down onto that
// button.
constexpr float kFirstLevelY = 700;  // room below level 1 for the way back to the previous world
// The content ends this far above its last thing (the next-world button, or the last world's
// closing line): below the top bar at the end of a scroll, with no empty sky to scroll into.
constexpr float kEndRoom = 240;
// The marker and glow names are each used twice, once to register the template and once to load
// it, so both uses go through these constants.
const char* kMarkerTemplate = "Prefabs/MapScene/AvatarCharacter";
const char* kGlowTemplate = "Prefabs/MapScene/CurrentLevelGlow";

// Puts the opener on a child object of its own, so one parent can hold many of them side by side.
// The parent owns the result; callers just keep the pointer in a MapScene field.
PopupOpener* Opener(GameObject* parent, const char* name, const char* templatePath) {
    GameObject* go = GameObject::Create(name, parent);
    auto* opener = go->AddComponent<PopupOpener>();
    // Built at the first open; popups of screens still to come have no template yet, and their
    // opener only counts the taps.
    opener->popupName = templatePath;
    return opener;
}

// Each builder returns a new root with no parent. Pictures and texts that are only for show have
// raycastTarget switched off, so that they don't take the taps meant for the level buttons they
// lie over.
void RegisterMapTemplates() {
    Templates::Register(Configure::LevelActiveAction(), [] {
        RectTransform* rt = ui::Rect("LevelActiveAction", nullptr, {0.5f, 0.5f}, {96, 96});
        ui::Picture(rt->gameObject(), "Map/level_current")->raycastTarget = false;
        rt->gameObject()->AddComponent<LevelActiveActionController>();
        return rt->gameObject();
    });
    Templates::Register(kGlowTemplate, [] {
        RectTransform* rt = ui::Rect("CurrentLevelGlow", nullptr, {0.5f, 0.5f}, {150, 150});
        Image* glow = ui::Picture(rt->gameObject(), "Map/path_dot");
        glow->raycastTarget = false;
        glow->color = Color{1, 0.92f, 0.4f, 0.75f};
        return rt->gameObject();
    });
    Templates::Register(kMarkerTemplate, [] {
        // The root has no size: its position is the spot the marker points at. The pin is 88 high
        // and raised by 44, half its height, so its lower edge rests exactly on that spot. A new
        // pin height needs a new offset.
        RectTransform* root = ui::Rect("AvatarCharacter", nullptr, {0.5f, 0.5f}, {0, 0});
        auto* marker = root->gameObject()->AddComponent<AvatarCharacterController>();
        RectTransform* pin = ui::Rect("Pin", root->gameObject(), {0.5f, 0.5f}, {66, 88}, {0, 44});
        ui::Picture(pin->gameObject(), "Map/marker")->raycastTarget = false;
        // The player's face in the pin's head; a tap on it opens and closes the info bubble.
        RectTransform* face = ui::Rect("BtnAvatar", pin->gameObject(), {0.5f, 1}, {50, 50}, {0, -30});
        // The face keeps its raycastTarget, unlike the rest of the marker, because it is the part
        // that takes taps.
        marker->m_imgAvata = ui::Picture(face->gameObject(), "UI/circle");
        face->gameObject()->AddComponent<AnimatedButton>();
        Text* name = ui::Label(pin->gameObject(), "Name", "", 22, {0.5f, 1}, {200, 30}, {0, 16});
        name->raycastTarget = false;
        marker->txName = name;
        // The player's place among friends on this level: the rankings' medals, pinned to the
        // top corner of the pin so the face stays clear.
        const char* medals[3] = {"RankGold", "RankSilver", "RankCopper"};
        // Runs parallel to the names above: entry 0 is gold and takes picture medal_1, entry 2 is
        // copper and takes medal_3. Reordering one array without the other puts a medal in the
        // wrong field.
        Ref<GameObject>* medalRefs[3] = {&marker->objRankGold, &marker->objRankSilver, &marker->objRankCopper};
        for (int m = 0; m < 3; ++m) {
            RectTransform* medal = ui::Rect(medals[m], pin->gameObject(), {1, 1}, {58, 58}, {14, -24});
            ui::Picture(medal->gameObject(), "Social/medal_" + std::to_string(m + 1))->raycastTarget = false;
            // Starts hidden, so a marker shows no medal until one is switched on for it.
            medal->gameObject()->SetActive(false);
            *medalRefs[m] = medal->gameObject();
        }
        // Centred 205 above the root and 140 high, the bubble spans 135 to 275. The name over the
        // pin is centred at 104 and ends at 119, so the two don't overlap.
        RectTransform* bubble = ui::Rect("Infor", root->gameObject(), {0.5f, 0.5f}, {190, 140}, {0, 205});
        ui::Picture(bubble->gameObject(), "UI/panel", true)->raycastTarget = false;
        // Makes one row of the bubble and returns its text for the controller to fill in. The
        // height y counts down from the bubble's top edge, and a row given an empty icon name gets
        // the text alone.
        auto line = [&](const char* nameOf, const char* icon, float y) {
            RectTransform* row = ui::Rect(nameOf, bubble->gameObject(), {0.5f, 1}, {170, 36}, {0, y});
            if (*icon) {
                RectTransform* pic = ui::Rect("Icon", row->gameObject(), {0, 0.5f}, {30, 30}, {18, 0});
                ui::Picture(pic->gameObject(), icon)->raycastTarget = false;
            }
            Text* t = ui::PanelText(row->gameObject(), "Value", "", 24, {0.5f, 0.5f}, {130, 34}, {16, 0});
            t->raycastTarget = false;
            return t;
        };
        marker->txLevel = line("Level", "", -30);
        marker->txStar = line("Stars", "UI/star", -70);
        marker->txCoin = line("Coins", "UI/coin", -108);
        bubble->gameObject()->SetActive(false);
        marker->pObjInfor = bubble->gameObject();
        // The tap is bound by the object's name, and the handler is handed the controller to act
        // on. A pointer captured here would belong to the template, not to the copy on the map.
        // Renaming BtnAvatar means changing the string in the bind too.
        auto* binder = root->gameObject()->AddComponent<ButtonBinder<AvatarCharacterController>>();
        binder->binds = {{"BtnAvatar", [](AvatarCharacterController& c) { c.OnClickBtn_ShowHide(); }}};
        return root->gameObject();
    });
}

// The map follows the player's avatar: a new pick or the Facebook picture shows on the marker
// and on the profile button.
class MeAvatarFollower : public Component {
public:
    // Both fields are filled in by the map's builder after the component is added, so Refresh
    // tests each before using it.
    Ref<MapScene> map;
    Ref<Image> button;
    // Subscribes on enable and unsubscribes on disable, in pairs, so a disabled follower gets no
    // events. The callback goes through a Ref that it tests first, not through a bare this.
    void OnEnable() override {
        Ref<MeAvatarFollower> self(this);
        token_ = ClientGameController::OnChangeAvatar.Subscribe([self] {
            if (self) self->Refresh();
        });
    }
    // Picks up an avatar that was already set before the subscription, for which no event would
    // come.
    void Start() override { Refresh(); }
    void OnDisable() override { ClientGameController::OnChangeAvatar.Unsubscribe(token_); }
    // The button's picture changes only when there is a hub, a player and a loaded sprite;
    // otherwise it keeps the one it has. The marker is refreshed in any case.
    void Refresh() {
        PlayerUserInfor* me = ClientGameController::Instance ? ClientGameController::Instance->pMe.get() : nullptr;
        if (button && me && me->spriteAvata) button->sprite = me->spriteAvata;
        if (map) map->refreshMeCharacter();
    }

private:
    // Handed back to Unsubscribe, which needs it to find this component's own subscription.
    EventToken token_ = 0;
};

// The winding path: level k of the world at its place in the content.
Vec2 PathPoint(int k, float step) {
    // Level 1 has sine 0 and sits in the middle at height 700; level 2 is at x = 220 * sin(0.7),
    // about 142, one step higher. The path swings at most 220 to either side, so a button 110 wide
    // reaches 275 and stays inside the content's half width of 360. A full swing takes about nine
    // levels.
    return Vec2{220.0f * std::sin((k - 1) * 0.7f), kFirstLevelY + (k - 1) * step};
}

// Builds one stop of the path: dots first, then plate, number and stars, as later siblings are
// drawn over earlier ones. Here k counts from 1 within the world, while the number shown runs on
// through the worlds.
void BuildLevelButton(GameObject* levels, int world, int k, float step) {
    Vec2 at = PathPoint(k, step);
    RectTransform* rt = ui::Rect("Level" + std::to_string(k), levels, {0.5f, 0.5f}, {110, 130}, at);
    GameObject* go = rt->gameObject();
    // Dots toward the next level, under the plates.
    if (k < MapWorlds::kLevelsPerWorld) {
        // The dots sit at one and two thirds of the way to the next level, relative to this
        // button. From level 1 the gap is about (142, step), so they fall near x = 47 and x = 94.
        // The world's last level has no next one and gets none.
        Vec2 gap = PathPoint(k + 1, step) - at;
        for (int d = 1; d <= 2; ++d) {
            RectTransform* dot = ui::Rect("Dot", go, {0.5f, 0.5f}, {24, 24}, gap * (d / 3.0f));
            ui::Picture(dot->gameObject(), "Map/path_dot")->raycastTarget = false;
        }
    }
    auto* level = go->AddComponent<UILevel>();
    // Authored with its number, so a button that comes into view shows it before it starts.
    level->level = MapWorlds::kLevelsPerWorld * (world - 1) + k;
    RectTransform* button = ui::Rect("Button", go, {0.5f, 0.5f}, {96, 96});
    RectTransform* plate = ui::Rect("Plate", button->gameObject(), {0.5f, 0.5f}, {96, 96});
    level->background = ui::Picture(plate->gameObject(), "Map/level_locked");
    // Numbers from 1000 up have four digits and take the smaller font, to fit the width of the
    // plate.
    level->number = ui::Label(button->gameObject(), "Number", std::to_string(level->level), level->level < 1000 ? 34 : 28,
                              {0.5f, 0.5f}, {96, 60}, {0, 2});
    level->number->raycastTarget = false;
    auto* press = button->gameObject()->AddComponent<AnimatedButton>();
    Ref<UILevel> self(level);
    press->onClick().AddListener([self] {
        if (self) self->LevelClick();
    });
    level->button = button->gameObject();
    // Pointers to the three fields let one loop fill them in order, left to right.
    Ref<Image>* stars[3] = {&level->star1, &level->star2, &level->star3};
    for (int s = 0; s < 3; ++s) {
        // The stars make a shallow arc: (-32, -44), (0, -50) and (32, -44), with the middle one 6
        // units lower.
        RectTransform* star = ui::Rect("Star" + std::to_string(s + 1), go, {0.5f, 0.5f}, {34, 34},
                                       {(s - 1) * 32.0f, s == 1 ? -50.0f : -44.0f});
        *stars[s] = ui::Picture(star->gameObject(), "UI/star_empty");
        (*stars[s])->raycastTarget = false;
    }
    level->Particle = Templates::Load(kGlowTemplate);
}

// Makes the button that leads to a neighbouring world, orange for going on and blue for going
// back. The holder has no size and hangs from the bottom edge of the parent, so y is the height of
// the button's centre there.
GameObject* WorldButton(GameObject* parent, const char* group, int toWorld, int fromWorld, float y,
                        const std::string& caption) {
    RectTransform* holder = ui::Rect(group, parent, {0.5f, 0}, {0, 0}, {0, y});
    AnimatedButton* button = ui::PushButton(holder->gameObject(), "BtnToWorld" + std::to_string(toWorld),
                                            toWorld > fromWorld ? "orange" : "blue", {0.5f, 0.5f}, {340, 110}, {},
                                            {}, "", caption);
    auto* sw = button->gameObject()->AddComponent<SwitchWorldController>();
    // Worlds are counted from 1 here but from 0 in the enum: a button from world 2 to world 3
    // stores 1 and 2.
    sw->pEFromWorld = static_cast<eWorldSelect>(fromWorld - 1);
    sw->pEToWorld = static_cast<eWorldSelect>(toWorld - 1);
    button->gameObject()->AddComponent<SceneTransition>()->scene = "2.MapScene";
    Ref<SwitchWorldController> self(sw);
    button->onClick().AddListener([self] {
        if (self) self->OnClickBtnSwitchWorld();
    });
    return button->gameObject();
}

// Expects a world from 1 to kWorldCount. Objects are made in dependency order: the camera before
// the canvases that take it, the content before what hangs in it, and the MapScene component
// before the buttons that call it.
void BuildMapScene(int world) {
    const std::string& sceneName = MapWorlds::SceneOfWorld(world);
    const auto limits = LineMapCameraController::LimitsFor(sceneName);
    const bool lastWorld = world == MapWorlds::kWorldCount;
    // For a canvas limit of 5000, the next-world button is at 4840, the last level at 4620 and the
    // content 5080 high. The last world has no such button: with the same limit its last level is
    // at 5720, the closing line at 5940 and the content 6180 high.
    const float nextWorldY = limits.canvas - 160;
    // The last world's path runs on to the top, where the game ends.
    const float topLevelY = lastWorld ? limits.canvas + 720 : nextWorldY - 220;
    const float endY = lastWorld ? topLevelY + 220 : nextWorldY;
    const float contentHeight = endY + kEndRoom;
    // There is one gap fewer than there are levels, so level 1 lands on kFirstLevelY and the last
    // level exactly on topLevelY.
    const float step = (topLevelY - kFirstLevelY) / (MapWorlds::kLevelsPerWorld - 1);

    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->transform()->localPosition = Vec3{0, 0, -10};
    auto* camera = camObj->AddComponent<Camera>();
    camera->mainCamera = true;
    camera->orthographicSize = kCameraSize;
    camObj->AddComponent<SafeAreaCamera>();
    camObj->AddComponent<CameraResolution>();
    auto* follow = camObj->AddComponent<LineMapCameraController>();

    // The world's scenery, one screen a tile along the whole camera path; every other tile is
    // mirrored so the tiles meet without a seam.
    GameObject* scenery = GameObject::Create("BackGround");
    // Without a picture, or with one of no height, the map is built with no scenery; the test also
    // keeps the division by the height below from being one by zero.
    auto sprite = Sprites::Get("Backgrounds/map_" + std::to_string(world));
    if (sprite && sprite->height() > 0) {
        const float tileHeight = 2 * kCameraSize;
        const float s = tileHeight / sprite->height();
        // A camera limit of 100 gives ceil(100 / 16) + 2 = 9, so the loop runs from -1 to 8 and
        // lays ten tiles. The extra ones cover the view beyond the camera's last position.
        const int tiles = static_cast<int>(std::ceil(limits.camera / tileHeight)) + 2;
        // One tile below the path's start too: a tall phone's view reaches below the first screen.
        for (int i = -1; i < tiles; ++i) {
            GameObject* tile = GameObject::Create("Tile", scenery);
            tile->transform()->localPosition = Vec3{0, i * tileHeight, 20};
            // A negative height scale flips the tile. For the tile at -1 the remainder is -1,
            // which still counts as true, so it is flipped like the other odd ones and matches
            // tile 0.
            tile->transform()->localScale = Vec3{s, i % 2 ? -s : s, 1};
            auto* r = tile->AddComponent<SpriteRenderer>();
            r->sprite = sprite;
            r->sortingLayerName = "Background";
        }
    }
    MakeBackgroundMusic("music_map");

    // The canvases are stacked by their order number: the map at 0, the top bar at 10 and the
    // popups at 20, above both.
    GameObject* mapCanvas = ui::FittedCanvas("CanvasMap", 0, camera);
    RectTransform* view = ui::Fill("Scroll View", mapCanvas);
    // Fully clear, but still a raycast target, so a drag can begin on the empty ground between the
    // buttons.
    ui::Picture(view->gameObject(), "UI/panel")->color = Color{1, 1, 1, 0};
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    RectTransform* content = ui::Rect("Content", view->gameObject(), {0.5f, 0}, {720, contentHeight});
    // With anchor and pivot both at the bottom, position 0 shows the start of the path, and
    // growing the content extends it upward only.
    content->pivot = Vec2{0.5f, 0};
    content->SetAnchoredPosition(Vec2{0, 0});
    scroll->content = content;
    follow->container = content;
    Ref<LineMapCameraController> followRef(follow);
    // Keeps the scenery in step with the path: the canvas content moves with the scroll, and the
    // camera has to be moved after it each time.
    scroll->onValueChanged.AddListener([followRef](Vec2) {
        if (followRef) followRef->CameraPosUpdate();
    });

    GameObject* mapObj = GameObject::Create("MapScene");
    auto* map = mapObj->AddComponent<MapScene>();
    map->scrollContent = content;
    map->objMainCamera = camObj;
    // The entries carry no names, so their order is what tells them apart: open, current, locked.
    map->arrspriteLevelStatus = {Sprites::Get("Map/level_open"), Sprites::Get("Map/level_current"),
                                 Sprites::Get("Map/level_locked")};
    map->arrspriteStarStatus = {Sprites::Get("UI/star"), Sprites::Get("UI/star_empty")};
    map->prefAvataCharacter = Templates::Load(kMarkerTemplate);
    // Captures nothing and looks the hub up at each call, so it gives the friends as they are
    // then, and an empty list when there is no hub.
    map->friendsOnMap = [] {
        std::vector<MapFriend> out;
        ClientGameController* hub = ClientGameController::Instance.get();
        if (!hub) return out;
        // The random active players stand in only when the friends list is empty; the two are
        // never mixed. A player without a picture of their own gets the one for their icon number.
        const auto& list = hub->pList_UserFriends.empty() ? hub->pList_UserFriends_5RandomActive : hub->pList_UserFriends;
        for (const PlayerBasicInfor& p : list)
            out.push_back({p.spriteAvata ? p.spriteAvata : hub->AvatarSprite(p.iIndex_Icon), p.strName, p.iLevelActive,
                           p.iStar, p.iCoin});
        return out;
    };
    map->rankMeOnLevel = [](int level) {
        ClientGameController* hub = ClientGameController::Instance.get();
        return hub ? hub->getRankMeOnLevel(level) : 0;
    };

    // A holder of no size at the content's bottom centre, so that PathPoint's values serve
    // directly as positions inside it.
    RectTransform* levels = ui::Rect("levels", content->gameObject(), {0.5f, 0}, {0, 0});
    map->levels = levels->gameObject();
    // Child 0 is the world's sign, not a level.
    ui::Label(levels->gameObject(), "WorldSign", "World " + std::to_string(world), 64, {0.5f, 0.5f}, {600, 90},
              {0, kFirstLevelY - 200});
    for (int k = 1; k <= MapWorlds::kLevelsPerWorld; ++k) BuildLevelButton(levels->gameObject(), world, k, step);

    if (world > 1) WorldButton(content->gameObject(), "PrevWorld", world - 1, world, 230, "World " + std::to_string(world - 1));
    // Only a world with a next one sets pTransSwitchWorld; the last world shows its closing line
    // at endY instead.
    if (lastWorld)
        ui::Label(content->gameObject(), "TheEnd", "More levels soon!", 52, {0.5f, 0}, {600, 80}, {0, endY});
    else
        map->pTransSwitchWorld =
            WorldButton(content->gameObject(), "NextWorld", world + 1, world, nextWorldY, "World " + std::to_string(world + 1));
    // Made after the levels and the world buttons, so the markers placed in it are drawn over
    // them.
    RectTransform* avatars = ui::Rect("Avatars", content->gameObject(), {0.5f, 0}, {0, 0});
    map->pObjAvataParrent = avatars->gameObject();

    auto* culler = content->gameObject()->AddComponent<MapLevelCuller>();
    culler->content = content;
    culler->levels = levels->gameObject();
    // The visible height in canvas units, for a canvas 720 wide: a 1080 by 2340 screen gives 2340
    // / 1080 * 720 = 1560. The cast keeps the division from dropping its fraction, and the max
    // guards against a width of zero.
    culler->viewHeight = static_cast<float>(Screen::height()) / std::max(1, Screen::width()) * 720.0f;

    // Top bar: coins (a tap opens free coins), the world, the stars.
    GameObject* top = ui::FittedCanvas("CanvasUITop", 10, camera);
    RectTransform* bar = ui::Rect("TopBar", top, {0.5f, 1}, {720, 120}, {0, -60});
    ui::Picture(bar->gameObject(), "UI/ribbon", true)->color = Color{1, 1, 1, 0.92f};
    Ref<MapScene> mapRef(map);
    AnimatedButton* coins = ui::PushButton(bar->gameObject(), "BtnCoin", "purple", {0.18f, 0.5f}, {220, 76}, {},
                                           [mapRef] { if (mapRef) mapRef->CoinButtonClick(); });
    RectTransform* coinIcon = ui::Rect("Icon", coins->gameObject(), {0, 0.5f}, {64, 64}, {30, 0});
    ui::Picture(coinIcon->gameObject(), "UI/coin")->raycastTarget = false;
    map->coinText = ui::Label(coins->gameObject(), "Amount", "0", 36, {0.5f, 0.5f}, {140, 60}, {24, 0});
    // How many rewarded videos are ready: coins to be had for watching.
    RectTransform* badge = ui::Rect("FreeCoinBadge", coins->gameObject(), {1, 0}, {44, 44}, {-6, 6});
    ui::Picture(badge->gameObject(), "UI/button_red", true)->raycastTarget = false;
    map->txCountFreeCoin = ui::Label(badge->gameObject(), "Count", "0", 24, {0.5f, 0.5f}, {44, 40}, {0, 1});
    map->txCountFreeCoin->raycastTarget = false;
    ui::Label(bar->gameObject(), "World", "World " + std::to_string(world), 44, {0.5f, 0.5f}, {240, 70});
    RectTransform* starPill = ui::Rect("Stars", bar->gameObject(), {0.82f, 0.5f}, {220, 76});
    ui::Picture(starPill->gameObject(), "UI/button_yellow", true);
    RectTransform* starIcon = ui::Rect("Icon", starPill->gameObject(), {0, 0.5f}, {64, 64}, {30, 0});
    ui::Picture(starIcon->gameObject(), "UI/star")->raycastTarget = false;
    map->starText = ui::Label(starPill->gameObject(), "Amount", "0", 36, {0.5f, 0.5f}, {140, 60}, {24, 0});

    AnimatedButton* find = ui::PushButton(top, "BtnFindLevel", "green", {1, 0}, {120, 120}, {-90, 110},
                                          [mapRef] { if (mapRef) mapRef->FoundTargetButtonClick(-1); }, "play");
    map->foundTarget = find->gameObject();
    // The left column climbs in steps of 125 at x = 85: settings at 110, the rate button at 235,
    // the profile at 360 and the daily reward at 485. A button added here needs the ones above it
    // moved.
    ui::PushButton(top, "BtnSettings", "blue", {0, 0}, {110, 110}, {85, 110},
                   [mapRef] { if (mapRef) mapRef->SettingMapButtonClick(); }, "settings");
    AddRateButton(top, "map", 85, 235, 0, 0);
    AnimatedButton* profile = ui::PushButton(top, "BtnMyInfor", "blue", {0, 0}, {110, 110}, {85, 360},
                                             [mapRef] { if (mapRef) mapRef->OnClickBtn_MyInfor(); });
    RectTransform* profileFace = ui::Rect("Face", profile->gameObject(), {0.5f, 0.5f}, {84, 84});
    // A stand-by picture, shown until the follower finds a loaded avatar sprite.
    Image* profileImage = ui::Picture(profileFace->gameObject(), "Avatars/avatar_12");
    profileImage->raycastTarget = false;
    auto* follower = mapObj->AddComponent<MeAvatarFollower>();
    follower->map = map;
    follower->button = profileImage;
    AddSocialButtons(top, map);
    // The daily reward calendar's button, its dot lit while a day can be claimed.
    AnimatedButton* daily = ui::PushButton(top, "BtnDailyReward", "purple", {0, 0}, {110, 110}, {85, 485},
                                           [mapRef] { if (mapRef) mapRef->DailyRewardsButtonClick(); }, "gift");
    RectTransform* dot = ui::Rect("Notif", daily->gameObject(), {1, 1}, {34, 34}, {-10, -10});
    ui::Picture(dot->gameObject(), "UI/circle")->color = Color::FromBytes(240, 50, 80);
    dot->gameObject()->GetComponent<Image>()->raycastTarget = false;
    dot->gameObject()->SetActive(false);
    // The lucky wheel's button, its dot lit while a free spin is ready.
    AnimatedButton* spin = ui::PushButton(top, "LuckySpin", "yellow", {1, 0}, {120, 120}, {-90, 250},
                                          [mapRef] { if (mapRef) mapRef->LuckySpinButtonClick(); });
    RectTransform* wheelIcon = ui::Rect("Icon", spin->gameObject(), {0.5f, 0.5f}, {92, 92});
    ui::Picture(wheelIcon->gameObject(), "Rewards/wheel_0")->raycastTarget = false;
    RectTransform* spinDot = ui::Rect("Notif", spin->gameObject(), {1, 1}, {34, 34}, {-10, -10});
    ui::Picture(spinDot->gameObject(), "UI/circle")->color = Color::FromBytes(240, 50, 80);
    spinDot->gameObject()->GetComponent<Image>()->raycastTarget = false;
    spinDot->gameObject()->SetActive(false);
    // The dots start hidden, and the component that tracks each reward is given its dot to switch:
    // LuckySprinButton here, DailyRewards below.
    spin->gameObject()->AddComponent<LuckySprinButton>()->pObjNotif = spinDot->gameObject();
    GameObject* dailyState = GameObject::Create("DailyRewards", mapObj);
    dailyState->AddComponent<DailyRewards>()->pObjNotifDaily = dot->gameObject();

    // The name comes from PopupOpener's own constant, so the canvas and the openers can't come to
    // disagree on it.
    GameObject* popups = ui::FittedCanvas(PopupOpener::kCanvasName, 20, camera);
    BuildMapTutorial(popups);
    // Holds taps off the map while the daily reward is about to open.
    RectTransform* mask = ui::Fill("MaskDisableTouch", popups);
    ui::Picture(mask->gameObject(), "UI/panel", true)->color = Color{0, 0, 0, 0};
    mask->gameObject()->SetActive(false);
    map->m_ObjMaskDisableTouch = mask->gameObject();

    // The paths must match the names the popup templates are registered under, letter for letter,
    // as nothing here checks them.
    map->levelPopup = Opener(mapObj, "LevelPopupOpener", "Popups/LevelPopup");
    map->videoFreeCoinPopup = Opener(mapObj, "FreeCoinOpener", "Popups/FreeCoinByVideo");
    map->settingMapPopup = Opener(mapObj, "SettingMapOpener", "Popups/SettingMapPopup");
    map->rewardShowPopup = Opener(mapObj, "RewardShowOpener", "Popups/RewardShowing");
    map->lifePopup = Opener(mapObj, "LifeOpener", "Popups/LifePopup");
    map->dailyRewardsPopup = Opener(mapObj, "DailyRewardsOpener", "Popups/DailyRewardsPopup");
    map->luckySpinPopup = Opener(mapObj, "LuckySpinOpener", "Popups/LuckySpinPopup");
    map->myInforPopup = Opener(mapObj, "MyInforOpener", "Popups/MyInfor");
    map->friendsListPopup = Opener(mapObj, "FriendsListOpener", "Popups/FriendsList");
    map->rankListPopup = Opener(mapObj, "RankListOpener", "Popups/RankList");
    map->changeAvatarPopup = Opener(mapObj, "ChangeAvatarOpener", "Popups/ChangeAvataMenu");
}

}  // namespace

// Registers the templates first and the scenes last, so whatever a map's builder loads by name is
// there when it runs.
void RegisterMapScenes() {
    RegisterTutorialCards();
    GameArt::InstallLoader();
    RegisterMapTemplates();
    RegisterSocialPopups();  // before the settings popup, which opens the feedback popup
    RegisterMapSettingsPopup();
    RegisterIdentityTemplates();
    RegisterRewardPopups();
    // The world number is captured by value, because the builder runs after the loop has ended and
    // its variable is gone.
    for (int w = 1; w <= MapWorlds::kWorldCount; ++w)
        SceneManager::Register(MapWorlds::SceneOfWorld(w), [w] { BuildMapScene(w); });
}
