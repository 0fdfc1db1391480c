// What the boosters do to the board: the begin boosters and the video gift when the level starts,
// and the five in-level boosters applied to the piece the player presses.
#include <string>

#include "board/Board.h"
#include "board/Booster.h"
#include "board/BoardTuning.h"
#include "board/Item.h"
#include "board/LevelLoader.h"
#include "board/Node.h"
#include "data/Configure.h"
#include "data/GameData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Templates.h"
#include "platform/core/Tween.h"
#include "platform/sys/Log.h"
#include "screens/AudioManager.h"
#include "screens/NewHelpController.h"

// ---- begin boosters -------------------------------------------------------------------------

Item* Board::RandomMovablePlainCookie() {
    // Only cookies that can move are gathered, and one is drawn with equal odds. With no candidate
    // the result is null, and BeginBooster then leaves the pieces as they are.
    std::vector<Item*> candidates;
    for (Item* piece : GetListItems())
        if (piece && piece->IsCookie() && piece->Movable()) candidates.push_back(piece);
    if (candidates.empty()) return nullptr;
    // Range leaves out its upper bound, so 12 candidates give an index from 0 to 11.
    return candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
}

// Each raised flag takes one from its saved stock and then gives its effect. The cookies must
// already be on the grid, because the rainbow and the bomb replace one of them.
void Board::BeginBooster() {
    Configure* reg = Configure::instance.get();
    if (!reg) return;
    // The flag stays raised here: IETargetPopup reads it later to start the flight, and
    // Plus5MovesPopup lowers it. The moves themselves are counted now, so the flight is display
    // only.
    if (reg->beginFiveMoves) {
        GameData::SaveBeginFiveMoves(GameData::GetBeginFiveMoves() - 1);
        moveLeft += reg->plusMoves;
    }
    if (reg->beginRainbow) {
        // Lowered at once, so another call does not charge for the same booster again.
        reg->beginRainbow = false;
        GameData::SaveBeginRainbow(GameData::GetBeginRainbow() - 1);
        if (Item* cookie = RandomMovablePlainCookie()) cookie->ChangeToRainbow();
    }
    if (reg->beginBombBreaker) {
        reg->beginBombBreaker = false;
        GameData::SaveBeginBombBreaker(GameData::GetBeginBombBreaker() - 1);
        if (Item* cookie = RandomMovablePlainCookie()) cookie->ChangeToBombBreaker();
    }
    // The gift charges no stock. 1 gives moves, 2 a rainbow, 3 a bomb breaker, and a value outside
    // 0..3 is reset to 0.
    switch (reg->beginGiftVideo) {
    case 0: break;
    case 1:
        // Stays 1: the level opening shows the flight and clears it.
        moveLeft += reg->plusMoves;
        Log::Debug("Add Configure.instance.plusMoves:  this.moveLeft = " + std::to_string(moveLeft));
        break;
    case 2:
        if (Item* cookie = RandomMovablePlainCookie()) cookie->ChangeToRainbow();
        reg->beginGiftVideo = 0;
        break;
    case 3:
        if (Item* cookie = RandomMovablePlainCookie()) cookie->ChangeToBombBreaker();
        reg->beginGiftVideo = 0;
        break;
    default: reg->beginGiftVideo = 0; break;
    }
}

// ---- in-level boosters ----------------------------------------------------------------------

