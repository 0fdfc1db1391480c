/*
 * Runs the level map of one world: it scrolls to the player's place, stands markers on the path,
 * opens popups and answers the back key. Awake turns the level handed over in Configure's
 * autoPopup into a position in this world. Start lays out the canvas and scrolls before it places
 * markers, because they copy the buttons' world positions. A handed level also starts
 * OpenLevelPopup, a timed routine that walks the marker there, opens the level popup and clears
 * autoPopup at its end. FixedUpdate compares the scroll with the target level to show or hide the
 * find-level button.
 */
#include "screens/MapScene.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "board/LevelLoader.h"
#include "data/Configure.h"
#include "data/GameData.h"
#include "data/GameDataLink.h"
#include "data/PlayerUserInfor.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/core/Tween.h"
#include "platform/render/Screen.h"
#include "platform/sdk/Analytics.h"
#include "platform/sys/Log.h"
#include "platform/sys/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "screens/AudioManager.h"
#include "screens/LevelActiveActionController.h"
#include "screens/LineMapCameraController.h"
#include "screens/MapLevelCuller.h"
#include "screens/AvatarCharacterController.h"
#include "screens/MapWorlds.h"
#include "screens/NewHelpController.h"
#include "screens/Popup.h"
#include "screens/PopupOpener.h"
#include "screens/UILevel.h"
#include "screens/rewards/DailyRewards.h"
#include "services/AdmobManager.h"

Ref<MapScene> MapScene::Instance;

namespace {

// The marker stands this far above its button, in world units.
const Vec3 kMarkerLift{0, 0.8f, 0};

// The saved level wins; without one the marker starts at the active level. MoveCharacterOnMap
// writes this key.
int LastClickLevel() { return Prefs::GetInt("LAST-CLICK-LEVEL", GameData::GetLevelActive()); }

// What the marker's name label holds on one line at its size.
constexpr std::size_t kMarkerNameChars = 12;

}  // namespace

// Makes markers for the friends whose level lies in this world. Start must set the level range and
// make the player's marker first: the range filters the friends, and the marker is raised above
// them at the end.
void MapScene::InstanceListFriendsOnMap() {
    arrObjFriendsAvatarCharacter.clear();
    // A list that fails halfway keeps the markers made so far.
    try {
        std::vector<MapFriend> friends = friendsOnMap ? friendsOnMap() : std::vector<MapFriend>{};
        for (const MapFriend& f : friends) {
            if (f.iLevelActive < iMinLevelOfWorld || f.iLevelActive > iMaxLevelOfWorld) continue;
            const int at = MapWorlds::WorldPosition(f.iLevelActive);
            if (!prefAvataCharacter || !pObjAvataParrent || !LevelButton(at)) break;
            Ref<GameObject> marker(Instantiate(prefAvataCharacter.get(), pObjAvataParrent.get(), false));
            auto* view = marker ? marker->GetComponent<AvatarCharacterController>() : nullptr;
            if (!view) break;
            marker->name = "FriendAvatar";
            marker->SetActive(true);
            view->SetDataInforUser(f.picture, MarkerName(f.name), "Level " + std::to_string(f.iLevelActive),
                                   std::to_string(f.iStar), std::to_string(f.iCoin));
            marker->transform()->SetPosition(ButtonWorld(at) + kMarkerLift);
            arrObjFriendsAvatarCharacter.push_back(marker);
        }
    } catch (const std::exception&) {
    }
    // The player's own marker is drawn over the friends standing on the same level.
    if (objMeAvatarCharacter) objMeAvatarCharacter->transform()->SetAsLastSibling();
}

