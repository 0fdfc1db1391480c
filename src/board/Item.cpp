/*
 * Drives one piece through a drag, a swap with a neighbour, a change of kind and a fall. While
 * drag is set, Update turns the pointer's movement into a direction, SwapDirection picks the
 * neighbour and Swap starts the tweens. The cells are exchanged only when the tween ends, in
 * OnCompleteSwap, which accepts the swap or sends both pieces back. swapDirection, neighborNode
 * and swapItem carry the swap between these callbacks, so Reset must follow the last step that
 * reads them.
 */
#include "board/Item.h"

#include <cmath>

#include "board/Board.h"
#include "board/BoardTuning.h"
#include "board/Cage.h"
#include "board/LevelLoader.h"
#include "board/Node.h"
#include "data/Configure.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"
#include "platform/core/Templates.h"
#include "platform/core/Tween.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "screens/AudioManager.h"
#include "screens/NewHelpController.h"
#include "screens/UITop.h"

SpriteRenderer* Item::spriteRenderer() const { return GetComponent<SpriteRenderer>(); }

bool Item::Movable() const {
    if (!ItemKind::MovableKind(type)) return false;
    return !(node && node->cage && node->cage->type == CAGE_TYPE::CAGE_1);
}

// Reads the level data's entry for this cell, not the kind the piece has now. Cells are numbered
// row by row: with 9 columns, row 1 and column 5 give 1 * 9 + 5 = 14.
ITEM_TYPE Item::OriginCookieType() const {
    LevelLoader* loader = LevelLoader::instance.get();
    if (!loader || !node) return ITEM_TYPE::NONE;
    size_t order = static_cast<size_t>(node->i * loader->column + node->j);
    return order < loader->itemLayerData.size() ? loader->itemLayerData[order] : ITEM_TYPE::NONE;
}

// ---- drag -----------------------------------------------------------------------------------

Vec3 Item::GetMousePosition() const {
    Camera* cam = Camera::main();
    if (!cam) return Vec3::zero();
    Vec2 p = Input::mousePosition();
    Vec3 w = cam->ScreenToWorldPoint(Vec3{p.x, p.y, 0});
    return Vec3{w.x, w.y, 0};
}

// The difference is the stored point minus the current one, so its signs oppose the pointer's
// movement: from x 2.0 to x 1.5 gives +0.5 for a move to the left. That is why SwapDirection reads
// positive x as left and positive y as bottom.
void Item::Update() {
    if (!drag) return;
    deltaPosition = mousePostion - GetMousePosition();
    if (swapDirection == Vec3::zero()) SwapDirection(deltaPosition);
}

void Item::SwapDirection(Vec3 delta) {
    deltaPosition = delta;
    if (delta.magnitude() <= 0.1f) return;
    // The longer axis wins. On an exact tie both parts stay zero, no target is found and Reset
    // ends the drag.
    float ax = std::fabs(delta.x), ay = std::fabs(delta.y);
    if (ax > ay) swapDirection.x = delta.x > 0 ? 1.0f : -1.0f;
    else if (ax < ay) swapDirection.y = delta.y > 0 ? 1.0f : -1.0f;

    Node* target = nullptr;
    SWAP_DIRECTION direction = SWAP_DIRECTION::NONE;
    if (node) {
        if (swapDirection.x > 0) target = node->LeftNeighbor(), direction = SWAP_DIRECTION::LEFT;
        else if (swapDirection.x < 0) target = node->RightNeighbor(), direction = SWAP_DIRECTION::RIGHT;
        else if (swapDirection.y > 0) target = node->BottomNeighbor(), direction = SWAP_DIRECTION::BOTTOM;
        else if (swapDirection.y < 0) target = node->TopNeighbor(), direction = SWAP_DIRECTION::TOP;
    }
    // An empty cell or a piece that cannot move gives no partner, and the drag ends below without
    // costing a move.
    if (target && target->item && target->item->Movable()) neighborNode = target;

    if (!neighborNode || !neighborNode->item || !CheckHelpSwapable(direction)) {
        Reset();
        return;
    }
    swapItem = neighborNode->item.get();
    if (board) {
        board->touchedItem = this;
        board->swappedItem = swapItem.get();
    }
    Swap();
}