void Board::DestroyBoosterItems(Item* boosterItem) {
    // The single, column, row and rainbow breakers need a destroyable piece and are spent by one
    // press. The oven needs a movable piece and two presses, so it takes the separate branch at
    // the end.
    if (!boosterItem) return;
    if (boosterItem->Destroyable() && booster != BOOSTER_TYPE::OVEN_BREAKER) {
        // Returns before the swap lock and BoosterComplete, so pressing a piece that is no cookie
        // does not use up the rainbow breaker.
        if (booster == BOOSTER_TYPE::RAINBOW_BREAKER && !boosterItem->IsCookie()) return;
        lockSwap = true;
        switch (booster) {
        case BOOSTER_TYPE::SINGLE_BREAKER: DestroySingleBooster(boosterItem); break;
        case BOOSTER_TYPE::COLUMN_BREAKER: StartCoroutine(DestroyColumnBooster(boosterItem)); break;
        case BOOSTER_TYPE::ROW_BREAKER: StartCoroutine(DestroyRowBooster(boosterItem)); break;
        case BOOSTER_TYPE::RAINBOW_BREAKER: StartCoroutine(DestroyRainbowBooster(boosterItem)); break;
        default: break;
        }
        // The booster is completed as soon as its effect is started, not when the blast ends.
        // Without a Booster object the board resets its own booster kind.
        if (Booster::instance) Booster::instance->BoosterComplete();
        else booster = BOOSTER_TYPE::NONE;
        NewHelpController* help = NewHelpController::instance.get();
        if (help && help->step == 2 && (LevelName == 7 || LevelName == 12 || LevelName == 15 || LevelName == 18)) help->Hide();
    }
    // No completion here: DestroyOvenBooster does that itself, since the first press only marks a
    // piece.
    if (boosterItem->Movable() && booster == BOOSTER_TYPE::OVEN_BREAKER) StartCoroutine(DestroyOvenBooster(boosterItem));
}

namespace {

AudioManager* Audio() { return AudioManager::instance.get(); }

// A rainbow caught by a booster first clears a random colour, as its own blast would.
void DestroyHit(Item* piece) {
    // A piece already being destroyed is left alone, so overlapping blasts do not destroy it
    // twice.
    if (!piece || piece->destroying) return;
    // Clearing the colour may take the rainbow with it, so the reference is checked again before
    // Destroy.
    Ref<Item> held(piece);
    if (piece->type == ITEM_TYPE::COOKIE_RAINBOW) {
        LevelLoader* loader = LevelLoader::instance.get();
        piece->DestroyItemsSameColor(loader ? loader->RandomColor() : 1);
    }
    if (held && !held->destroying) held->Destroy(false);
}

void StripeEffect(Board& board, Vec3 at, bool row) {
    if (GameObject* tmpl = Templates::Load(Configure::ColumnBreakerAnimation6())) {
        // A row uses the column animation turned by 90 degrees and placed at z -12.
        Vec3 place = row ? Vec3{at.x, at.y, -12} : at;
        if (GameObject* copy = Instantiate(tmpl, place, Vec3{0, 0, row ? 90.0f : 0.0f})) ::Destroy(copy, 1.0f);
    }
    // The sparks do not play by themselves; the board's pool plays them and reuses the copy.
    board.SpawnEffect(Configure::ColRowBreaker1(), at);
}

}  // namespace

void Board::DestroySingleBooster(Item* boosterItem) {
    HideHint();
    if (AudioManager* audio = Audio()) audio->PlaySingleSound(audio->singleBooster);
    DestroyHit(boosterItem);
    FindMatches();
}

Routine Board::DestroyColumnBooster(Item* boosterItem) {
    HideHint();
    if (AudioManager* audio = Audio()) audio->ColumnBoosterAudio();
    // Position and column are read before the wait, because the pressed piece may be gone after
    // it.
    Vec3 at = boosterItem->transform()->position();
    int column = boosterItem->node ? boosterItem->node->j : 0;
    // The column is captured before the wait; a piece that disappears meanwhile reads as null and
    // DestroyHit skips it.
    std::vector<Ref<Item>> hit;
    for (Item* piece : ColumnItems(column)) hit.emplace_back(piece);
    co_await WaitForSeconds{0.05f};
    StripeEffect(*this, at, false);
    for (const Ref<Item>& piece : hit) DestroyHit(piece.get());
    FindMatches();
}