// Cuts a name to what one label line holds. Up to 12 characters are kept; 13 plain letters,
// ABCDEFGHIJKLM, become ABCDEFGHIJK and two dots. Bytes that are not UTF-8 end the name there,
// also with dots.
std::string MapScene::MarkerName(const std::string& name) {
    // Whole UTF-8 characters; line breaks, tabs and other control bytes become spaces.
    std::string out;
    std::size_t chars = 0, i = 0;
    bool cut = false;
    while (i < name.size()) {
        const unsigned char lead = static_cast<unsigned char>(name[i]);
        // The lead byte's top bits give the length: 0xC3 >> 5 is 6, so two bytes. A continuation
        // byte in this place matches nothing and gives 0.
        std::size_t len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > name.size()) break;  // not UTF-8 from here on
        bool whole = true;
        for (std::size_t k = 1; k < len; ++k) whole = whole && (static_cast<unsigned char>(name[i + k]) & 0xC0) == 0x80;
        if (!whole) break;
        // Tested only once a further whole character is known to exist, so a name of exactly 12 is
        // not marked as cut.
        if (chars == kMarkerNameChars) {
            cut = true;
            break;
        }
        if (len == 1 && (lead < 0x20 || lead == 0x7F))
            out += ' ';
        else
            out.append(name, i, len);
        ++chars;
        i += len;
    }
    if (cut || i < name.size()) {
        // Room for the dots: the last character gives way.
        if (chars == kMarkerNameChars) {
            // Steps back over continuation bytes, then drops the lead byte too. With 24 bytes
            // ending in a two-byte character, back goes to 23 and the size to 22, so no half
            // character stays.
            std::size_t back = out.size();
            while (back > 0 && (static_cast<unsigned char>(out[back - 1]) & 0xC0) == 0x80) --back;
            out.resize(back > 0 ? back - 1 : 0);
        }
        out += "..";
    }
    return out;
}

void MapScene::Awake() {
    if (!Instance) Instance = this;
    m_pScene = SceneManager::activeSceneName();
    int handed = Configure::instance ? Configure::instance->autoPopup : 0;
    if (LevelLoader::instance) LevelLoader::instance->level = handed;
    iCurLevelIndex = MapWorlds::WorldPosition(handed);
    // An estimate for a canvas 720 units wide: a 1080 by 1920 screen gives 1280. Start replaces it
    // with the laid-out height when the canvas has one.
    if (Screen::width() > 0) canvasHeight = static_cast<float>(Screen::height()) / Screen::width() * 720.0f;
}

void MapScene::OnEnable() {
    // The handler holds this object's bare pointer, so OnDisable must remove it with the same
    // token.
    freeCoinToken_ = AdmobManager::OnAction_UpdateCountFreeCoin.Subscribe([this] { UpdateCountFreeCoin(); });
}

void MapScene::OnDisable() { AdmobManager::OnAction_UpdateCountFreeCoin.Unsubscribe(freeCoinToken_); }

void MapScene::UpdateCountFreeCoin() {
    if (!txCountFreeCoin || !AdmobManager::instance) return;
    txCountFreeCoin->text = std::to_string(AdmobManager::instance->iCountFreeCoin);
}

void MapScene::OnDestroy() {
    // A second map that never became Instance must not clear the first one's entry.
    if (Instance.get() == this) Instance = nullptr;
}

void MapScene::Start() {
    arrObjFriendsAvatarCharacter.clear();
    UpdateCoinAmountLabel();
    UpdateCountFreeCoin();
    CheckOpenLevelPopup();
    if (starText) {
        PlayerUserInfor* me = (GameData::link ? GameData::link->LiveRecord() : nullptr);
        starText->text = std::to_string(me ? me->iStar : 0);
    }

    // The map opens around the level the marker stands on; at the end of a world, on the way to
    // the next one.
    int at = MapWorlds::WorldPosition(LastClickLevel());
    float y = ButtonHeight(at);
    if (at == MapWorlds::kLevelsPerWorld && pTransSwitchWorld && pTransSwitchWorld->parent())
        y = pTransSwitchWorld->parent()->transform()->localPosition.y + 800;
    // Buttons and marker are placed by world positions, so the canvas is laid out around them first.
    LayOut();
    // The canvas's own height: a notch shortens it, and a tablet's canvas follows its height.
    if (Canvas* canvas = scrollContent ? scrollContent->GetComponentInParent<Canvas>() : nullptr)
        if (auto* rect = canvas->rootCanvas()->GetComponent<RectTransform>(); rect && rect->rect().height > 0)
            canvasHeight = rect->rect().height;
    if (auto* culler = scrollContent ? scrollContent->GetComponent<MapLevelCuller>() : nullptr) culler->viewHeight = canvasHeight;
    // Puts height y in the middle of the view: with a canvas of 1280 and y at 3000 the content
    // moves to 640 - 3000 = -2360.
    if (scrollContent) scrollContent->SetAnchoredPosition(Vec2{0, canvasHeight / 2 - y});
    FollowWithCamera();
    // Scrolling changed both the buttons' world positions and the set near the screen, so the
    // layout is brought up to date before any marker reads a position.
    LayOut();

    // Any result below 1 counts as world 1. With 500 levels per world, world 2 would span 501 to
    // 1000.
    int world = std::max(1, MapWorlds::WorldOfScene(m_pScene));
    iMinLevelOfWorld = MapWorlds::kLevelsPerWorld * (world - 1) + 1;
    iMaxLevelOfWorld = MapWorlds::kLevelsPerWorld * world;
    if (prefAvataCharacter && pObjAvataParrent) {
        objMeAvatarCharacter = Instantiate(prefAvataCharacter.get(), pObjAvataParrent.get(), false);
        if (objMeAvatarCharacter) {
            objMeAvatarCharacter->name = "MeAvatar";
            objMeAvatarCharacter->SetActive(true);
            refreshMeCharacter();
            SetAnimForPerson();
            SetMePosition();
        }
    }
    InstanceListFriendsOnMap();
    CheckRewardsToShow();
    if (AdmobManager* ads = AdmobManager::instance.get()) ads->AnalyticHitScreen();
}