// Limits the player to the taught swap during a tutorial step. Each row gives one swap from both
// ends, since either piece may be dragged: in level 1, step 2, cell 5 goes down or cell 14 goes
// up. A level and step without a row allows every swap. The pairs match the two-cell hands in
// Lessons::Guides for levels 1 to 5, so both tables must change together.
bool Item::CheckHelpSwapable(SWAP_DIRECTION direction) const {
    struct Step {
        int level, step, cellA;
        SWAP_DIRECTION dirA;
        int cellB;
        SWAP_DIRECTION dirB;
    };
    using D = SWAP_DIRECTION;
    static const Step kLocks[] = {
        {1, 2, 5, D::BOTTOM, 14, D::TOP},  {2, 1, 22, D::BOTTOM, 31, D::TOP}, {2, 2, 33, D::BOTTOM, 42, D::TOP},
        {3, 1, 14, D::BOTTOM, 22, D::TOP}, {3, 2, 38, D::BOTTOM, 46, D::TOP}, {3, 3, 18, D::BOTTOM, 26, D::TOP},
        {3, 4, 26, D::BOTTOM, 34, D::TOP}, {4, 1, 36, D::RIGHT, 37, D::LEFT}, {4, 2, 52, D::RIGHT, 53, D::LEFT},
        {5, 1, 42, D::RIGHT, 43, D::LEFT},
    };
    NewHelpController* help = NewHelpController::instance.get();
    LevelLoader* loader = LevelLoader::instance.get();
    // An ended tutorial locks nothing, whatever step it had reached.
    if (!help || !help->bIsHelp || !loader || !node) return true;
    int order = node->OrderOnBoard();
    for (const Step& s : kLocks) {
        if (s.level != loader->level || s.step != help->step) continue;
        return (order == s.cellA && direction == s.dirA) || (order == s.cellB && direction == s.dirB);
    }
    return true;
}

// ---- swap -----------------------------------------------------------------------------------

void Item::Swap() {
    if (swapDirection == Vec3::zero() || !neighborNode || !swapItem) return;
    // Both positions are read before either tween starts, as each piece's target is the other's
    // starting place. Only this piece's tween carries callbacks, so the swap is settled once.
    Vec3 mine = transform()->position();
    Vec3 theirs = swapItem->transform()->position();
    Tween::MoveTo(swapItem->gameObject(), mine, BoardTuning::swapTime());
    Tween::MoveTo(gameObject(), theirs, BoardTuning::swapTime(),
                  {.onStart = [this] { OnStartSwap(); }, .onComplete = [this] { OnCompleteSwap(); }});
}

// Draws this piece above its partner while they cross and locks swapping; after a refused swap
// OnCompleteSwapBack lifts the lock.
void Item::OnStartSwap() {
    if (SpriteRenderer* r = spriteRenderer()) r->sortingOrder = 1;
    if (AudioManager::instance) AudioManager::instance->SwapAudio();
    if (!board) return;
    board->lockSwap = true;
    board->HideHint();
    board->dropTime = 1;
    if (NewHelpController::instance) NewHelpController::instance->Hide();
}

namespace {
// Puts `self` into `theirs` and `partner` into `mine`, cells and parents alike.
void ExchangeCells(Item* self, Node* mine, Node* theirs, Item* partner) {
    // With a cell or the partner missing nothing changes, so the links are never half exchanged.
    // The cells arrive as plain pointers taken beforehand, because both node members are
    // overwritten here.
    if (!mine || !theirs || !partner) return;
    mine->item = partner;
    theirs->item = self;
    partner->node = mine;
    self->node = theirs;
    self->gameObject()->SetParent(theirs->gameObject(), true);
    partner->gameObject()->SetParent(mine->gameObject(), true);
}
}  // namespace

void Item::SwapItem() { ExchangeCells(this, node.get(), neighborNode.get(), swapItem.get()); }

