// The play scene's board: the grid of cells, the turn cycle started by each swap, matching,
// destruction, gravity and the level's target counters. Split over Board_*.cpp by concern.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "board/BoardEnums.h"
#include "board/ItemType.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class Node;
class Item;
class Waffle;
class Cage;
class UITarget;
class UITop;
class PopupOpener;
class Canvas;
class Text;
class ComboActionController;

class Board : public Component {
public:
    static Ref<Board> Instance;

    std::vector<Ref<Node>> nodes;
    GAME_STATE state = GAME_STATE::PREPARING_LEVEL;
    bool lockSwap = false;
    int moveLeft = 0;
    int dropTime = 0;
    int score = 0;
    int star = 0;
    int target1Left = 0, target2Left = 0, target3Left = 0, target4Left = 0;
    BOOSTER_TYPE booster = BOOSTER_TYPE::NONE;
    Ref<Item> ovenTouchItem;
    int destroyingItems = 0;
    int droppingItems = 0;
    int flyingItems = 0;
    int matching = 0;
    bool movingGingerbread = false, generatingGingerbread = false, skipGenerateGingerbread = false;
    bool showingInspiringPopup = false;
    int skipGingerbreadCount = 0;
    std::vector<Ref<Item>> changingList;
    std::vector<Ref<Item>> sameColorList;
    Ref<Item> touchedItem, swappedItem;
    Ref<GameObject> target1, target2, target3, target4;
    Ref<::UITarget> UITarget;
    Ref<::UITop> UITop;
    Ref<PopupOpener> targetPopup, completedPopup, winPopup, losePopup, noMatchesPopup, plus5MovesPopup,
        amazingPopup, excellentPopup, greatPopup, rewardShowPopup, freeVideoCoinsPopup;
    Ref<GameObject> objMenuRate, objPlus5MovesPopup;
    int checkHintCall = 0, showHintCall = 0, checkHintPress = 0;
    std::vector<Ref<Item>> hintItems;
    Ref<Text> txHintTime;
    int m_iTimeCountVideo5Move = 0;
    Ref<GameObject> objHintGroup;
    std::array<Ref<GameObject>, 6> pArrObj_BoomEffects, pArrObj_CollumEffects, pArrObj_RowEffects, pArrObj_XEffects;
    Ref<GameObject> pObj_RainBowEffect;
    int m_iBonusStatus = -1;
    int m_iMark1PosColRowBreak = -1, m_iMark2PosColRowBreak = -1;
    int m_iCurBestScore = 0;
    Ref<GameObject> objTapToSkip;
    bool m_bSkipedLevelCompleteProgress = false;
    int m_iLevelScoreIfSkip = 0;
    Ref<GameObject> objEffHint;
    std::vector<Ref<GameObject>> EffHintList;
    Ref<GameObject> objEffBonus, objCoinBar, objTimeLineEnd, objBackGround;
    Ref<Canvas> m_canvas;
    Ref<GameObject> objHelpPanel;
    Ref<GameObject> objBtnVideo5Move;
    Ref<Text> coinText;
    Ref<ComboActionController> scriptComboAction;

    // Engine callbacks.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Grid.
    int NodeOrder(int i, int j) const;
    Node* GetNode(int row, int column) const;
    Vec3 NodeLocalPosition(int i, int j);
    Vec3 NodeLocalPosition(int order);
    std::pair<int, int> NodeRowColumn(int order) const;
    static float NodeSize() { return 0.96f; }
    Vec3 CalculateFirstNodePosition() const;
    std::vector<Item*> GetListItems() const;
    void GenerateBoard();
    void GenerateNoMatches();
    Routine IECheckStartTargetPopup();
    void CheckStartTargetPopup();
    void DisableMaskItems();
    void EnableMaskItems();

    // Turn cycle.
    void FindMatches();
    Routine DestroyMatches();
    void UpdateCoinAmountLabel();
    void Crack_SetMove(int iMove);
    // The piece under the pointer, through the main camera and the 2D point query.
    Item* ItemUnderPointer() const;

    // Matching.
    std::vector<std::vector<Item*>> GetMatches(FIND_DIRECTION direction, int matches);
    void SetBombBreakerOrXBreakerCombine(const std::vector<std::vector<Item*>>& lists);
    void SetColRowBreakerCombine(const std::vector<Item*>& combine);
    void SetRainbowCombine(const std::vector<Item*>& combine);
    // The special-piece rules for one list of a pass.
    void ApplySpecialRules(const std::vector<Item*>& list, int count);

    // Destruction areas.
    std::vector<Item*> ItemAround(const Node* node) const;
    std::vector<Item*> XCrossItems(const Node* node) const;
    std::vector<Item*> ColumnItems(int column) const;
    std::vector<Item*> RowItems(int row) const;

    // Gravity.
    void Drop();
    void SetDropTargets();
    void GenerateNewItems(Vec3 pos);
    void Move();
    void DropItems();
    Vec3 ColumnFirstItemPosition(int i, int j) const;

    // Targets.
    void CollectItem(Item* item);
    void CollectWaffle(Waffle* waffle);
    void CollectCage(Cage* cage);
    bool CollectCollectible();
    Routine CollectItemAnim(Ref<GameObject> item, int order);
    bool IsLevelCompleted() const;
    std::string GetString_TargetLeft() const;
    int& TargetLeft(int slot);

    // Pair-combination routines over the lists above.
    void DoubleRainbowDestroy();
    Routine DestroyWholeBoard();
    void DestroySameColorList();
    Routine StartDestroySameColorList();
    void DestroyChangingList();
    Routine StartDestroyChangingList();
    int colourRoutines = 0;  // changing and same-colour routines running
    void EnterColourRoutine();
    void LeaveColourRoutine();

