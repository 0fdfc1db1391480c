// A piece's destruction: it shrinks away, and on the way it breaks the waffle under it, counts for
// the targets, hurts neighbouring obstacles and makes its kind's explosion; at the end it scores
// and leaves its `next` kind in the cell.
#include "board/Board.h"
#include "board/BoardTuning.h"
#include "board/Item.h"
#include "board/LevelLoader.h"
#include "board/Node.h"
#include "data/Configure.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Tween.h"
#include "screens/AudioManager.h"
#include "screens/UITop.h"

namespace {

AudioManager* Audio() { return AudioManager::instance.get(); }

}  // namespace

// In a caged cell the hit goes to the cage: the piece neither shrinks nor enters destroyingItems.
// The flag is set before that branch, so further hits are ignored until ResetDestroying clears it.
void Item::Destroy(bool forced) {
    if ((IsCollectible() && !forced) || destroying) return;
    destroying = true;
    if (node && node->cage) {
        node->CageExplode();
        return;
    }
    // Counted before the tween starts and uncounted in OnCompleteDestroy, so the board can tell
    // that pieces are still shrinking.
    if (board) ++board->destroyingItems;
    Tween::ScaleTo(gameObject(), Vec3::zero(), BoardTuning::destroyTime(),
                   {.onStart = [this] { OnStartDestroy(); }, .onComplete = [this] { OnCompleteDestroy(); }});
}

Routine Item::ResetDestroying() {
    // The piece may be gone when the wait ends, so the coroutine keeps a handle of its own and
    // tests it instead of using this after the suspension.
    Ref<Item> self(this);
    co_await WaitForSeconds{BoardTuning::destroyTime()};
    if (self) self->destroying = false;
}

void Item::OnStartDestroy() {
    if (node) node->WaffleExplode();
    if (!board) return;
    // Targets and neighbours are dealt with before the explosion, which may start a chain of
    // further destructions.
    board->CollectItem(this);
    board->DestroyNeighborItems(this);
    // A combined kind is expressed through effect, since type can name just one family. With
    // NORMAL the kind tests exclude one another, so one explosion runs at most.
    switch (effect) {
    case BREAKER_EFFECT::NORMAL:
        if (IsCookie()) CookieExplosion();
        else if (IsMarshmallow()) MarshmallowExplosion();
        else if (IsGingerbread()) GingerbreadExplosion();
        else if (IsChocolate()) ChocolateExplosion();
        else if (IsRockCandy()) RockCandyExplosion();
        else if (IsCollectible()) CollectibleExplosion();
        else if (type == ITEM_TYPE::COOKIE_RAINBOW) RainbowExplosion();
        else if (IsBombBreaker(type)) BombBreakerExplosion();
        else if (IsXBreaker(type)) XBreakerExplosion();
        else if (IsColumnBreaker(type)) ColumnBreakerExplosion();
        else if (IsRowBreaker(type)) RowBreakerExplosion();
        break;
    case BREAKER_EFFECT::BIG_ROW_BREAKER: BigRowBreakerExplosion(); break;
    case BREAKER_EFFECT::BIG_COLUMN_BREAKER: BigColumnBreakerExplosion(); break;
    case BREAKER_EFFECT::CROSS: CrossBreakerExplosion(); break;
    case BREAKER_EFFECT::CROSS_X_BREAKER:
        // The two areas may share cells; a piece hit by the first is already marked as destroying
        // and ignores the second.
        CrossBreakerExplosion();
        XBreakerExplosion();
        break;
    case BREAKER_EFFECT::BOMB_X_BREAKER:
        BombBreakerExplosion();
        XBreakerExplosion();
        break;
    case BREAKER_EFFECT::NONE: break;
    }
}

