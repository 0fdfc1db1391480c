/*
 * Brings a level up and turns presses into moves. Awake claims the shared Instance and may have
 * the level loaded; Start copies moves and targets from LevelLoader and then generates the pieces.
 * The grid functions convert between row and column, the index in nodes and a local position, all
 * row by row with the loader's column count. Update passes a press to the active booster or starts
 * a drag, and gives the turn back to the player once the busy counters are zero.
 */
#include "board/Board.h"

#include "board/BoardTuning.h"
#include "board/Item.h"
#include "board/LevelLoader.h"
#include "board/Node.h"
#include "data/GameData.h"
#include "platform/core/Collider2D.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sys/Format.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "screens/ComboActionController.h"
#include "screens/NewHelpController.h"
#include "screens/PopupOpener.h"
#include "screens/UITop.h"
#include "services/AdmobManager.h"

Ref<Board> Board::Instance;

void Board::Awake() {
    // A second board removes its own object and returns before it can touch Instance or the
    // loader.
    if (Instance && Instance.get() != this) {
        ::Destroy(gameObject());
        return;
    }
    Instance = this;
    LevelLoader* loader = LevelLoader::instance.get();
    // Level 0 counts as not loaded yet; a level that was already chosen is left as it is.
    if (loader && loader->level == 0) loader->LoadLevel(true);
}

void Board::OnDestroy() {
    // The check matters for the duplicate destroyed in Awake: its end must not clear the reference
    // to the live board.
    if (Instance.get() == this) Instance = nullptr;
}

void Board::Start() {
    LevelLoader* loader = LevelLoader::instance.get();
    state = GAME_STATE::PREPARING_LEVEL;
    LevelName = loader ? loader->level : 0;
    BoardTuning::SetAutoPopup(0);
    checkHintCall = 0;

    // Without a loader the counters keep their initial 0, and Update then ignores touches because
    // moveLeft is not above 0.
    if (loader) {
        moveLeft = loader->moves;
        target1Left = loader->target1Amount;
        target2Left = loader->target2Amount;
        target3Left = loader->target3Amount;
        target4Left = loader->target4Amount;
    }
    m_iCurBestScore = GameData::GetLevelScore(LevelName);

    GenerateBoard();
    BeginBooster();
    GenerateNoMatches();
    StartCoroutine(IECheckStartTargetPopup());
    if (GameObject* top = GameObject::Find("CanvasUITop")) m_canvas = top->GetComponent<Canvas>();
    if (!scriptComboAction) scriptComboAction = GameObject::FindObjectOfType<ComboActionController>();
    if (AdmobManager::instance) AdmobManager::instance->AnalyticHitScreen();
}

// ---- grid -----------------------------------------------------------------------------------

int Board::NodeOrder(int i, int j) const {
    // With 9 columns, row 2 and column 3 give 3 + 2 * 9 = 21. There is no range check here, unlike
    // in GetNode.
    LevelLoader* loader = LevelLoader::instance.get();
    return j + i * (loader ? loader->column : 0);
}

Node* Board::GetNode(int row, int column) const {
    LevelLoader* loader = LevelLoader::instance.get();
    // Row and column are tested separately because a bad column could still give a valid index:
    // with 9 columns, (2, -1) would become 17, the last cell of row 1.
    if (!loader || row < 0 || column < 0 || row >= loader->row || column >= loader->column) return nullptr;
    size_t order = static_cast<size_t>(row * loader->column + column);
    // The size check covers calls made while nodes holds fewer cells than the loader's grid.
    return order < nodes.size() ? nodes[order].get() : nullptr;
}

Vec3 Board::CalculateFirstNodePosition() const {
    LevelLoader* loader = LevelLoader::instance.get();
    int columns = loader ? loader->column : 0, rows = loader ? loader->row : 0;
    // Centres the grid on x and lifts it by 0.21. For 9 x 9 cells of 0.96 the first node is at
    // (-3.84, 4.05).
    return Vec3{-(columns - 1) * NodeSize() * 0.5f, (rows - 1) * NodeSize() * 0.5f + 0.21f, 0};
}

Vec3 Board::NodeLocalPosition(int i, int j) {
    // Zero stands for not computed yet. A grid with at least one row has y of 0.21 or more, so a
    // real result is not mistaken for it. The value is then kept, so the loader's size must be
    // final before the first call.
    if (firstNodePosition == Vec3::zero()) firstNodePosition = CalculateFirstNodePosition();
    return Vec3{firstNodePosition.x + NodeSize() * j, firstNodePosition.y - NodeSize() * i, 0};
}

