// The controller of a world map: what the map does when it wakes and starts, the automatic level
// popup after a level, the player's marker and its walks, the friends' markers, the find-level
// button, the scroll, the Back key, and the operations other screens call on the loaded map.
#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/sys/DateTime.h"
#include "platform/core/Ref.h"

class GameObject;
class PopupOpener;
class RectTransform;
struct Sprite;
class Text;
class Transform;
class UILevel;

// Another player as the map's markers show them. The online layer fills these from the client data
// hub's lists, so the map needs nothing of the hub itself.
struct MapFriend {
    std::shared_ptr<Sprite> picture;  // downloaded, else the built-in avatar of their number
    std::string name;
    int iLevelActive = 0;  // levels cleared
    int iStar = 0, iCoin = 0;
};

class MapScene : public Component {
public:
    int iCurLevelIndex = 0;
    std::string m_pScene;
    static inline bool isCheckReward = false;
    static Ref<MapScene> Instance;

    Ref<PopupOpener> levelPopup;
    Ref<Text> coinText, starText;
    Ref<PopupOpener> myInforPopup, friendsListPopup, rankListPopup, videoFreeCoinPopup;
    Ref<GameObject> foundTarget;
    Ref<GameObject> levels;
    Ref<RectTransform> scrollContent;
    Ref<GameObject> objMainCamera;
    Ref<GameObject> pObjAvataParrent;
    Ref<PopupOpener> lifePopup, dailyRewardsPopup, settingMapPopup, luckySpinPopup, rewardShowPopup,
        changeAvatarPopup;
    Ref<GameObject> prefAvataCharacter;
    Ref<GameObject> objMeAvatarCharacter;
    std::vector<Ref<GameObject>> arrObjFriendsAvatarCharacter;
    // The friends to mark, else the random active players; unset or empty: no friends' markers.
    std::function<std::vector<MapFriend>()> friendsOnMap;
    // The player's place among friends on a level (the medal on the player's marker); 0 or unset: none.
    std::function<int(int level)> rankMeOnLevel;
    float canvasHeight = 1280;
    int iMinLevelOfWorld = 1, iMaxLevelOfWorld = 500;
    std::array<std::shared_ptr<Sprite>, 3> arrspriteLevelStatus;  // opened, current, locked
    std::array<std::shared_ptr<Sprite>, 2> arrspriteStarStatus;   // earned, empty
    Ref<GameObject> pTransSwitchWorld;  // the button to the next world; absent on the last world
    Ref<GameObject> m_ObjMaskDisableTouch;
    Ref<Text> txCountFreeCoin;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    void UpdateCoinAmountLabel();
    void refreshMeCharacter();
    void ShowRewardShowPopup();
    void ShowChangeAvataPopup();
    void CoinButtonClick();
    std::string getSceneName() const { return m_pScene; }
    void CheckOpenLevelPopup();

    void LifeButtonClick();
    void DailyRewardsButtonClick();
    void SettingMapButtonClick();
    void LuckySpinButtonClick();
    void OnClickBtn_MyInfor();
    void OnClickBtn_FriendsList();
    void OnClickBtn_RankList();
    void ShowLevelPopupFromLevelUI();
    // -1: the level the player is at (placed at mid-screen); a level number: that level's button
    // (placed a third up the screen).
    void FoundTargetButtonClick(int ilevels);

    void SetMePosition();
    // Made once when the map starts: one marker per friend whose cleared levels end in this world.
    void InstanceListFriendsOnMap();
    // A name from the server as one line of plain text that fits the marker's label.
    static std::string MarkerName(const std::string& name);
    void ScrollTo(float targetY);

    // Whether the daily reward is due: no readable last claim, or one at least 24 h before now.
    // A claim time after now (a clock set back) makes nothing due.
    static bool DailyRewardDue(const std::string& lastRewardTime, DateTime now, bool timeKnown = true);
    void CheckRewardsToShow();

    // The button of a level's world position (1..500), nullptr outside.
    UILevel* LevelButton(int worldPosition) const;
    // The find-level button's target: the current level, or this world's last level.
    int TargetLevel() const;
    // Set while the automatic popup routine runs.
    bool autoPopupRunning() const { return autoPopupRunning_; }

private:
    Routine OpenLevelPopup();
    Routine ScrollContent(float targetY);
    Routine ShowRewardAtEndOfFrame();
    Routine IEShowDailyRewardPopup();
    void UpdateCountFreeCoin();
    void SetAnimForPerson();
    void MoveCharacterOnMap();
    void IECheckToMoveChara();
    void CheckToMoveCharaToBtnSwitchWorld();
    void WalkMarker(Vec3 worldDestination, float seconds);
    void UpdateFoundTarget();
    void HandleBackKey();
    void FollowWithCamera();
    void LayOut();
    float ButtonHeight(int worldPosition) const;
    Vec3 ButtonWorld(int worldPosition) const;
    static bool Exists(const char* name);
    static void OpenUnless(PopupOpener* opener, std::initializer_list<const char*> names);

    bool autoPopupRunning_ = false;
    RoutineHandle scroll_;
    EventToken freeCoinToken_ = 0;
};