void MapScene::CheckOpenLevelPopup() {
    int handed = Configure::instance ? Configure::instance->autoPopup : 0;
    if (handed >= 1 && handed <= Configure::MAX_LEVEL) StartCoroutine(OpenLevelPopup());
}

// Plays the opening of the handed level in about four seconds: 0.75 s, 1.5 s, 1.2 s and 0.5 s of
// waits between its steps. The scene runs on during the waits, so the button and the effect are
// tested again before they are used.
Routine MapScene::OpenLevelPopup() {
    autoPopupRunning_ = true;
    Ref<UILevel> button(LevelButton(iCurLevelIndex));
    co_await WaitForEndOfFrame{};

    if (button) button->SetStatusNotActive();
    if (LevelLoader::instance) LevelLoader::instance->LoadLevel(false);
    co_await WaitForSeconds{0.75f};

    Ref<GameObject> action;
    if (button && button->button) {
        if (GameObject* templ = Templates::Load(Configure::LevelActiveAction())) {
            action = Instantiate(templ, button->button.get(), false);
            if (action) {
                action->SetActive(true);
                action->SetSiblingIndex(1);
            }
        }
    }
    co_await WaitForEndOfFrame{};

    if (action) {
        if (auto* play = action->GetComponent<LevelActiveActionController>()) play->runLevelActiveAction();
        // The new level's plate pops in over the locked look.
        action->transform()->localScale = Vec3{0.2f, 0.2f, 1};
        Tween::ScaleTo(action.get(), Vec3{1, 1, 1}, 0.6f, TweenOptions().WithEase(Ease::EaseOutBack));
    }
    if (AudioManager::instance) AudioManager::instance->OpenLevelActiveAudio();
    co_await WaitForSeconds{1.5f};

    MoveCharacterOnMap();
    // The walk lasts 1.0 s, so the popup opens only after the marker has arrived.
    co_await WaitForSeconds{1.2f};

    ShowLevelPopupFromLevelUI();
    co_await WaitForSeconds{0.5f};

    if (NewHelpController* help = NewHelpController::instance.get()) {
        help->bIsHelp = true;
        help->ShowOnMap();
    }
    // Cleared late on purpose: until then SetMePosition sees a nonzero value and leaves out its
    // own delayed walk to the world switch.
    if (Configure::instance) Configure::instance->autoPopup = 0;
    autoPopupRunning_ = false;
}

// The calendar's own rule, so the map never opens the calendar on a day the calendar refuses.
bool MapScene::DailyRewardDue(const std::string& lastRewardTime, DateTime now, bool timeKnown) {
    return DailyRewards::Check(lastRewardTime, Prefs::GetInt(DailyRewards::LAST_REWARD, 0), DailyRewards::Days(), now,
                               timeKnown)
               .day != -1;
}

void MapScene::CheckRewardsToShow() {
    AdmobManager* ads = AdmobManager::instance.get();
    // Offline the check waits for a later map.
    if (!ads || !ads->havingWifiStatus) return;
    if (isCheckReward) return;
    // Set before the result is known, so a day with nothing due counts as checked and is not asked
    // again.
    isCheckReward = true;
    if (DailyRewardDue(Prefs::GetString(DailyRewards::LAST_REWARD_TIME), ads->GetServerDateTimeNow(),
                       ads->ServerTime() != DateTime::MinValue()))
        StartCoroutine(IEShowDailyRewardPopup());
}

