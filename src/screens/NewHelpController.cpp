/*
 * Runs the lesson tutorial as a small state machine: the level and the last shown `step` pick the
 * next card, and a card may bring a board guide of lit cells and a moving hand. Guide data is
 * copied from the lesson tables into per-step fields, which `progress_HelpGuide` turns into
 * highlight objects and timed routines. Those routines carry the `serial_` they started with and
 * stop once it has moved on, so whatever replaces or ends a guide must raise it. `Hide` clears the
 * picture when a swap starts, while `SelfDisactive` ends the lesson and gives the board back.
 */
#include "screens/NewHelpController.h"

#include <memory>

#include "board/Board.h"
#include "board/LessonGuides.h"
#include "board/LevelLoader.h"
#include "board/Node.h"
#include "board/Item.h"
#include "data/Configure.h"
#include "data/GameData.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SingletonGuard.h"
#include "platform/core/Templates.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdk/Analytics.h"
#include "platform/sys/Device.h"
#include "services/AdmobManager.h"

Ref<NewHelpController> NewHelpController::instance;

namespace {

// An empty shift or hand list stays an unset optional, so later code can read "no shift" and "no
// hand" from the optional itself.
structDataHelp FromGuide(const LessonGuide& g) {
    structDataHelp s;
    s.arrCellLight = g.cells;
    if (!g.shift.empty()) s.arrCellPosChange = g.shift;
    if (!g.hand.empty()) s.arrPosHand = g.hand;
    return s;
}

void SetActive(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

std::string CardPath(int level, int step) {
    return "Prefabs/PlayScene/Help/Level" + std::to_string(level) + "Step" + std::to_string(step);
}

}  // namespace

NewHelpController::NewHelpController() { FillGuides(); }

// The table holds member pointers, not addresses, so one static copy serves every instance and the
// result points into this object. Level 1 step 2 gives `arrLevel1_Step2`; level 1 step 1 has no
// entry and gives null, which callers take as a card without a board guide.
structDataHelp* NewHelpController::Guide(int level, int s) {
    struct Entry {
        int level, step;
        structDataHelp NewHelpController::*field;
    };
    static const Entry kFields[] = {
        {1, 2, &NewHelpController::arrLevel1_Step2},   {2, 1, &NewHelpController::arrLevel2_Step1},
        {2, 2, &NewHelpController::arrLevel2_Step2},   {3, 1, &NewHelpController::arrLevel3_Step1},
        {3, 2, &NewHelpController::arrLevel3_Step2},   {3, 3, &NewHelpController::arrLevel3_Step3},
        {3, 4, &NewHelpController::arrLevel3_Step4},   {4, 1, &NewHelpController::arrLevel4_Step1},
        {4, 2, &NewHelpController::arrLevel4_Step2},   {5, 1, &NewHelpController::arrLevel5_Step1},
        {7, 2, &NewHelpController::arrLevel7_Step2},   {9, 1, &NewHelpController::arrLevel9_Step1},
        {12, 2, &NewHelpController::arrLevel12_Step2}, {13, 2, &NewHelpController::arrLevel13_Step2},
        {15, 2, &NewHelpController::arrLevel15_Step2}, {16, 1, &NewHelpController::arrLevel16_Step1},
        {18, 2, &NewHelpController::arrLevel18_Step2}, {25, 2, &NewHelpController::arrLevel25_Step2},
        {31, 1, &NewHelpController::arrLevel31_Step1}, {61, 1, &NewHelpController::arrLevel61_Step1},
        {76, 1, &NewHelpController::arrLevel76_Step1},
    };
    for (const Entry& e : kFields)
        if (e.level == level && e.step == s) return &(this->*e.field);
    return nullptr;
}

// Runs in the constructor and again in `Start`, so anything written into these fields in between
// is overwritten. A lesson guide without a matching field is skipped.
void NewHelpController::FillGuides() {
    for (const LessonGuide& g : Lessons::Guides())
        if (structDataHelp* field = Guide(g.level, g.step)) *field = FromGuide(g);
}

// Without a loader the level is 0, which matches no row in the tables here.
int NewHelpController::Level() {
    LevelLoader* loader = LevelLoader::instance.get();
    return loader ? loader->level : 0;
}

namespace {

// A booster lesson asks the player to use the booster; a new player has none yet, and a press on
// an empty booster opens its shop instead. The first time through, the lesson lends one.
void LendLessonBooster(int level) {
    struct Lent {
        int level;
        int (*count)();
        void (*save)(int);
    };
    // Each lesson level is tied to the getter and setter of the booster it teaches, so a new
    // booster lesson needs a row here as well as its level in `Hide`.
    static const Lent lent[] = {
        {7, GameData::GetSingleBreaker, GameData::SaveSingleBreaker},
        {12, GameData::GetRowBreaker, GameData::SaveRowBreaker},
        {15, GameData::GetColumnBreaker, GameData::SaveColumnBreaker},
        {18, GameData::GetRainbowBreaker, GameData::SaveRainbowBreaker},
        {25, GameData::GetOvenBreaker, GameData::SaveOvenBreaker},
    };
    if (level < GameData::GetLevelActive()) return;  // a replay ends its lesson at once
    // Only an empty stock is raised, and to exactly 1: a player with 3 keeps 3, while one who used
    // the loan without clearing the level gets another next time.
    for (const Lent& l : lent)
        if (l.level == level && l.count() <= 0) l.save(1);
}

}  // namespace

void NewHelpController::Awake() {
    // The instance test after the guard keeps a copy that did not become the instance from lending
    // a booster.
    SingletonGuard(instance, this);
    // Before the booster bar starts and reads the counts.
    if (!bIsOnMap && instance.get() == this) LendLessonBooster(Level());
}

void NewHelpController::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void NewHelpController::Start() {
    if (bIsOnMap) return;
    const int level = Level();
    // On an ordinary level this ends the tutorial before `bIsHelp` is set, so `SelfDisactive` does
    // not ask for the banner.
    if (!Lessons::IsLessonLevel(level)) {
        SelfDisactive();
        return;
    }
    Analytics::LogEvent("tutorial_begin", {{"level_name", "level_" + std::to_string(level)}});
    if (GameObject* b = GameObject::Find("Board")) scriptBoard = b->GetComponent<Board>();
    listHelpTile.clear();
    listHelpTileLine.clear();
    bIsHelp = true;
    FillGuides();
    if (scriptBoard) scriptBoard->DisableMaskItems();
}

// ---- steps ----------------------------------------------------------------------------------

void NewHelpController::ClearGuide() {
    // Raised before anything is removed, so a routine still waiting out its half second returns
    // without showing groups or a hand that belong to the old step.
    ++serial_;
    for (Ref<GameObject>& t : listHelpTile)
        if (t) Destroy(t.get());
    for (Ref<GameObject>& t : listHelpTileLine)
        if (t) Destroy(t.get());
    listHelpTile.clear();
    listHelpTileLine.clear();
    for (Ref<GameObject>* go : {&objShadow_BG, &objGroupHelpTile, &objGroupHelpTileLine, &objHandGuide, &objUIHandGuide})
        SetActive(*go, false);
    // The tapping hand is a copy made under a board node, so it is destroyed; the objects in the
    // loop above are kept and only hidden for reuse.
    if (objHandScreen) Destroy(objHandScreen.get());
    objHandScreen = nullptr;
}

GameObject* NewHelpController::ShowCard(int level, int cardStep, GameObject* parent) {
    return ShowCard(CardPath(level, cardStep), "Level " + std::to_string(level) + " Step " + std::to_string(cardStep), parent);
}

GameObject* NewHelpController::ShowCard(const std::string& path, const std::string& name, GameObject* parent) {
    // A path without a template gives null and leaves `current` as it was. `ShowOnGamePlay`
    // ignores the result, so a step without a card still shows its board guide.
    if (!Templates::IsRegistered(path)) return nullptr;
    GameObject* card = Instantiate(Templates::Load(path), parent, false);
    if (!card) return nullptr;
    card->name = name;
    card->transform()->localScale = Vec3{1, 1, 1};
    card->SetActive(true);
    current = card;
    return card;
}

void NewHelpController::ShowPointer(const std::string& path) {
    GameObject* target = GameObject::Find(path);
    if (!target || !objUIHandGuide) return;
    // The hand becomes a child of the target, so it follows the button, and the zero local
    // position puts it on the button's own origin. It stays under that button until the next
    // pointer step moves it.
    objUIHandGuide->SetParent(target, false);
    objUIHandGuide->transform()->localPosition = Vec3::zero();
    objUIHandGuide->SetActive(true);
    objUIHandGuide->transform()->SetAsLastSibling();
}

void NewHelpController::ShowOnGamePlay() {
    const int level = Level();
    // A level below the active one has been cleared before, so a replay ends the lesson instead of
    // repeating it.
    if (level < GameData::GetLevelActive()) {
        SelfDisactive();
        return;
    }
    ClearGuide();

    // Cards without a board guide: the opening words, the closing words and the pointer steps.
    struct Row {
        int level, atStep, card;
    };
    // Each row reads "on this level, after this step, show this card". Level 3 runs 0 to 1, 1 to 2
    // and on to card 5. Level 1 has no row for step 1, and the booster lessons none either, so
    // their second step has to come from a caller outside this method.
    static const Row kRows[] = {
        {1, 0, 1}, {1, 2, 3}, {2, 0, 1}, {2, 1, 2}, {2, 2, 3}, {3, 0, 1}, {3, 1, 2}, {3, 2, 3}, {3, 3, 4},
        {3, 4, 5}, {4, 0, 1}, {4, 1, 2}, {4, 2, 3}, {5, 0, 1}, {5, 1, 2}, {6, 0, 1}, {7, 0, 1}, {9, 0, 1},
        {12, 0, 1}, {13, 0, 1}, {15, 0, 1}, {16, 0, 1}, {18, 0, 1}, {25, 0, 1}, {31, 0, 1}, {61, 0, 1}, {76, 0, 1},
    };
    const Row* row = nullptr;
    for (const Row& r : kRows)
        if (r.level == level && r.atStep == step) row = &r;
    if (!row) {
        // No step to show (a booster lesson the player swapped past, or the last card up): the
        // board still needs its own search, which also deals a new board when no move is left.
        if (scriptBoard) scriptBoard->CheckNoMatch();
        return;
    }
    ShowCard(level, row->card, UIHelpGroup.get());
    // A board guide wins over a pointer, and a pointer is looked up only for the first card.
    if (const structDataHelp* guide = Guide(level, row->card)) progress_HelpGuide(*guide);
    else if (row->card == 1)
        if (const LessonPointer* p = Lessons::FindPointer(level)) ShowPointer(p->path);
    // Set even when no card template was found, so the next idle call moves on instead of
    // repeating this step.
    step = row->card;
}

void NewHelpController::progress_HelpGuide(const structDataHelp& guide) {
    Board* board = scriptBoard.get();
    // The board is looked up again here because a caller may come before `Start` has stored it.
    if (!board) {
        if (GameObject* b = GameObject::Find("Board")) scriptBoard = board = b->GetComponent<Board>();
    }
    if (!board) return;
    const int cells = static_cast<int>(board->nodes.size());
    // Raised here too, since a caller can enter directly without `ClearGuide`; the routines
    // started below then carry the new number.
    ++serial_;
    for (std::size_t k = 0; k < guide.arrCellLight.size(); ++k) {
        const int c = guide.arrCellLight[k];
        // A guide that does not fit its level lights nothing off the board.
        if (c >= cells) continue;
        auto [i, j] = board->NodeRowColumn(c);
        const Vec3 at = board->NodeLocalPosition(i, j);
        // A missing or too short shift list counts as shift 0.
        const int shift = guide.arrCellPosChange && k < guide.arrCellPosChange->size() ? (*guide.arrCellPosChange)[k] : 0;
        if (prefHelpTile && objGroupHelpTile) {
            GameObject* square = Instantiate(prefHelpTile.get(), objGroupHelpTile.get(), false);
            square->transform()->localScale = Vec3{1, 1, 1};
            // The shift is in whole cells and lowers y: a shift of 2 puts the square two node
            // sizes below its cell. Only unshifted cells also get an outline.
            square->transform()->localPosition = at - Vec3{0, static_cast<float>(shift) * Board::NodeSize(), 0};
            square->SetActive(true);
            listHelpTile.push_back(square);
        }
        if (shift == 0 && prefHelpTileLine && objGroupHelpTileLine) {
            GameObject* line = Instantiate(prefHelpTileLine.get(), objGroupHelpTileLine.get(), false);
            line->transform()->localScale = Vec3{1, 1, 1};
            line->transform()->localPosition = at;
            line->SetActive(true);
            listHelpTileLine.push_back(line);
        }
    }
    // The copies were made under groups that may still be hidden, so nothing is lit until
    // `ShowGroups` turns the groups on. A guide that produced no tiles leaves the shade off.
    if (!listHelpTile.empty() || !listHelpTileLine.empty()) {
        SetActive(objShadow_BG, true);
        StartCoroutine(ShowGroups(serial_));
    }
    if (guide.arrPosHand && !guide.arrPosHand->empty()) StartCoroutine(ShowHand(*guide.arrPosHand, serial_));
}

// The squares appear at once and the outlines half a second later, unless another guide or the end
// of the lesson came in between.
Routine NewHelpController::ShowGroups(int serial) {
    SetActive(objGroupHelpTile, true);
    co_await WaitForSeconds{0.5f};
    if (serial != serial_) co_return;
    SetActive(objGroupHelpTileLine, true);
}

// The cells are taken by value because the routine outlives the call and must not depend on the
// guide field staying unchanged. One cell means a tap, two mean a swipe from the first to the
// second, and further cells are ignored.
Routine NewHelpController::ShowHand(std::vector<std::uint8_t> cells, int serial) {
    co_await WaitForSeconds{0.5f};
    Board* board = scriptBoard.get();
    // Everything is tested after the wait, since the board may be gone or the lesson over by then.
    if (serial != serial_ || !board || !bIsHelp) co_return;
    const int count = static_cast<int>(board->nodes.size());
    if (cells.size() == 1) {
        if (cells[0] >= count || !prefObjHandScreen) co_return;
        auto [i, j] = board->NodeRowColumn(cells[0]);
        Node* node = board->GetNode(i, j);
        if (!node) co_return;
        GameObject* hand = Instantiate(prefObjHandScreen.get(), node->gameObject(), false);
        hand->transform()->localScale = Vec3{1, 1, 1};
        hand->transform()->localPosition = node->item ? node->item->transform()->localPosition : node->CellPosition();
        hand->SetActive(true);
        objHandScreen = hand;
    } else if (cells.size() >= 2 && objHandGuide) {
        if (cells[0] >= count || cells[1] >= count) co_return;
        // The start must be placed before `Swipe`, which reads the hand's current position as the
        // beginning of its path.
        objHandGuide->transform()->localPosition = board->NodeLocalPosition(cells[0]);
        Swipe(board->NodeLocalPosition(cells[1]));
    }
}

// A clip made here rather than authored: the target differs with every step.
void NewHelpController::Swipe(Vec3 target) {
    GameObject* hand = objHandGuide.get();
    hand->SetActive(true);
    auto* anim = hand->GetComponent<Animation>();
    if (!anim) anim = hand->AddComponent<Animation>();
    // The previous clip has the last step's positions built in, so it is removed before a new one
    // takes the same name.
    if (anim->GetClipCount() > 1 || anim->GetClip("Moveto")) anim->RemoveClip("Moveto");
    anim->SetEnabled(true);

    const float d = kSwipeSeconds;
    const Vec3 from = hand->transform()->localPosition;
    auto clip = std::make_shared<AnimationClip>("Moveto");
    // With 0.5 s as `d`, the hand rests until 0.1 s, slides until 0.5 s, stays visible until 0.8 s
    // and is hidden from 0.81 s to 2.5 s, when the loop starts over.
    clip->SetCurve("", "localPosition.x", AnimationCurve::Linear(0.1f, from.x, d, target.x));
    clip->SetCurve("", "localPosition.y", AnimationCurve::Linear(0.1f, from.y, d, target.y));
    clip->SetCurve<Animation>("", "m_Enabled", AnimationCurve::Constant(0, d + 2, 1));
    AnimationCurve shown;
    shown.AddKey(0, 1);
    shown.AddKey(d + 0.3f, 1);
    shown.AddKey(d + 0.31f, 0);
    shown.AddKey(d + 2, 0);
    clip->SetCurve<SpriteRenderer>("", "m_Enabled", shown);
    clip->wrapMode = WrapMode::Loop;
    anim->AddClip(clip, "Moveto");
    anim->Play("Moveto");
}

// ---- hiding and ending ----------------------------------------------------------------------

void NewHelpController::Hide() {
    // Two separate decisions follow: whether to clear the picture, and whether the lesson is over.
    // On level 3 only the first applies, so `step` is kept and the next idle call finds the
    // following card.
    const int level = Level();
    static const int kHandLevels[] = {1, 2, 3, 4, 5, 6, 7, 9, 12, 15, 18, 25};
    bool handLevel = false;
    for (int l : kHandLevels) handLevel = handLevel || l == level;
    // Only the swiping and the pointing hand count here; the tapping hand does not, though it is
    // removed along with them.
    const bool handShown = (objHandGuide && objHandGuide->activeSelf()) || (objUIHandGuide && objUIHandGuide->activeSelf());
    if (handLevel && handShown) {
        ++serial_;
        for (Ref<GameObject>* go : {&objShadow_BG, &objGroupHelpTile, &objGroupHelpTileLine, &objHandGuide,
                                    &objUIHandGuide, &current})
            SetActive(*go, false);
        if (objHandScreen) Destroy(objHandScreen.get());
        objHandScreen = nullptr;
    }
    const bool boosterLesson = level == 7 || level == 12 || level == 15 || level == 18 || level == 25;
    const bool oneStep = level == 6 || level == 9 || level == 16 || level == 31 || level == 61 || level == 76;
    // Booster lessons end only after their second step, so a swap made at step 1 of level 7 leaves
    // the tutorial running; one-step lessons end at the first call.
    if ((boosterLesson && step == 2) || oneStep) {
        step = 0;
        SelfDisactive();
    }
}

void NewHelpController::HideOnSwapBack() {
    const int level = Level();
    // An undone swap ends the lesson on levels 2 and 3 alone; elsewhere it changes nothing.
    if (level != 2 && level != 3) return;
    step = 0;
    SelfDisactive();
}

void NewHelpController::SelfDisactive() {
    // Found by name rather than through `scriptBoard`, which `Start` has not yet set when it ends
    // the tutorial on an ordinary level.
    if (GameObject* b = GameObject::Find("Board"))
        if (Board* board = b->GetComponent<Board>()) board->Hint();
    AdmobManager* hub = AdmobManager::instance.get();
    // `bIsHelp` must be read before it is cleared below: the banner is requested only when a
    // running lesson ends, not on a repeated call.
    if (hub && Device::Instance().IsNetworkReachable() &&
        SceneManager::activeSceneName().find("3.PlayScene") != std::string::npos && bIsHelp)
        hub->ShowBanner(true);
    bIsHelp = false;
    // Stops a hand or outline still waiting from appearing after the end.
    ++serial_;
    gameObject()->SetActive(false);
    for (Ref<GameObject>* go : {&UIHelpGroup, &objShadow_BG, &objGroupHelpTile, &objGroupHelpTileLine, &objHandGuide,
                                &objUIHandGuide})
        SetActive(*go, false);
    if (scriptBoard) scriptBoard->EnableMaskItems();
    if (objHandScreen) Destroy(objHandScreen.get());
    objHandScreen = nullptr;
    if (Configure::instance) Configure::instance->touchIsSwallowed = false;
}

// ---- map ------------------------------------------------------------------------------------

void NewHelpController::ShowOnMap() {
    if (Level() < GameData::GetLevelActive()) return;
    const int level = Level();
    // Only these three levels have a begin booster card, and only while `step` is 0. It becomes 1
    // once the card exists, so a failed attempt can be repeated but a shown card is not.
    if ((level != 10 && level != 20 && level != 23) || step != 0) return;
    const std::string path = "Prefabs/PlayScene/Help/Level" + std::to_string(level) + "BeginStep1";
    if (!Templates::IsRegistered(path)) return;
    GameObject* card = Instantiate(Templates::Load(path), gameObject(), false);
    if (!card) return;
    card->name = "Level " + std::to_string(level) + " Begin Step 1";
    step = 1;
    card->transform()->localScale = Vec3{1, 1, 1};
    card->SetActive(true);
    current = card;
    // Brings this object to the front of its siblings, so the card is drawn over the rest of the
    // map's interface.
    transform()->SetAsLastSibling();
}
