// Swaps of two special pieces, or of a rainbow with a cookie or a special piece. Each routine acts
// only on its own pair of kinds, so the swap can call all of them in a fixed order.
#include "board/Board.h"
#include "board/BoardTuning.h"
#include "board/Item.h"
#include "board/LevelLoader.h"
#include "board/Node.h"
#include "data/Configure.h"
#include "platform/core/GameObject.h"
#include "platform/core/Tween.h"
#include "platform/render/SpriteRenderer.h"

namespace {

bool IsLineBreaker(const Item* p) { return Item::IsColumnBreaker(p->type) || Item::IsRowBreaker(p->type); }

}  // namespace

// Either argument may be the rainbow; the other piece picks the branch. A pair with a collectible
// in it, or without a rainbow, is left untouched.
void Item::RainbowDestroy(Item* thisItem, Item* otherItem) {
    if (!thisItem || !otherItem || thisItem->IsCollectible() || otherItem->IsCollectible()) return;
    bool thisRainbow = thisItem->type == ITEM_TYPE::COOKIE_RAINBOW;
    bool otherRainbow = otherItem->type == ITEM_TYPE::COOKIE_RAINBOW;
    if (thisRainbow) {
        if (otherItem->IsCookie()) {
            // The partner cookie gets no Destroy call here because it has the colour being swept
            // and is queued with the rest. Only the rainbow needs its own call.
            DestroyItemsSameColor(otherItem->color);
            thisItem->Destroy(false);
        } else if (IsBreaker(otherItem->type)) {
            // The breaker is handed over as the swapped piece and queued behind the changed
            // cookies, so again only the rainbow is destroyed here.
            ChangeItemsType(otherItem->color, otherItem->type, otherItem);
            thisItem->Destroy(false);
        } else if (otherRainbow) {
            if (board) board->DoubleRainbowDestroy();
            thisItem->Destroy(false);
            otherItem->Destroy(false);
        }
    } else if (otherRainbow) {
        if (thisItem->IsCookie()) {
            DestroyItemsSameColor(thisItem->color);
            otherItem->Destroy(false);
        } else if (IsBreaker(thisItem->type)) {
            ChangeItemsType(thisItem->color, thisItem->type, thisItem);
            otherItem->Destroy(false);
        }
    }
}

void Item::TwoColRowBreakerDestroy(Item* thisItem, Item* otherItem) {
    if (!thisItem || !otherItem || !IsLineBreaker(thisItem) || !IsLineBreaker(otherItem)) return;
    // The joint effect sits on thisItem alone, and both fields are written before the first
    // Destroy so that neither piece goes off with an older value.
    thisItem->effect = BREAKER_EFFECT::CROSS;
    otherItem->effect = BREAKER_EFFECT::NONE;
    thisItem->Destroy(false);
    otherItem->Destroy(false);
    if (board) board->FindMatches();
}

void Item::TwoBombBreakerDestroy(Item* thisItem, Item* otherItem) {
    if (!thisItem || !otherItem || !IsBombBreaker(thisItem->type) || !IsBombBreaker(otherItem->type)) return;
    thisItem->Destroy(false);
    otherItem->Destroy(false);
    if (board) board->FindMatches();
}

void Item::TwoXBreakerDestory(Item* thisItem, Item* otherItem) {
    if (!thisItem || !otherItem || !IsXBreaker(thisItem->type) || !IsXBreaker(otherItem->type)) return;
    thisItem->Destroy(false);
    otherItem->Destroy(false);
    if (board) board->FindMatches();
}

void Item::ColRowBreakerAndBombBreakerDestroy(Item* thisItem, Item* otherItem) {
    if (!thisItem || !otherItem) return;
    Item* line = nullptr;
    Item* bomb = nullptr;
    // Sorts the pieces into roles, so the rest does not depend on the swap direction. line stays
    // null when the pair belongs to another routine.
    if (IsLineBreaker(thisItem) && IsBombBreaker(otherItem->type)) line = thisItem, bomb = otherItem;
    else if (IsLineBreaker(otherItem) && IsBombBreaker(thisItem->type)) line = otherItem, bomb = thisItem;
    if (!line) return;
    line->effect = IsRowBreaker(line->type) ? BREAKER_EFFECT::BIG_ROW_BREAKER : BREAKER_EFFECT::BIG_COLUMN_BREAKER;
    // Once the bomb has a cookie kind, the line breaker alone carries the pair's effect.
    bomb->type = GetCookie(bomb->type);
    // Neither piece is destroyed at this point: the line breaker goes when its growth ends, in
    // CompleteChangeToBig, which also looks for matches.
    line->ChangeToBig();
}

void Item::ColRowBreakerAndXBreakerDestroy(Item* thisItem, Item* otherItem) {
    if (!thisItem || !otherItem) return;
    bool pair = (IsXBreaker(thisItem->type) && IsLineBreaker(otherItem)) ||
                (IsXBreaker(otherItem->type) && IsLineBreaker(thisItem));
    if (!pair) return;
    // The effect goes on thisItem whichever of the two kinds it is, while otherItem drops to its
    // cookie kind before its Destroy.
    thisItem->effect = BREAKER_EFFECT::CROSS_X_BREAKER;
    otherItem->type = GetCookie(otherItem->type);
    thisItem->Destroy(false);
    otherItem->Destroy(false);
    if (board) board->FindMatches();
}

void Item::BombBreakerAndXBreakerDestroy(Item* thisItem, Item* otherItem) {
    if (!thisItem || !otherItem) return;
    bool pair = (IsBombBreaker(thisItem->type) && IsXBreaker(otherItem->type)) ||
                (IsXBreaker(thisItem->type) && IsBombBreaker(otherItem->type));
    if (!pair) return;
    thisItem->effect = BREAKER_EFFECT::BOMB_X_BREAKER;
    otherItem->type = GetCookie(otherItem->type);
    thisItem->Destroy(false);
    otherItem->Destroy(false);
    if (board) board->FindMatches();
}