void Item::OnCompleteDestroy() {
    Board* b = board.get();
    Node* cell = node.get();
    if (b) {
        int points = b->state == GAME_STATE::PRE_WIN_AUTO_PLAYING ? BoardTuning::finishedScoreItem() : BoardTuning::scoreItem();
        // The item value is multiplied by dropTime: 10 points at dropTime 3 add 30.
        b->score += points * b->dropTime;
        if (b->UITop) {
            b->UITop->UpdateProgressBar(b->score);
            b->UITop->UpdateScoreAmount(b->score);
        }
    }
    // The cell is emptied only if it still holds this piece, so a piece that has taken the place
    // is not lost. It happens before GenerateItem, which therefore does not find this piece there.
    if (cell && cell->item.get() == this) cell->item = nullptr;
    if (cell && next == ITEM_TYPE::NONE) {
        // Chocolate loses one layer per destruction: value 38, four layers, leaves 37, three
        // layers. The last layer leaves nothing.
        if (IsChocolate() && type != ITEM_TYPE::CHOCOLATE_1_LAYER) cell->GenerateItem(ItemKind::FromValue(static_cast<int>(type) - 1));
    } else if (cell) {
        if (nextSound && Audio()) {
            if (IsBombBreaker(next) || IsXBreaker(next)) Audio()->BombBreakerAudio();
            else if (IsColumnBreaker(next) || IsRowBreaker(next)) Audio()->ColRowBreakerAudio();
            else if (next == ITEM_TYPE::COOKIE_RAINBOW) Audio()->RainbowAudio();
        }
        cell->GenerateItem(next);
    }
    if (b) {
        --b->destroyingItems;
        // A piece destroyed while falling gives back its place in both counters. Clearing the flag
        // afterwards makes a late OnCompleteDrop return without counting again.
        if (dropping) --b->droppingItems;
    }
    dropping = false;
    ::Destroy(gameObject());
}

// ---- explosions -----------------------------------------------------------------------------

void Item::PooledEffect(const std::string& path, bool frontZ) {
    if (path.empty() || !board) return;
    Vec3 at = transform()->position();
    // The z of -12 is the same one PlayAnimation uses for its copies in front of the board.
    if (frontZ) at.z = -12;
    board->SpawnEffect(path, at);
}

// Stripe and blast animations: a copy in front of the board, gone after a second.
void Item::PlayAnimation(const std::string& path, float zRotation) {
    if (path.empty()) return;
    GameObject* tmpl = Templates::Load(path);
    if (!tmpl) return;
    Vec3 at = transform()->position();
    at.z = -12;
    GameObject* copy = Instantiate(tmpl, at, Vec3{0, 0, zRotation});
    if (copy) ::Destroy(copy, 1.0f);
}

void Item::CookieExplosion() {
    if (Audio()) Audio()->CookieBurstAudio();
    PooledEffect(BoardTuning::CookieExplosion(color));
}

void Item::GingerbreadExplosion() {
    if (Audio()) Audio()->GingerbreadExplodeAudio();
    PooledEffect(BoardTuning::CookieExplosion(color));
}

void Item::MarshmallowExplosion() {
    if (Audio()) Audio()->MarshmallowExplodeAudio();
    PooledEffect(Configure::MarshmallowExplosion());
}

void Item::ChocolateExplosion() {
    if (Audio()) Audio()->ChocolateExplodeAudio();
    PooledEffect(Configure::ChocolateExplosion());
}

void Item::RockCandyExplosion() {
    if (Audio()) Audio()->RockCandyExplodeAudio();
    PooledEffect(BoardTuning::CookieExplosion(color));
}

void Item::CollectibleExplosion() {
    if (Audio()) Audio()->CollectibleExplodeAudio();
}

void Item::RainbowExplosion() {
    if (Audio()) Audio()->RainbowExplodeAudio();
    PooledEffect(Configure::RainbowExplosion());
}

void Item::BombBreakerExplosion() {
    if (Audio()) Audio()->BombExplodeAudio();
    // The blast picture needs a bomb's colour, but this also runs for BOMB_X_BREAKER, where type
    // may be another kind. The area is cleared in both cases.
    if (IsBombBreaker(type)) PooledEffect(BoardTuning::BreakerExplosion(ItemKind::ColorOf(type)), true);
    BombBreakerDestroy();
}

void Item::XBreakerExplosion() {
    if (Audio()) Audio()->ColRowBreakerExplodeAudio();
    int k = ItemKind::ColorOf(type);
    PooledEffect(BoardTuning::ColRowBreaker(k));
    // The first template decides for both: the two diagonals, turned by -45 and 45 degrees, are
    // played together or not at all.
    GameObject* first = Templates::Load(Configure::XBreakerAnimation1());
    if (first) {
        PlayAnimation(Configure::XBreakerAnimation1(), -45);
        PlayAnimation(Configure::XBreakerAnimation2(), 45);
    }
    XBreakerDestroy();
}