Vec3 Board::NodeLocalPosition(int order) {
    auto [i, j] = NodeRowColumn(order);
    return NodeLocalPosition(i, j);
}

std::pair<int, int> Board::NodeRowColumn(int order) const {
    LevelLoader* loader = LevelLoader::instance.get();
    // Falling back to 1 avoids a division by zero when no level is loaded.
    int columns = loader && loader->column > 0 ? loader->column : 1;
    return {order / columns, order % columns};
}

std::vector<Item*> Board::GetListItems() const {
    std::vector<Item*> out;
    out.reserve(nodes.size());
    // Empty cells stay in the list as null, so an index here is still a node order; callers must
    // check the entries.
    for (const Ref<Node>& n : nodes) out.push_back(n ? n->item.get() : nullptr);
    return out;
}

Routine Board::IECheckStartTargetPopup() {
    co_await WaitForSeconds{5.0f};
    TargetPopup();
}

void Board::CheckStartTargetPopup() { StartCoroutine(IECheckStartTargetPopup()); }

// Mask objects and renderers change together, since a piece set to show inside a mask needs an
// active one to be seen.
void Board::DisableMaskItems() {
    for (const Ref<Node>& n : nodes) {
        if (!n) continue;
        if (n->objMask) n->objMask->SetActive(false);
        if (n->item)
            if (SpriteRenderer* r = n->item->spriteRenderer()) r->maskInteraction = MaskInteraction::None;
    }
}

void Board::EnableMaskItems() {
    for (const Ref<Node>& n : nodes) {
        if (!n) continue;
        if (n->objMask) n->objMask->SetActive(true);
        if (n->item)
            if (SpriteRenderer* r = n->item->spriteRenderer()) r->maskInteraction = MaskInteraction::VisibleInsideMask;
    }
}

// ---- touches --------------------------------------------------------------------------------

Item* Board::ItemUnderPointer() const {
    Camera* cam = Camera::main();
    if (!cam) return nullptr;
    Vec2 p = Input::mousePosition();
    // Pointer and camera agree on top-left window pixels; no flip here.
    Vec3 world = cam->ScreenToWorldPoint(Vec3{p.x, p.y, 0});
    Collider2D* hit = Physics2D::OverlapPoint(Vec2{world.x, world.y});
    // A collider without an Item, like a miss, gives null, so callers test the result.
    return hit ? hit->GetComponent<Item>() : nullptr;
}

void Board::Update() {
    if (state == GAME_STATE::WAITING_USER_SWAP && !lockSwap && moveLeft > 0) {
        bool swallowed = false;
        // The lookup by name runs only while touches may be swallowed, and an inactive Help object
        // does not block the press.
        if (BoardTuning::touchIsSwallowed()) {
            GameObject* help = GameObject::Find("Help");
            swallowed = help && help->activeInHierarchy();
        }
        // A press that starts on a button or popup is the interface's, not a piece's.
        if (!swallowed && !EventSystem::IsPressOnUI()) {
            // An active booster takes precedence: the press goes to DestroyBoosterItems and no
            // drag begins.
            if (booster != BOOSTER_TYPE::NONE) {
                if (Input::GetMouseButtonDown(0))
                    if (Item* piece = ItemUnderPointer()) DestroyBoosterItems(piece);
            } else if (Input::GetMouseButtonDown(0)) {
                Item* piece = ItemUnderPointer();
                if (piece && piece->Movable()) {
                    piece->drag = true;
                    piece->mousePostion = piece->GetMousePosition();
                    piece->deltaPosition = Vec3::zero();
                    // The gingerbread flags are cleared as a new drag begins, so nothing carries
                    // over from the previous turn.
                    movingGingerbread = generatingGingerbread = skipGenerateGingerbread = false;
                }
            } else if (Input::GetMouseButtonUp(0)) {
                if (Item* piece = ItemUnderPointer()) {
                    piece->drag = false;
                    piece->swapDirection = Vec3::zero();
                }
            }
        }
    }
    // Between two pieces of a colour routine the board is briefly idle; the routine itself hands
    // the state back when it ends.
    if (state == GAME_STATE::DESTROYING_ITEMS && !lockSwap && Idle() && colourRoutines == 0)
        state = GAME_STATE::WAITING_USER_SWAP;
}

void Board::UpdateCoinAmountLabel() {
    if (coinText) coinText->text = Format::N0(GameData::GetPlayerCoin());
}

void Board::Crack_SetMove(int iMove) {
    // The count changes even without a top bar; a value of 0 also makes Update stop accepting
    // touches.
    moveLeft = iMove;
    if (UITop) UITop->UpdateMoveUI(iMove);
}
