// The level's target counters, the icons that fly from the board to their slots, and completion.
#include <algorithm>

#include "board/Board.h"
#include "board/FlightPath.h"
#include "board/BoardTuning.h"
#include "board/Cage.h"
#include "board/Item.h"
#include "board/LevelLoader.h"
#include "board/Node.h"
#include "board/Waffle.h"
#include "data/Configure.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/SpriteRenderer.h"
#include "screens/AudioManager.h"
#include "screens/UITarget.h"

// Hands back a reference so that CollectInto can count a slot down in place. Slots run from 1 to
// 4, and any number outside 1 to 3 lands on the fourth counter.
int& Board::TargetLeft(int slot) {
    switch (slot) {
    case 1: return target1Left;
    case 2: return target2Left;
    case 3: return target3Left;
    default: return target4Left;
    }
}

// A slot the level does not use must hold exactly 0, or the level cannot complete. The counters
// fall when a thing is collected, before its icon lands, so DestroyMatches waits for the flights
// to end before it asks.
bool Board::IsLevelCompleted() const {
    return target1Left == 0 && target2Left == 0 && target3Left == 0 && target4Left == 0;
}

// Counters of 3, 0, 12 and 0 give TargetLeft_3_0_12_0.
std::string Board::GetString_TargetLeft() const {
    return "TargetLeft_" + std::to_string(target1Left) + "_" + std::to_string(target2Left) + "_" +
           std::to_string(target3Left) + "_" + std::to_string(target4Left);
}

// The icon is an object of its own with a borrowed sprite, so the collected piece can be destroyed
// while its icon is still in the air.
GameObject* Board::FlyingIcon(const char* name, const std::string& spritePath, Vec3 at, float scale) {
    GameObject* icon = GameObject::Create(name);
    icon->transform()->SetPosition(at);
    icon->transform()->localScale = Vec3{scale, scale, 1};
    int layer = LayerMask::NameToLayer("ItemsFlyTarget");
    if (layer >= 0) icon->layer = layer;
    auto* r = icon->AddComponent<SpriteRenderer>();
    // Over the top bar's canvas (order 10) so the icon lands on its slot, under the popups.
    r->sortingLayerName = "UI";
    r->sortingOrder = 11;
    // Without a template or its renderer the icon gets no sprite here, but it is still returned
    // and flies like the others.
    if (GameObject* tmpl = Templates::Load(spritePath))
        if (SpriteRenderer* from = tmpl->GetComponent<SpriteRenderer>()) r->sprite = from->sprite;
    return icon;
}

// The first slot of this kind (and colour, where it matters) that still counts takes the thing.
bool Board::CollectInto(TARGET_TYPE kind, int color, bool colorMatters, const char* icon, const std::string& path,
                        Vec3 at, float scale) {
    LevelLoader* loader = LevelLoader::instance.get();
    if (!loader) return false;
    for (int slot = 1; slot <= 4; ++slot) {
        if (loader->TargetType(slot) != kind) continue;
        if (colorMatters && loader->TargetColor(slot) != color) continue;
        int& left = TargetLeft(slot);
        // A filled slot is passed over, so two slots with the same wish fill in order. If slots 1
        // and 3 both want colour 2 with 1 and 5 left, the first cookie brings slot 1 to 0 and the
        // second brings slot 3 to 4.
        if (left <= 0) continue;
        // Counting down before the flight starts lets the next piece of the same pass see the new
        // number; otherwise several pieces could claim the last place.
        --left;
        StartCoroutine(CollectItemAnim(Ref<GameObject>(FlyingIcon(icon, path, at, scale)), slot));
        return true;
    }
    return false;
}

// Must run while the piece still has its position, type and colour. The first matching branch
// decides, so a piece counts for one kind at most. Collectibles have no branch here, as
// CollectCollectible handles them.
void Board::CollectItem(Item* item) {
    if (!item) return;
    Vec3 at = item->transform()->position();
    ITEM_TYPE t = item->type;
    if (item->IsCookie()) {
        std::string path;
        switch (item->color) {
        case 1: path = Configure::Cookie1(); break;
        case 2: path = Configure::Cookie2(); break;
        case 3: path = Configure::Cookie3(); break;
        case 4: path = Configure::Cookie4(); break;
        case 5: path = Configure::Cookie5(); break;
        case 6: path = Configure::Cookie6(); break;
        default: break;
        }
        CollectInto(TARGET_TYPE::COOKIE, item->color, true, "Flying Cookie", path, at, 1);
    } else if (item->IsGingerbread()) {
        CollectInto(TARGET_TYPE::GINGERBREAD, 0, false, "Flying Gingerbread", Configure::GingerbreadGeneric(), at, 1);
    } else if (item->IsMarshmallow()) {
        CollectInto(TARGET_TYPE::MARSHMALLOW, 0, false, "Flying Marshmallow", Configure::Marshmallow(), at, 1);
    } else if (item->IsChocolate()) {
        CollectInto(TARGET_TYPE::CHOCOLATE, 0, false, "Flying Chocolate", Configure::Chocolate1(), at, 1);
    } else if (Item::IsColumnBreaker(t) || Item::IsRowBreaker(t)) {
        CollectInto(TARGET_TYPE::COLUMN_ROW_BREAKER, 0, false, "Flying Column Row Breaker", Configure::ColumnRowBreaker(), at, 1);
    } else if (Item::IsBombBreaker(t)) {
        CollectInto(TARGET_TYPE::BOMB_BREAKER, 0, false, "Flying Bomb Breaker", Configure::GenericBombBreaker(), at, 1);
    } else if (Item::IsXBreaker(t)) {
        CollectInto(TARGET_TYPE::X_BREAKER, 0, false, "Flying X Breaker", Configure::GenericXBreaker(), at, 1);
    } else if (t == ITEM_TYPE::COOKIE_RAINBOW) {
        CollectInto(TARGET_TYPE::RAINBOW, 0, false, "Flying Rainbow", Configure::CookieRainbow(), at, 1);
    } else if (item->IsRockCandy()) {
        CollectInto(TARGET_TYPE::ROCK_CANDY, 0, false, "Flying Rock Candy", Configure::RockCandyGeneric(), at, 1);
    }
}