void Item::OnCompleteSwap() {
    if (SpriteRenderer* r = spriteRenderer()) r->sortingOrder = 0;
    // Must come before the match searches, which start from the cells the pieces have moved into.
    SwapItem();
    Item* partner = swapItem.get();
    Board* b = board.get();
    if (!partner || !b || !node || !partner->node) {
        Reset();
        return;
    }
    int size = static_cast<int>(node->FindMatches(FIND_DIRECTION::NONE, 3).size());
    int n = static_cast<int>(partner->node->FindMatches(FIND_DIRECTION::NONE, 3).size());

    bool thisRainbow = type == ITEM_TYPE::COOKIE_RAINBOW, otherRainbow = partner->type == ITEM_TYPE::COOKIE_RAINBOW;
    // Pairs that act without a line: a rainbow with a cookie, a breaker or another rainbow, and
    // two breakers.
    bool pair = (thisRainbow && (partner->IsCookie() || otherRainbow || IsBreaker(partner->type))) ||
                (otherRainbow && (IsCookie() || IsBreaker(type))) || (IsBreaker(type) && IsBreaker(partner->type));

    // With checkSwap off, a swap without a match stands too. SwapBack still needs swapItem, so
    // this exit does not call Reset.
    if (size == 0 && n == 0 && !pair && BoardTuning::checkSwap()) {
        SwapBack();
        return;
    }
    // Counted after the refusal test, so a swap that slides back costs no move.
    --b->moveLeft;
    if (b->UITop) b->UITop->DecreaseMoves(false);

    if (pair) {
        RainbowDestroy(this, partner);
        TwoColRowBreakerDestroy(this, partner);
        TwoBombBreakerDestroy(this, partner);
        TwoXBreakerDestory(this, partner);
        ColRowBreakerAndBombBreakerDestroy(this, partner);
        ColRowBreakerAndXBreakerDestroy(this, partner);
        BombBreakerAndXBreakerDestroy(this, partner);
    } else {
        // With size 4 and n 3 only mark 1 is set, to this piece's new cell; with size 5 and n 3
        // this piece's next becomes the rainbow. These fields are filled before the board's
        // FindMatches, which is given no arguments.
        if (size == 4 && n == 4) {
            b->m_iMark1PosColRowBreak = node->OrderOnBoard();
            b->m_iMark2PosColRowBreak = partner->node->OrderOnBoard();
        } else if (size == 4) {
            b->m_iMark1PosColRowBreak = node->OrderOnBoard();
        } else if (n == 4) {
            b->m_iMark2PosColRowBreak = partner->node->OrderOnBoard();
        } else if (size >= 5) {
            next = ITEM_TYPE::COOKIE_RAINBOW;
        } else if (n >= 5) {
            partner->next = ITEM_TYPE::COOKIE_RAINBOW;
        }
        b->FindMatches();
    }
    Reset();
}

// The cells keep the exchanged pieces during the slide back; SwapItemBack restores them when this
// piece's tween ends.
void Item::SwapBack() {
    Item* partner = swapItem.get();
    if (!partner) return;
    Vec3 mine = transform()->position();
    Vec3 theirs = partner->transform()->position();
    Tween::MoveTo(partner->gameObject(), mine, BoardTuning::swapTime());
    Tween::MoveTo(gameObject(), theirs, BoardTuning::swapTime(),
                  {.onStart = [this] { OnStartSwapBack(); }, .onComplete = [this] { OnCompleteSwapBack(); }});
}

void Item::OnStartSwapBack() {
    if (SpriteRenderer* r = spriteRenderer()) r->sortingOrder = 1;
    if (AudioManager::instance) AudioManager::instance->SwapBackAudio();
    NewHelpController* help = NewHelpController::instance.get();
    if (help && help->gameObject()->activeInHierarchy()) help->HideOnSwapBack();
}

void Item::SwapItemBack() {
    // This piece now stands in the partner's old cell; the partner stands in ours.
    Item* partner = swapItem.get();
    // neighborNode cannot serve here: since SwapItem it is the cell this piece stands in, so the
    // partner's cell is read from the partner.
    ExchangeCells(this, node.get(), partner ? partner->node.get() : nullptr, partner);
}

void Item::OnCompleteSwapBack() {
    if (SpriteRenderer* r = spriteRenderer()) r->sortingOrder = 0;
    SwapItemBack();
    // Needs the restored node; before SwapItemBack this would be the partner's cell.
    if (node) transform()->SetPosition(node->CellPosition());
    Reset();
    if (!board) return;
    board->lockSwap = false;
    board->ShowHint();
}

