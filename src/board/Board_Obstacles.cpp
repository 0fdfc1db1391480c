// Obstacles: the damage a destroyed piece does to the obstacles beside it, the gingerbread that
// climbs one cell after each move and is born in the bottom row, and what the refill may bring in
// besides cookies.
#include <array>

#include "board/Board.h"
#include "board/BoardTuning.h"
#include "board/Cage.h"
#include "board/Item.h"
#include "board/LevelLoader.h"
#include "board/Node.h"
#include "board/Tile.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Tween.h"
#include "platform/render/SpriteRenderer.h"
#include "screens/AudioManager.h"

namespace {

LevelLoader* Loader() { return LevelLoader::instance.get(); }

// Top, right, bottom, left: the order every neighbour pass uses.
std::array<Node*, 4> Neighbours(const Node* n) {
    return {n->TopNeighbor(), n->RightNeighbor(), n->BottomNeighbor(), n->LeftNeighbor()};
}

// Adds up what is left over the four slots of one kind, so two slots of that kind with 3 and 2
// left give 5.
int TargetSum(TARGET_TYPE type, Board& b) {
    LevelLoader* l = Loader();
    if (!l) return 0;
    int sum = 0;
    for (int slot = 1; slot <= 4; ++slot)
        if (l->TargetType(slot) == type) sum += b.TargetLeft(slot);
    return sum;
}

}  // namespace

// ---- neighbour damage -----------------------------------------------------------------------

void Board::DestroyNeighborItems(Item* item) {
    // The three passes below read item->node without a test of their own, so this guard must stay
    // ahead of them.
    if (!item || !item->node || state == GAME_STATE::PRE_WIN_AUTO_PLAYING) return;
    // Only cookies, breakers and rainbows hurt; obstacles never pass damage on.
    if (item->IsMarshmallow() || item->IsCollectible() || item->IsGingerbread() || item->IsChocolate() ||
        item->IsRockCandy())
        return;
    // Each pass asks for the four neighbours again, so it acts on what the pass before it left in
    // those cells.
    DestroyMarshmallow(item);
    DestroyChocolate(item);
    DestroyRockCandy(item);
}

void Board::DestroyMarshmallow(Item* item) {
    for (Node* n : Neighbours(item->node.get()))
        if (n && n->item && n->item->IsMarshmallow()) n->item->Destroy(false);
}

void Board::DestroyChocolate(Item* item) {
    for (Node* n : Neighbours(item->node.get()))
        if (n && n->item && n->item->IsChocolate()) n->item->Destroy(false);
}

// Unlike the two passes above, this one compares colours: a piece of colour 3 breaks a rock candy
// of colour 3 and leaves one of colour 4 standing.
void Board::DestroyRockCandy(Item* item) {
    // A rainbow has colour 0 and so never matches a rock candy's colour.
    for (Node* n : Neighbours(item->node.get()))
        if (n && n->item && n->item->IsRockCandy() && item->color != 0 && n->item->color == item->color)
            n->item->Destroy(false);
}

// ---- gingerbread ----------------------------------------------------------------------------

bool Board::IsGingerbreadTarget() const {
    // Looks at the slot's kind and not at its counter, so gingerbread keeps climbing after its
    // target has reached 0.
    LevelLoader* l = Loader();
    if (!l) return false;
    for (int slot = 1; slot <= 4; ++slot)
        if (l->TargetType(slot) == TARGET_TYPE::GINGERBREAD) return true;
    return false;
}

std::vector<Item*> Board::GingerbreadOnBoard() const {
    std::vector<Item*> out;
    for (const Ref<Node>& n : nodes)
        if (n && n->item && n->item->IsGingerbread()) out.push_back(n->item.get());
    return out;
}

// Finds the piece a gingerbread should trade places with, looking straight up its column. From row
// 5 with a gap in row 4 and a movable piece in row 3, it returns the piece of row 3.
Item* Board::GetUpperItem(const Node* node) const {
    if (!node) return nullptr;
    const Node* below = node;
    for (int row = node->i - 1; row >= 0; --row) {
        Node* above = GetNode(row, node->j);
        if (!above || !above->CanStoreItem()) continue;  // gaps and pass-through floors are stepped over
        if (above->item && above->item->Movable()) return above->item.get();
        // The nearest cell that can hold a piece has nothing movable. With no gap between, row + 1
        // is the starting cell: a fixed piece in row 4 over a gingerbread in row 5 returns that
        // gingerbread itself, which MoveGingerbread reads as "stay put".
        below = GetNode(row + 1, node->j);
        return below ? below->item.get() : nullptr;
    }
    // No cell above can hold a piece, which MoveGingerbread takes as having reached the top.
    return nullptr;
}