// Waffles and cages are not items, so they come in by their own methods, with icons at three
// quarters of the size used for pieces.
void Board::CollectWaffle(Waffle* waffle) {
    if (!waffle) return;
    CollectInto(TARGET_TYPE::WAFFLE, 0, false, "Flying Waffle", Configure::Waffle1(), waffle->transform()->position(), 0.75f);
}

void Board::CollectCage(Cage* cage) {
    if (!cage) return;
    CollectInto(TARGET_TYPE::CAGE, 0, false, "Flying Cage", Configure::Cage1(), cage->transform()->position(), 0.75f);
}

// Takes at most one collectible per call. On true, DestroyMatches runs another pass, which lets
// the board fall into the gap and then asks again, until no piece is left to take.
bool Board::CollectCollectible() {
    LevelLoader* loader = LevelLoader::instance.get();
    if (!loader) return false;
    bool any = false;
    for (int slot = 1; slot <= 4; ++slot) any = any || loader->TargetType(slot) == TARGET_TYPE::COLLECTIBLE;
    if (!any) return false;
    const auto& columns = loader->collectibleCollectColumnMarkers;
    const auto& cells = loader->collectibleCollectNodeMarkers;
    for (const Ref<Node>& n : nodes) {
        Item* piece = n ? n->item.get() : nullptr;
        // A piece already on its way out is skipped, or it would count twice.
        if (!piece || !piece->IsCollectible() || piece->destroying) continue;
        // Column markers count only in the last row: with 9 rows, a marked column 4 takes a piece
        // at row 8, column 4. Cell markers hold board order numbers and work in any row.
        bool onSpot = (n->i == loader->row - 1 && std::find(columns.begin(), columns.end(), n->j) != columns.end()) ||
                      std::find(cells.begin(), cells.end(), n->OrderOnBoard()) != cells.end();
        if (!onSpot) continue;
        // When no slot still wants this colour, the piece stays on the board and the search goes
        // on.
        if (!CollectInto(TARGET_TYPE::COLLECTIBLE, piece->color, true, "Flying Collectible",
                         BoardTuning::PiecePath(ItemKind::CollectibleOfNumber(piece->color)), piece->transform()->position(), 1))
            continue;
        piece->Destroy(true);
        return true;
    }
    return false;
}

// Flies one icon to its slot and then refreshes that slot's display. The icon and the slot may
// each be missing; the flight still runs its full time, so the flight count is always brought back
// down.
Routine Board::CollectItemAnim(Ref<GameObject> item, int order) {
    co_await WaitForFixedUpdate{};
    Ref<GameObject> slot;
    switch (order) {
    case 1: slot = target1; break;
    case 2: slot = target2; break;
    case 3: slot = target3; break;
    default: slot = target4; break;
    }
    Vec3 destination = slot ? slot->transform()->position() : Vec3::zero();
    // DestroyMatches holds the end of the turn until this count is back at zero, so no path may
    // leave the coroutine between here and the decrement.
    ++flyingItems;
    Vec3 start = item ? item->transform()->position() : Vec3::zero();
    const FlightPath path = FlightPath::Wobbling(start, destination, 0.4f);
    float startTime = Time::time();
    // Despite its name this is a divisor, so a larger value means a slower flight. The count
    // already includes this icon: alone it gets 1.45 and takes about 0.58 seconds to reach 0.4; as
    // the fifth it gets 2.25 and takes about 0.9, which spreads out the landings.
    float speed = 1.25f + 0.2f * static_cast<float>(flyingItems);
    for (;;) {
        float t = (Time::time() - startTime) / speed;
        if (item) item->transform()->SetPosition(path.At(t));
        co_await WaitForFixedUpdate{};
        // Tests the time of the position just set, so the icon has been placed at the end of its
        // path before the loop stops.
        if (t >= 0.4f) break;
    }
    if (AudioManager::instance) AudioManager::instance->CollectTargetAudio();
    if (UITarget) UITarget->UpdateTargetAmount(order);
    if (item) ::Destroy(item.get());
    --flyingItems;
}