// Raises the touch mask for the one second before the calendar opens, so nothing else is pressed
// meanwhile. The mask comes down afterwards even if the popup was already there or has no opener.
Routine MapScene::IEShowDailyRewardPopup() {
    if (m_ObjMaskDisableTouch) {
        m_ObjMaskDisableTouch->SetActive(true);
        m_ObjMaskDisableTouch->transform()->SetAsLastSibling();
    }
    co_await WaitForSeconds{1.0f};
    if (!Exists("DailyRewardsPopup(Clone)") && dailyRewardsPopup) dailyRewardsPopup->OpenPopup(false);
    if (m_ObjMaskDisableTouch) m_ObjMaskDisableTouch->SetActive(false);
}

void MapScene::UpdateCoinAmountLabel() {
    if (coinText) coinText->text = std::to_string(GameData::GetPlayerCoin());
}

void MapScene::refreshMeCharacter() {
    if (!objMeAvatarCharacter) return;
    auto* marker = objMeAvatarCharacter->GetComponent<AvatarCharacterController>();
    PlayerUserInfor* me = (GameData::link ? GameData::link->LiveRecord() : nullptr);
    if (!marker || !me) return;
    marker->SetDataInforUser(me->spriteAvata, me->strName, "Level " + std::to_string(me->iLevelActive + 1),
                             std::to_string(me->iStar), std::to_string(me->iCoin));
}

void MapScene::SetAnimForPerson() {
    if (!objMeAvatarCharacter) return;
    // The pin bobs on its own child, so walks and placing move the marker without a fight.
    GameObject* pin = objMeAvatarCharacter->FindChild("Pin");
    if (!pin) return;
    Tween::MoveBy(pin, Vec3{0, 0.2f, 0}, 1.0f, TweenOptions().WithLoop(LoopType::PingPong).WithName("bob"));
}

void MapScene::SetMePosition() {
    if (!objMeAvatarCharacter) return;
    int at = std::max(1, LastClickLevel());
    if (LevelButton(MapWorlds::WorldPosition(at)))
        objMeAvatarCharacter->transform()->SetPosition(ButtonWorld(MapWorlds::WorldPosition(at)) + kMarkerLift);
    // A handed level has its own walk in OpenLevelPopup; a second one two seconds later would
    // compete for the same marker.
    if (!Configure::instance || Configure::instance->autoPopup == 0)
        Invoke("IECheckToMoveChara", [this] { IECheckToMoveChara(); }, 2.0f);
    // The medal for the player's place among friends on the level the marker stands at.
    if (auto* marker = objMeAvatarCharacter->GetComponent<AvatarCharacterController>()) {
        int place = 0;
        try {
            place = rankMeOnLevel ? rankMeOnLevel(at) : 0;
        } catch (const std::exception&) {
            place = 0;
        }
        marker->setRank(place);
    }
}

// Walks the marker to the handed level and saves that level, so the next map opens around it. The
// save happens even without a marker or button.
void MapScene::MoveCharacterOnMap() {
    if (objMeAvatarCharacter && LevelButton(iCurLevelIndex)) {
        WalkMarker(ButtonWorld(iCurLevelIndex) + kMarkerLift, 1.0f);
    }
    if (LevelLoader::instance) {
        Prefs::SetInt("LAST-CLICK-LEVEL", LevelLoader::instance->level);
        Prefs::Save();
    }
}

void MapScene::IECheckToMoveChara() { CheckToMoveCharaToBtnSwitchWorld(); }

// Walks the marker to the world switch when the last clicked level ends a world and has a score.
// With 500 levels per world that means 500, 1000 and so on; 0 is ruled out first, because 0 % 500
// is also 0.
void MapScene::CheckToMoveCharaToBtnSwitchWorld() {
    int at = LastClickLevel();
    if (at <= 0 || at % MapWorlds::kLevelsPerWorld != 0 || !pTransSwitchWorld || !objMeAvatarCharacter) return;
    if (GameData::GetLevelScore(at) <= 0) return;
    WalkMarker(pTransSwitchWorld->transform()->position() + Vec3{0, 1, 0}, 1.5f);
}