Routine Board::DestroyRowBooster(Item* boosterItem) {
    HideHint();
    if (AudioManager* audio = Audio()) audio->RowBoosterAudio();
    Vec3 at = boosterItem->transform()->position();
    // Rows use the node's i where columns use j; the row is likewise captured before the wait.
    int row = boosterItem->node ? boosterItem->node->i : 0;
    std::vector<Ref<Item>> hit;
    for (Item* piece : RowItems(row)) hit.emplace_back(piece);
    co_await WaitForSeconds{0.05f};
    StripeEffect(*this, at, true);
    for (const Ref<Item>& piece : hit) DestroyHit(piece.get());
    FindMatches();
}

Routine Board::DestroyRainbowBooster(Item* boosterItem) {
    HideHint();
    if (AudioManager* audio = Audio()) audio->RainbowBoosterAudio();
    // The pressed piece's own colour picks the victims, which is why only cookies get this far.
    boosterItem->DestroyItemsSameColor(boosterItem->color);
    co_await WaitForFixedUpdate{};
}

void Board::CancelOvenItemOnBoard() {
    // The mark is removed first, since ovenTouchItem is the way to the marked node.
    if (ovenTouchItem && ovenTouchItem->node) ovenTouchItem->node->RemoveOvenBoosterActive();
    ovenTouchItem = nullptr;
}

Routine Board::DestroyOvenBooster(Item* boosterItem) {
    HideHint();
    // ovenTouchItem carries the state between presses: empty means this press marks the first
    // piece, the same piece again cancels the mark, and another piece starts the swap.
    if (!ovenTouchItem) {
        ovenTouchItem = boosterItem;
        if (boosterItem->node) boosterItem->node->AddOvenBoosterActive();
        if (AudioManager* audio = Audio()) audio->ButtonClickAudio();
        co_return;
    }
    if (ovenTouchItem.get() == boosterItem) {
        CancelOvenItemOnBoard();
        if (AudioManager* audio = Audio()) audio->ButtonClickAudio();
        co_return;
    }
    lockSwap = true;
    NewHelpController* help = NewHelpController::instance.get();
    if (help && help->step == 2 && LevelName == 25) help->Hide();
    // Pieces and nodes are held separately, so the marks can still be removed if a piece is lost
    // during the move.
    Ref<Item> first = ovenTouchItem, second(boosterItem);
    Ref<Node> firstNode = first->node, secondNode = second->node;
    if (secondNode) secondNode->AddOvenBoosterActive();
    if (AudioManager* audio = Audio()) {
        audio->OvenBoosterAudio();
        audio->ButtonClickAudio();
    }
    float time = BoardTuning::swapTime();
    // Both positions are read before the tweens start; afterwards the pieces are moving and their
    // places could not be exchanged exactly.
    Vec3 firstAt = first->transform()->position(), secondAt = second->transform()->position();
    Tween::MoveTo(first->gameObject(), secondAt, time, {});
    Tween::MoveTo(second->gameObject(), firstAt, time, {});
    co_await WaitForSeconds{time};
    if (firstNode) firstNode->RemoveOvenBoosterActive();
    if (secondNode) secondNode->RemoveOvenBoosterActive();
    // All or nothing: if a piece or a node is gone, no link changes. Otherwise piece-to-node,
    // node-to-piece and the transform parents change together, so the grid and the scene agree.
    if (first && second && firstNode && secondNode) {
        first->node = secondNode;
        second->node = firstNode;
        firstNode->item = second;
        secondNode->item = first;
        first->transform()->SetParent(secondNode->transform());
        second->transform()->SetParent(firstNode->transform());
        first->transform()->SetPosition(secondAt);
        second->transform()->SetPosition(firstAt);
    }
    co_await WaitForEndOfFrame{};
    // Emptied before the booster completes, so the next oven use starts with a first press again.
    ovenTouchItem = nullptr;
    if (Booster::instance) Booster::instance->BoosterComplete();
    else booster = BOOSTER_TYPE::NONE;
    co_await WaitForSeconds{0.1f};
    FindMatches();
}