void Item::ChangeToBig() {
    // A second call must not start a second tween, since each tween ends in its own Destroy and
    // FindMatches.
    if (changing) return;
    changing = true;
    if (SpriteRenderer* r = spriteRenderer()) r->sortingLayerName = "Effect";
    TweenOptions options;
    options.onComplete = [this] { CompleteChangeToBig(); };
    Tween::ScaleTo(gameObject(), Vec3{2.5f, 2.5f, 0}, BoardTuning::changingTime(), options);
}

void Item::CompleteChangeToBig() {
    // The board is copied to a local first, so nothing after Destroy has to read a member of this
    // piece.
    Ref<Board> b = board;
    Destroy(false);
    if (b) b->FindMatches();
}

void Item::DestroyItemsSameColor(int sameColor) {
    if (!board) return;
    // Colour is the only test, so unlike ChangeItemsType this also queues pieces that are not
    // plain cookies.
    for (Item* piece : board->GetListItems())
        if (piece && piece->color == sameColor) board->sameColorList.emplace_back(piece);
    board->DestroySameColorList();
}

void Item::ChangeItemsType(int sameColor, ITEM_TYPE changeToType, Item* pItemSwap) {
    if (!board) return;
    for (Item* piece : board->GetListItems()) {
        // Only plain cookies of the colour are changed; breakers already on the board keep their
        // kind and are not queued.
        if (!piece || !piece->IsCookie() || piece->color != sameColor) continue;
        board->SpawnEffect(Configure::RainbowExplosion(), piece->transform()->position());
        if (IsXBreaker(changeToType)) piece->ChangeToXBreaker();
        else if (IsBombBreaker(changeToType)) piece->ChangeToBombBreaker();
        else piece->ChangeToColRowBreaker();
        board->changingList.emplace_back(piece);
    }
    // The swapped breaker goes in last and so fires last. With five cookies changed, the list
    // holds six pieces.
    board->changingList.emplace_back(pItemSwap);
    board->DestroyChangingList();
}

// ---- the board's list routines --------------------------------------------------------------

void Board::DoubleRainbowDestroy() { StartCoroutine(DestroyWholeBoard()); }

// Clears one column at a time with 0.2 s after each, so nine columns take about 1.8 s. Each column
// is read only when its turn comes, after earlier blasts have had their effect. Without a loader
// the count is 0 and only FindMatches runs.
Routine Board::DestroyWholeBoard() {
    LevelLoader* loader = LevelLoader::instance.get();
    int columns = loader ? loader->column : 0;
    for (int c = 0; c < columns; ++c) {
        for (Item* piece : ColumnItems(c)) {
            if (!piece || !piece->Destroyable()) continue;
            SpawnEffect(Configure::RainbowExplosion(), piece->transform()->position());
            piece->Destroy(false);
        }
        co_await WaitForSeconds{0.2f};
    }
    FindMatches();
}

void Board::DestroySameColorList() { StartCoroutine(StartDestroySameColorList()); }

// Two colour routines can run at once (one blast reaching two rainbows, or a rainbow fired by the
// bonus sweep while another clears): each takes its own list, and only the last to end puts back
// the state the first one found, so the sweep never falls back to waiting for a swap.
void Board::EnterColourRoutine() {
    // Only the step from 0 to 1 saves the state. A second routine would save DESTROYING_ITEMS, and
    // the board would then be put back into that.
    if (colourRoutines++ == 0) stateBeforeColourRoutines = state;
    state = GAME_STATE::DESTROYING_ITEMS;
}

void Board::LeaveColourRoutine() {
    if (--colourRoutines == 0) state = stateBeforeColourRoutines;
}

Routine Board::StartDestroySameColorList() {
    std::vector<Ref<Item>> list;
    // Swapping empties the shared list at once, so a blast that queues more pieces during the
    // waits below fills a fresh list for its own routine.
    list.swap(sameColorList);
    EnterColourRoutine();
    co_await WaitForSeconds{0.1f};
    for (const Ref<Item>& held : list) {
        Item* piece = held.get();
        // An earlier blast in this loop may already have set off a later entry. Skipped entries
        // cost no wait: ten pieces with two skipped take about 0.1 + 8 x 0.1 = 0.9 s.
        if (!piece || piece->destroying) continue;
        SpawnEffect(Configure::RainbowExplosion(), piece->transform()->position());
        piece->Destroy(false);
        co_await WaitForSeconds{0.1f};
    }
    // Leaving comes before FindMatches, so the search starts with the earlier state restored if
    // this was the last colour routine.
    LeaveColourRoutine();
    FindMatches();
}

void Board::DestroyChangingList() { StartCoroutine(StartDestroyChangingList()); }

// Unlike the same-colour sweep, this fires one piece at a time and lets the board settle in
// between: destroy, wait for destroyingItems to reach 0, drop, wait for droppingItems to reach 0.
Routine Board::StartDestroyChangingList() {
    std::vector<Ref<Item>> list;
    list.swap(changingList);
    EnterColourRoutine();
    co_await WaitForSeconds{0.5f};
    for (const Ref<Item>& held : list) {
        // An entry that is gone by now is passed over, but the waits and the drop still run for
        // its turn.
        if (Item* piece = held.get()) piece->Destroy(false);
        while (destroyingItems > 0) co_await WaitForSeconds{0.1f};
        co_await WaitForEndOfFrame{};
        Drop();
        while (droppingItems > 0) co_await WaitForSeconds{0.1f};
        co_await WaitForEndOfFrame{};
    }
    LeaveColourRoutine();
    FindMatches();
}