void Item::Reset() {
    drag = false;
    swapDirection = Vec3::zero();
    neighborNode = nullptr;
    swapItem = nullptr;
}

// ---- colour and kind changes ----------------------------------------------------------------

void Item::SetSpriteFromTemplate(const std::string& path) {
    if (path.empty()) return;
    GameObject* tmpl = Templates::Load(path);
    SpriteRenderer* from = tmpl ? tmpl->GetComponent<SpriteRenderer>() : nullptr;
    SpriteRenderer* to = spriteRenderer();
    if (from && to) to->sprite = from->sprite;
}

void Item::AddEffectCopy(GameObject* effectTemplate) {
    if (!effectTemplate) return;
    Instantiate(effectTemplate, gameObject(), false);
}

// The draw must give a colour the level uses and never the excluded one while another exists, so
// the fallback takes the next level colour after the excluded one instead of a bare modulo.
void Item::GenerateColor(int except) {
    LevelLoader* loader = LevelLoader::instance.get();
    if (!loader || loader->usingColors.empty()) return;
    const std::vector<int>& colours = loader->usingColors;
    // -1 stands for a missing neighbour or an empty cell and equals no cookie colour, 1 to 6. The
    // cell below is not considered.
    auto colourAt = [&](Node* n) { return n && n->item ? n->item->color : -1; };
    int up = node ? colourAt(node->TopNeighbor()) : -1;
    int left = node ? colourAt(node->LeftNeighbor()) : -1;
    int right = node ? colourAt(node->RightNeighbor()) : -1;
    std::vector<int> candidates;
    for (int c : colours)
        if (c != except && c != up && c != left && c != right) candidates.push_back(c);
    int chosen;
    if (!candidates.empty()) {
        chosen = candidates[Random::Range(0, static_cast<int>(candidates.size()))];
    } else {
        // Reached when the excluded colour and the neighbours use up the level's colours. Take
        // colours 1, 3, 5 with 3 excluded: a draw of 3 finds at = 1 and takes colours[2] = 5. With
        // 5 excluded the index wraps round to 1. A level with a single colour keeps it even if
        // excluded.
        chosen = colours[Random::Range(0, static_cast<int>(colours.size()))];
        if (chosen == except) {
            size_t at = 0;
            while (at < colours.size() && colours[at] != except) ++at;
            chosen = at < colours.size() ? colours[(at + 1) % colours.size()] : colours.front();
        }
    }
    color = chosen;
    ChangeSpriteAndType(color);
}

// A colour outside 1 to 6 leaves type and sprite alone; colour 2 gives type 4 * 2 - 1 = 7. The
// caller sets color itself.
void Item::ChangeSpriteAndType(int newColor) {
    ITEM_TYPE cookie = ItemKind::CookieOfColor(newColor);
    if (cookie == ITEM_TYPE::NONE) return;
    type = cookie;
    SetSpriteFromTemplate(BoardTuning::PiecePath(cookie));
}

void Item::ChangeToRainbow() {
    color = 0;
    type = ITEM_TYPE::COOKIE_RAINBOW;
    SetSpriteFromTemplate(Configure::CookieRainbow());
    if (board) AddEffectCopy(board->pObj_RainBowEffect.get());
}

// The new type comes from the old type but the effect from color, so the two must agree
// beforehand. For a cookie of colour 2, type 7 becomes 10 and the effect is array entry 1.
void Item::ChangeToBombBreaker() {
    if (!IsCookie()) return;
    int k = color;
    type = ItemKind::GetBombBreaker(type);
    SetSpriteFromTemplate(BoardTuning::PiecePath(type));
    if (board && k >= 1 && k <= 6) AddEffectCopy(board->pArrObj_BoomEffects[k - 1].get());
}

void Item::ChangeToXBreaker() {
    if (!IsCookie()) return;
    int k = color;
    type = ItemKind::GetXBreaker(type);
    SetSpriteFromTemplate(BoardTuning::PiecePath(type));
    if (board && k >= 1 && k <= 6) AddEffectCopy(board->pArrObj_XEffects[k - 1].get());
}