void Item::ColumnBreakerExplosion() {
    if (Audio()) Audio()->ColRowBreakerExplodeAudio();
    if (IsColumnBreaker(type)) {
        int k = ItemKind::ColorOf(type);
        PooledEffect(BoardTuning::ColRowBreaker(k));
        PlayAnimation(BoardTuning::ColumnBreakerAnimation(k), 0);
    }
    // The argument -1 makes ColumnDestroy use the column of this piece's cell.
    ColumnDestroy(-1);
}

void Item::RowBreakerExplosion() {
    if (Audio()) Audio()->ColRowBreakerExplodeAudio();
    if (IsRowBreaker(type)) {
        int k = ItemKind::ColorOf(type);
        PooledEffect(BoardTuning::ColRowBreaker(k));
        // There is no separate row animation; the column stripe is turned by 90 degrees.
        PlayAnimation(BoardTuning::ColumnBreakerAnimation(k), 90);
    }
    RowDestroy(-1);
}

void Item::BigColumnBreakerExplosion() {
    if (Audio()) Audio()->ColRowBreakerExplodeAudio();
    // Only a column breaker shows the wide stripe, but the columns are cleared whatever the type.
    // For j = 4 these are 3, 4 and 5.
    if (IsColumnBreaker(type)) {
        int k = ItemKind::ColorOf(type);
        PooledEffect(BoardTuning::ColRowBreaker(k));
        PlayAnimation(BoardTuning::BigColumnBreakerAnimation(k), 0);
    }
    if (!node) return;
    int j = node->j;
    ColumnDestroy(j - 1);
    ColumnDestroy(j);
    ColumnDestroy(j + 1);
}

void Item::BigRowBreakerExplosion() {
    if (Audio()) Audio()->ColRowBreakerExplodeAudio();
    if (IsRowBreaker(type)) {
        int k = ItemKind::ColorOf(type);
        PooledEffect(BoardTuning::ColRowBreaker(k));
        PlayAnimation(BoardTuning::BigColumnBreakerAnimation(k), 90);
    }
    if (!node) return;
    int i = node->i;
    RowDestroy(i - 1);
    RowDestroy(i);
    RowDestroy(i + 1);
}

void Item::CrossBreakerExplosion() {
    if (Audio()) Audio()->ColRowBreakerExplodeAudio();
    // The colour is read from type, not from the color field, so both stripes match the kind of
    // breaker that explodes.
    int k = ItemKind::ColorOf(type);
    PooledEffect(BoardTuning::ColRowBreaker(k));
    PlayAnimation(BoardTuning::ColumnBreakerAnimation(k), 0);
    PlayAnimation(BoardTuning::ColumnBreakerAnimation(k), 90);
    ColumnDestroy(-1);
    RowDestroy(-1);
}

void Item::BombXBreakerExplosion() {
    BombBreakerExplosion();
    XBreakerExplosion();
}

void Item::CrossXBreakerExplosion() {
    CrossBreakerExplosion();
    XBreakerExplosion();
}

// ---- areas ----------------------------------------------------------------------------------

void Item::AreaDestroy(const std::vector<Item*>& items) {
    // Each destruction may chain into further explosions that destroy pieces of this list, so
    // every entry is held by handle and checked again when its turn comes.
    std::vector<Ref<Item>> held(items.begin(), items.end());
    for (const Ref<Item>& r : held) {
        Item* piece = r.get();
        if (!piece) continue;
        // A rainbow caught in an explosion first clears one random colour of the level. The
        // destroying test keeps it from firing again when the chain comes back to it.
        if (piece->type == ITEM_TYPE::COOKIE_RAINBOW && !piece->destroying) {
            LevelLoader* loader = LevelLoader::instance.get();
            if (loader) piece->DestroyItemsSameColor(loader->RandomColor());
        }
        // The handle is tested a second time because the colour clearing above may have removed
        // the piece. Passing false spares collectibles.
        if (r) r->Destroy(false);
    }
}

void Item::BombBreakerDestroy() {
    if (board && node) AreaDestroy(board->ItemAround(node.get()));
}

void Item::XBreakerDestroy() {
    if (board && node) AreaDestroy(board->XCrossItems(node.get()));
}

void Item::ColumnDestroy(int col) {
    if (!board) return;
    // Resolves -1 to the column of the piece's cell; the wide breakers pass their columns
    // explicitly.
    if (col == -1) col = node ? node->j : -1;
    AreaDestroy(board->ColumnItems(col));
}

void Item::RowDestroy(int row) {
    if (!board) return;
    if (row == -1) row = node ? node->i : -1;
    AreaDestroy(board->RowItems(row));
}