bool Board::MoveGingerbread() {
    // The flag is raised here and not lowered in this function. While it stays up, the cascade
    // that follows a walk cannot start a second walk.
    if (!IsGingerbreadTarget() || movingGingerbread) return false;
    movingGingerbread = true;
    // The list is taken before anything moves, so a gingerbread that changes cells is not handled
    // twice, and it holds handles so that one destroyed meanwhile is skipped.
    std::vector<Ref<Item>> gingerbread;
    for (Item* g : GingerbreadOnBoard()) gingerbread.emplace_back(g);
    for (const Ref<Item>& g : gingerbread) {
        if (!g || !g->node) continue;
        Item* upper = GetUpperItem(g->node.get());
        if (!upper) {
            // Reached the top: it melts back into a cookie, and nothing new is born this move.
            if (AudioManager* audio = AudioManager::instance.get()) audio->PlaySingleSound(audio->gingerbreadExplode);
            LevelLoader* l = Loader();
            // Without a loader c stays 0 and the piece keeps its kind, but the birth is still held
            // back below.
            int c = l ? l->RandomColor() : 0;
            if (c >= 1) {
                g->color = c;
                g->ChangeSpriteAndType(c);
            }
            skipGenerateGingerbread = true;
            continue;
        }
        // Three cases stay where they are: a blocked gingerbread that got itself back, one right
        // below another gingerbread, and one in a caged cell.
        if (upper == g.get() || upper->IsGingerbread() || g->node->cage) continue;
        // Both places are read before the swap, because each tween heads for the spot where the
        // other piece started.
        Vec3 mine = g->transform()->position(), theirs = upper->transform()->position();
        // The partner is set for this one SwapItem call and cleared after it, so no later swap can
        // start from an old one.
        g->neighborNode = upper->node;
        g->swapItem = upper;
        g->SwapItem();
        g->neighborNode = nullptr;
        g->swapItem = nullptr;
        // When several gingerbreads climb, these two end up naming the last pair that moved.
        touchedItem = g.get();
        swappedItem = upper;
        if (SpriteRenderer* r = g->spriteRenderer()) r->sortingOrder = 1;
        // The tween may end after the piece is gone, so its callback keeps a handle and tests it
        // before touching the renderer.
        Ref<Item> moved = g;
        Tween::MoveTo(g->gameObject(), theirs, BoardTuning::swapTime(), {.onComplete = [moved] {
                          if (!moved) return;
                          if (SpriteRenderer* r = moved->spriteRenderer()) r->sortingOrder = 0;
                      }});
        Tween::MoveTo(upper->gameObject(), mine, BoardTuning::swapTime());
    }
    // True whenever there was gingerbread, even if it was blocked or melted. DestroyMatches then
    // looks for lines again, which is how a line completed by a melted piece gets cleared.
    return !gingerbread.empty();
}

bool Board::GenerateGingerbread() {
    LevelLoader* l = Loader();
    if (!l || !IsGingerbreadTarget() || skipGenerateGingerbread) return false;
    if (TargetSum(TARGET_TYPE::GINGERBREAD, *this) == 0) return false;
    // Two limits: the level's cap on gingerbread present at once, and a flag that allows one birth
    // until it is lowered.
    if (static_cast<int>(GingerbreadOnBoard().size()) >= l->maxGingerbread || generatingGingerbread) return false;
    // The draw gives 0 or 1, so about half the eligible moves are skipped, but never more than two
    // in a row: after two skips the count is 2 and the third goes ahead whatever is drawn.
    if (Random::Range(0, 2) == 0 && skipGingerbreadCount < 2) {
        ++skipGingerbreadCount;
        return false;
    }
    skipGingerbreadCount = 0;
    generatingGingerbread = true;
    if (l->gingerbreadMarkers.empty()) return false;
    // The markers are column numbers. The upper bound of the draw is exclusive, so three markers
    // give index 0, 1 or 2.
    int column = l->gingerbreadMarkers[Random::Range(0, static_cast<int>(l->gingerbreadMarkers.size()))];
    Node* cell = GetNode(l->row - 1, column);
    if (!cell || !cell->item) return false;
    cell->item->ChangeToGingerbread(l->RandomGingerbread());
    return true;
}

// ---- refill rules ---------------------------------------------------------------------------

int Board::CollectibleOnBoard(int color) const {
    // Colour 0 counts collectibles of any colour, which is how the cap on the whole board is
    // tested.
    int count = 0;
    for (const Ref<Node>& n : nodes)
        if (n && n->item && n->item->IsCollectible() && (color == 0 || n->item->color == color)) ++count;
    return count;
}

ITEM_TYPE Board::ColorToCollectible(int color) { return ItemKind::CollectibleOfNumber(color); }

int Board::MarshmallowOnBoard() const {
    int count = 0;
    for (const Ref<Node>& n : nodes)
        if (n && n->item && n->item->IsMarshmallow()) ++count;
    return count;
}

// Lists one entry for each collectible still owed: 4 left with 1 on the board gives three entries.
// An empty list means none may come in.
std::vector<ITEM_TYPE> Board::CheckGenerateCollectible() {
    LevelLoader* l = Loader();
    if (!l) return {};
    bool any = false;
    for (int slot = 1; slot <= 4; ++slot) any = any || l->TargetType(slot) == TARGET_TYPE::COLLECTIBLE;
    // The cap decides whether there is a list at all and does not shorten it: with a cap of 2 and
    // 1 on the board, three entries can still come back.
    if (!any || CollectibleOnBoard(0) >= l->collectibleMaxOnBoard) return {};
    std::vector<ITEM_TYPE> list;
    for (int slot = 1; slot <= 4; ++slot) {
        if (l->TargetType(slot) != TARGET_TYPE::COLLECTIBLE) continue;
        int c = l->TargetColor(slot);
        int k = TargetLeft(slot) - CollectibleOnBoard(c);
        for (int n = 0; n < k; ++n) list.push_back(ColorToCollectible(c));
    }
    return list;
}

bool Board::CheckGenerateMarshmallow() {
    LevelLoader* l = Loader();
    if (!l) return false;
    bool any = false;
    for (int slot = 1; slot <= 4; ++slot) any = any || l->TargetType(slot) == TARGET_TYPE::MARSHMALLOW;
    if (!any) return false;
    // The margin lets in more than the target needs: 5 left and a margin of 2 allow a new one
    // while fewer than 7 are on the board.
    return MarshmallowOnBoard() < TargetSum(TARGET_TYPE::MARSHMALLOW, *this) + l->marshmallowMoreThanTarget;
}