// The walk runs in the marker's parent's space, so a scroll during the walk carries it along.
void MapScene::WalkMarker(Vec3 worldDestination, float seconds) {
    GameObject* marker = objMeAvatarCharacter.get();
    GameObject* parent = marker ? marker->parent() : nullptr;
    if (!parent) return;
    Vec3 to = parent->transform()->InverseTransformPoint(worldDestination);
    to.z = marker->transform()->localPosition.z;
    Tween::MovePath(marker, {marker->transform()->localPosition, to}, seconds, TweenOptions().Local().WithName("walk"));
}

bool MapScene::Exists(const char* name) { return GameObject::Find(name) != nullptr; }

// Opens a popup unless one of the named objects exists. Several names can be given where another
// popup also blocks this one, as for lives.
void MapScene::OpenUnless(PopupOpener* opener, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (Exists(n)) return;
    if (opener) opener->OpenPopup(true);
}

void MapScene::LifeButtonClick() { OpenUnless(lifePopup.get(), {"LifePopup(Clone)", "FreeCoinByVideo(Clone)"}); }
void MapScene::DailyRewardsButtonClick() { OpenUnless(dailyRewardsPopup.get(), {"DailyRewardsPopup(Clone)"}); }
void MapScene::SettingMapButtonClick() { OpenUnless(settingMapPopup.get(), {"SettingMapPopup(Clone)"}); }
void MapScene::LuckySpinButtonClick() { OpenUnless(luckySpinPopup.get(), {"LuckySpinPopup(Clone)"}); }
void MapScene::OnClickBtn_MyInfor() { OpenUnless(myInforPopup.get(), {"MyInfor(Clone)"}); }
void MapScene::OnClickBtn_FriendsList() { OpenUnless(friendsListPopup.get(), {"FriendsList(Clone)"}); }
void MapScene::OnClickBtn_RankList() { OpenUnless(rankListPopup.get(), {"RankList(Clone)"}); }
void MapScene::ShowLevelPopupFromLevelUI() { OpenUnless(levelPopup.get(), {"LevelPopup(Clone)"}); }
void MapScene::CoinButtonClick() { OpenUnless(videoFreeCoinPopup.get(), {"FreeCoinByVideo(Clone)"}); }
void MapScene::ShowChangeAvataPopup() {
    if (!Exists("ChangeAvataMenu(Clone)") && changeAvatarPopup) changeAvatarPopup->OpenPopup(false);
}

void MapScene::ShowRewardShowPopup() { StartCoroutine(ShowRewardAtEndOfFrame()); }

Routine MapScene::ShowRewardAtEndOfFrame() {
    co_await WaitForEndOfFrame{};
    if (!Exists("RewardShowing(Clone)") && rewardShowPopup) rewardShowPopup->OpenPopup(false);
}

// -1 asks for the player's target level and centres it; a real level is placed a third of the way
// up, which leaves more of the path above it in view.
void MapScene::FoundTargetButtonClick(int ilevels) {
    if (AudioManager::instance) AudioManager::instance->ButtonClickAudio();
    if (ilevels == -1)
        ScrollTo(canvasHeight / 2 - ButtonHeight(MapWorlds::WorldPosition(TargetLevel())));
    else
        ScrollTo(canvasHeight / 3 - ButtonHeight(MapWorlds::WorldPosition(ilevels)));
}

// Ends an earlier scroll and any fling first, or they would go on writing the same position. The
// ScrollRect is looked for above both this object and the content.
void MapScene::ScrollTo(float targetY) {
    if (scroll_) StopCoroutine(scroll_);
    if (auto* rect = GetComponentInParent<ScrollRect>()) rect->StopMovement();
    if (scrollContent)
        if (auto* rect = scrollContent->GetComponentInParent<ScrollRect>()) rect->StopMovement();
    scroll_ = StartCoroutine(ScrollContent(targetY));
}

Routine MapScene::ScrollContent(float targetY) {
    // Caps the position at 0, the lower end of the path: a button at 200 on a 1280 canvas would
    // ask for 640 - 200 = 440 and gets 0.
    targetY = std::min(targetY, 0.0f);
    if (!scrollContent) co_return;
    const Vec2 start = scrollContent->anchoredPosition();
    const Vec2 target{start.x, targetY};
    auto place = [&](float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        scrollContent->SetAnchoredPosition(start + (target - start) * t);
        FollowWithCamera();
    };
    float t = Time::fixedDeltaTime();
    place(t);
    // Progress grows by the fixed step, so a scroll takes about one second whatever its distance.
    // The clamp in place absorbs the overshoot of the last step.
    while (t <= 1) {
        co_await WaitForFixedUpdate{};
        if (!scrollContent) co_return;
        t += Time::fixedDeltaTime();
        place(t);
    }
    scrollContent->SetAnchoredPosition(target);
    FollowWithCamera();
}