void Item::ChangeToColRowBreaker() {
    if (!IsCookie()) return;
    int k = color;
    // Drawn once and kept, so the kind and its effect agree on the direction.
    bool row = Random::Range(0, 2) == 0;
    type = row ? ItemKind::GetRowBreaker(type) : ItemKind::GetColumnBreaker(type);
    SetSpriteFromTemplate(BoardTuning::PiecePath(type));
    if (board && k >= 1 && k <= 6)
        AddEffectCopy(row ? board->pArrObj_RowEffects[k - 1].get() : board->pArrObj_CollumEffects[k - 1].get());
}

// Does nothing if this cell or the board's upper item for it already holds gingerbread.
void Item::ChangeToGingerbread(ITEM_TYPE check) {
    if (node && node->item && node->item->IsGingerbread()) return;
    if (board && node)
        if (Item* upper = board->GetUpperItem(node.get()); upper && upper->IsGingerbread()) return;
    if (AudioManager::instance) AudioManager::instance->GingerbreadAudio();
    // The explosion takes the cookie's old colour, so it must come before color is overwritten.
    if (IsCookie() && board) board->SpawnEffect(BoardTuning::CookieExplosion(color), transform()->position());
    int k = ItemKind::ColorOf(check);
    if (k < 1) return;
    color = k;
    std::string path = BoardTuning::PiecePath(check);
    if (!path.empty() && Templates::Load(path)) {
        type = check;
        effect = BREAKER_EFFECT::NORMAL;
        SetSpriteFromTemplate(path);
    }
}

void Item::SetRandomNextType() {
    if (!IsCookie()) return;
    int r = Random::Range(0, 3);
    // Only next is set, the type stays. Cookie 11, colour 3, gets 12, 13 or 14 with equal chance:
    // column, row or bomb.
    next = r == 0 ? ItemKind::GetColumnBreaker(type) : r == 1 ? ItemKind::GetRowBreaker(type) : ItemKind::GetBombBreaker(type);
}

// ---- falling --------------------------------------------------------------------------------

void Item::Drop() {
    // A second call during a fall would count the piece twice in droppingItems.
    if (dropping) return;
    dropping = true;
    Board* b = board.get();
    float perCell = BoardTuning::dropTime();
    Vec3 here = transform()->position();
    if (dropPath.size() >= 2) {
        if (b) ++b->droppingItems;
        // A slide can be followed by a straight fall in the same settle; the path must still end
        // in the piece's own cell.
        if (node && Vec3::Distance(dropPath.back(), node->CellPosition()) > 0.1f) dropPath.push_back(node->CellPosition());
        // A piece above the path's first point gets extra points in front, one cell apart. With
        // cell size 1, the piece at y 5 and the first point at y 3, points at 4 and then 5 are
        // added. NodeSize must be above zero or the loop would not end.
        while (here.y - dropPath.front().y > 0.1f)
            dropPath.insert(dropPath.begin(), dropPath.front() + Vec3{0, Board::NodeSize(), 0});
        // Time follows the height fallen, not the path's length: from y 5 to y 1 with cell size 1
        // takes 4 * perCell, sideways slides included.
        float duration = (here.y - dropPath.back().y) / Board::NodeSize() * perCell;
        Tween::MovePath(gameObject(), dropPath, duration, {.onStart = [this] { OnStartDrop(); },
                                                           .onComplete = [this] { OnCompleteDrop(); }});
        return;
    }
    Vec3 target = node ? node->CellPosition() : here;
    // Already in place: no tween runs, so no callback would clear dropping, and the piece is never
    // counted.
    if (std::fabs(here.x - target.x) <= 0.1f && std::fabs(here.y - target.y) <= 0.1f) {
        dropping = false;
        return;
    }
    if (b) ++b->droppingItems;
    float duration = (here.y - target.y) / Board::NodeSize() * perCell;
    Tween::MoveTo(gameObject(), target, duration,
                  {.onStart = [this] { OnStartDrop(); }, .onComplete = [this] { OnCompleteDrop(); }});
}

void Item::OnCompleteDrop() {
    // Balances the increment in Drop; the guard keeps a repeated call from lowering droppingItems
    // again.
    if (!dropping) return;
    if (AudioManager::instance) AudioManager::instance->DropAudio();
    dropPath.clear();
    if (board) --board->droppingItems;
    dropping = false;
}