    // What the obstacles, hints, boosters and end of level do at the turn's seams.
    void BeginBooster();
    void DestroyBoosterItems(Item* item);
    void HideHint();
    void ShowHint();
    void CheckNoMatch();
    void DestroyNeighborItems(Item* item);
    std::vector<ITEM_TYPE> CheckGenerateCollectible();
    bool CheckGenerateMarshmallow();
    bool MoveGingerbread();
    bool GenerateGingerbread();
    Item* GetUpperItem(const Node* node) const;
    void TargetPopup();
    Routine IETargetPopup();
    void PreWinAutoPlay();
    void ShowWinPopup(float fTime);
    void SaveLevelInfo(bool bIsLose);
    void ShowInspiringPopup();
    void ShowInspiring(int r);  // row r (0..7) of the encouragement table

    // End of the level: the extra-moves flight, encouragement, bonus sweep, win popup, rate rule.
    Routine Plus5MovesPopup(float fTimeDelay);
    Routine FlyPlus5moveToTopBar(Vec3 target);
    Routine InspiringPopup(Ref<PopupOpener> popupOpener, const char* encouraging);
    std::vector<Item*> GetRandomItems(int number);
    std::vector<Item*> GetAllSpecialItems() const;
    Routine IEPreWinAutoPlay();
    void ProgressTaptoSkip();
    void ShowScore();
    // Closes the open copy of one of the board's short popups without a click: "Opened"/"Closed"
    // popups (completed, encouragement) or "Open"/"Close" ones (target, no matches).
    static void ClosePopupCopy(const char* name, bool openedConvention);  // the top bar's score and star bar follow `score`
    void BonusFlyEff(GameObject* target);
    Routine IEShowWinPopup(float fTime);
    bool IsShowRateAtLevel() const;
    void ShowMenuRate(float fTimeDelay);
    Routine IEShowMenuRate(float fTimeDelay);
    void ShowCoinBar();
    void HideCoinBar();
    void ShowRewardShowPopup();
    void ShowFreeVideoCoinsPopup();
    void CrackToWin(bool bWithBonus, int iStar);
    Vec3 MovesLabelPosition() const;
    bool SweepSkipped() const;
    bool winPopupRequested = false;

    // Boosters: the begin boosters at the start, and the five in-level boosters on a pressed piece.
    Item* RandomMovablePlainCookie();
    void DestroySingleBooster(Item* boosterItem);
    Routine DestroyColumnBooster(Item* boosterItem);
    Routine DestroyRowBooster(Item* boosterItem);
    Routine DestroyRainbowBooster(Item* boosterItem);
    Routine DestroyOvenBooster(Item* boosterItem);
    void CancelOvenItemOnBoard();

    // Obstacles: neighbour damage, gingerbread, what the refill may bring in.
    void DestroyMarshmallow(Item* item);
    void DestroyChocolate(Item* item);
    void DestroyRockCandy(Item* item);
    bool IsGingerbreadTarget() const;
    std::vector<Item*> GingerbreadOnBoard() const;
    int CollectibleOnBoard(int color) const;
    static ITEM_TYPE ColorToCollectible(int color);
    int MarshmallowOnBoard() const;
    int unlockTicket = 0;  // which ending cascade may unlock swaps

    // Hints and the recolouring of a board without a move.
    void Hint();
    Routine IECheckNoMatch();
    Routine IEShowHint();
    bool GetHintByRainbowItem();
    bool GetHintByBreaker();
    bool GetHintByColor();
    void CheckHintNode(Node* node, int color, bool needMove);
    static void Shuffle(std::vector<int>& list);
    void NoMoveRegenerate();
    // Last resort of the recolouring: the movable pieces change cells among themselves.
    void ShuffleMovablePieces();
    bool noMoveGivenUp = false;  // the last recolouring found no move; do not slide again until one exists
    bool AnyHint();              // the three searches in their order
    // A board that no recolouring or shuffle could give a move: kept, and the level is lost.
    void EndLevelWithoutMove();
    // False after such a loss: five more moves on the same board would end the level again at
    // once, so the lose popup offers no continue for it.
    bool ContinueCanHelp() const { return !noMoveGivenUp; }
    void ShowEffHint(GameObject* objItem);
    void DestroyEffHint();
    void OnCompleteShowHint(Item* item);
    void OnClick_ShowHint();
    Routine IEShowHintPress();
    void UpdateHintTime();
    void SetRewardHintTime();
    int hintCount() const { return m_iHintCount; }

    // Pooled particle effects: an active copy of the template at a path, recycled when it is done.
    GameObject* SpawnEffect(const std::string& path, Vec3 position);

    // Busy counters all 0.
    bool Idle() const { return destroyingItems == 0 && droppingItems == 0 && flyingItems == 0 && matching == 0; }

    int levelName() const { return LevelName; }

private:
    bool m_bIsOpenTargetPopup = false;
    int LevelName = 0;
    GAME_STATE stateBeforeColourRoutines = GAME_STATE::PREPARING_LEVEL;
    Vec3 firstNodePosition;
    int m_iHintCount = 2, m_iHintReward = 10;
    struct PooledEffect {
        std::string path;
        Ref<GameObject> object;
    };
    std::vector<PooledEffect> effectPool_;

    void BuildTiles();
    void BuildWaffles();
    void BuildItems();
    void BuildCages();
    void BuildCollectionBoxes();
    GameObject* FlyingIcon(const char* name, const std::string& spritePath, Vec3 at, float scale);
    bool CollectInto(TARGET_TYPE kind, int color, bool colorMatters, const char* icon, const std::string& path,
                     Vec3 at, float scale);
};