// Lays the canvas out at once, then lets the culler choose its buttons from the new positions.
// Needed before world positions are read.
void MapScene::LayOut() {
    Canvas* canvas = scrollContent ? scrollContent->GetComponentInParent<Canvas>() : nullptr;
    if (canvas) canvas->UpdateLayout();
    if (auto* culler = scrollContent ? scrollContent->GetComponent<MapLevelCuller>() : nullptr) culler->Apply();
}

void MapScene::FollowWithCamera() {
    if (!objMainCamera) return;
    if (auto* follow = objMainCamera->GetComponent<LineMapCameraController>()) follow->CameraPosUpdate();
}

// The player's active level, held at this world's last: in a world ending at 500, an active level
// of 730 gives 500. Needs iMaxLevelOfWorld, which Start sets.
int MapScene::TargetLevel() const {
    int current = GameData::instance ? GameData::GetLevelActive() : 1;
    if (current <= 0) current = 1;
    return current > iMaxLevelOfWorld ? iMaxLevelOfWorld : current;
}

// Positions count from 1 and serve directly as child indexes, so child 0 is never returned: 501
// children give positions 1 to 500. A position outside that range gives null.
UILevel* MapScene::LevelButton(int worldPosition) const {
    if (!levels || worldPosition < 1 || worldPosition >= levels->childCount()) return nullptr;
    return levels->GetChild(worldPosition)->GetComponent<UILevel>();
}

float MapScene::ButtonHeight(int worldPosition) const {
    UILevel* button = LevelButton(worldPosition);
    return button ? button->transform()->localPosition.y : 0.0f;
}

// A missing button gives the world origin here and 0 in ButtonHeight, so callers that place a
// marker test LevelButton first.
Vec3 MapScene::ButtonWorld(int worldPosition) const {
    UILevel* button = LevelButton(worldPosition);
    return button ? button->transform()->position() : Vec3{};
}

void MapScene::FixedUpdate() {
    if (!scrollContent || !foundTarget) return;
    try {
        UpdateFoundTarget();
    } catch (const std::exception& e) {
        // UpdateFoundTarget throws when the target level has no button. The error is logged and
        // reported, and the back key below is still handled.
        Log::Warning(std::string("Map find-level button: ") + e.what());
        std::string version = Configure::instance ? Configure::instance->GetVerisonCode() : std::string();
        int level = LevelLoader::instance ? LevelLoader::instance->level : 0;
        Analytics::NewDesignEvent(version + ":SYSTEM_ERROR:MapScene.FixedUpdate:LEVEL_" + std::to_string(level));
    }
    HandleBackKey();
}

void MapScene::UpdateFoundTarget() {
    if (std::isnan(canvasHeight)) return;
    const float H = canvasHeight;
    if (!LevelButton(MapWorlds::WorldPosition(TargetLevel()))) throw std::runtime_error("no button for the target level");
    // A is the scroll that centres the target. On a 1280 canvas the target counts as near while
    // the scroll lies between A - 440 and A + 390, and the button stays hidden then.
    const float A = H / 2 - ButtonHeight(MapWorlds::WorldPosition(TargetLevel()));
    const float c = scrollContent->anchoredPosition().y;
    const bool near = A - H / 2 + 200 < c && c < A + H / 2 - 250;
    if (foundTarget->activeSelf() == near) foundTarget->SetActive(!near);
    if (!near) foundTarget->transform()->localScale = Vec3{1, 1, 1};
}

// Back closes every popup first, then hides the first child of an active help layer. The app quits
// only if neither was there.
void MapScene::HandleBackKey() {
    if (!Input::GetKeyDown(KeyCode::Back)) return;
    bool closed = false;
    if (GameObject* canvas = GameObject::Find(PopupOpener::kCanvasName)) {
        for (Popup* popup : canvas->GetComponentsInChildren<Popup>()) {
            popup->Close();
            closed = true;
        }
        GameObject* help = canvas->FindChild("Help");
        if (help && help->activeInHierarchy() && help->childCount() > 0) {
            help->GetChild(0)->SetActive(false);
            return;
        }
    }
    if (!closed) Engine::RequestQuit();
}
