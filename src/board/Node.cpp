/*
 * Creates the piece on one grid cell, breaks its waffle and cage, and answers questions about its
 * position and floor. GenerateItem settles random kinds through the shared LevelLoader and passes
 * a concrete kind to InstantiateItem, which builds the object and stores it in item. The explode
 * methods report to the board before they change or destroy anything. Neighbour lookups go through
 * the board as well, so they depend on board, i and j being set.
 */
#include "board/Node.h"

#include "board/Board.h"
#include "board/BoardTuning.h"
#include "board/Cage.h"
#include "board/Item.h"
#include "board/LevelLoader.h"
#include "board/Tile.h"
#include "board/Waffle.h"
#include "data/Configure.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/render/SpriteRenderer.h"
#include "screens/AudioManager.h"
#include "screens/NewHelpController.h"

// Rows grow downwards with i and columns to the right with j, so top is i - 1 and left is j - 1.
// Callers must be ready for null, which is the answer without a board.
Node* Node::LeftNeighbor() const { return board ? board->GetNode(i, j - 1) : nullptr; }
Node* Node::RightNeighbor() const { return board ? board->GetNode(i, j + 1) : nullptr; }
Node* Node::TopNeighbor() const { return board ? board->GetNode(i - 1, j) : nullptr; }
Node* Node::BottomNeighbor() const { return board ? board->GetNode(i + 1, j) : nullptr; }
Node* Node::TopLeftNeighbor() const { return board ? board->GetNode(i - 1, j - 1) : nullptr; }
Node* Node::TopRightNeighbor() const { return board ? board->GetNode(i - 1, j + 1) : nullptr; }
Node* Node::BottomLeftNeighbor() const { return board ? board->GetNode(i + 1, j - 1) : nullptr; }
Node* Node::BottomRightNeighbor() const { return board ? board->GetNode(i + 1, j + 1) : nullptr; }

// Numbers cells row by row: with 9 columns, row 2 and column 3 give 2 * 9 + 3 = 21. Without a
// loader the row drops out and cells of different rows share a number.
int Node::OrderOnBoard() const {
    LevelLoader* loader = LevelLoader::instance.get();
    return i * (loader ? loader->column : 0) + j;
}

Vec3 Node::CellPosition() const { return board ? board->NodeLocalPosition(i, j) : Vec3::zero(); }

bool Node::CanStoreItem() const {
    return tile && (tile->type == TILE_TYPE::LIGHT_TILE || tile->type == TILE_TYPE::DARD_TILE);
}

// Wider than CanStoreItem: a pass-through tile lets pieces fall past although it cannot hold one.
bool Node::CanGoThrough() const { return tile && tile->type != TILE_TYPE::NONE; }

// A new piece has to fall in from above, so every cell over this one must be passable and free of
// immovable pieces. For row 3 that means rows 2, 1 and 0; in row 0 the loop does not run and floor
// alone is enough. Movable pieces above do not block.
bool Node::CanGenerateNewItem() const {
    if (!CanStoreItem()) return false;
    for (int row = i - 1; row >= 0; --row) {
        Node* above = board->GetNode(row, j);
        if (!above || !above->CanGoThrough()) return false;
        if (above->item && !above->item->Movable()) return false;
    }
    return true;
}

void Node::GenerateItem(ITEM_TYPE type) {
    LevelLoader* loader = LevelLoader::instance.get();
    int v = static_cast<int>(type);
    // Random kinds are tested before the numeric range, so one whose value falls within 2 to 73 is
    // still drawn instead of built as it stands. Without a loader they create nothing.
    if (type == ITEM_TYPE::COOKIE_RAMDOM) {
        if (loader) InstantiateItem(loader->RandomCookie());
    } else if (type == ITEM_TYPE::GINGERBREAD_RANDOM) {
        // The colour comes from a cookie draw, so it follows the level's cookie weights and not
        // the gingerbread weights.
        if (loader) InstantiateItem(ItemKind::GingerbreadOfColor(ItemKind::ColorOf(loader->RandomCookie())));
    } else if (type == ITEM_TYPE::ROCK_CANDY_RANDOM) {
        if (loader) InstantiateItem(ItemKind::RockCandyOfColor(ItemKind::ColorOf(loader->RandomCookie())));
    } else if (v >= 2 && v <= 73) {
        InstantiateItem(type);
    }
}

// Any missing path, template or copy ends the call with item unchanged. On success item is
// overwritten without destroying the piece it held, so the caller deals with an old piece first.
void Node::InstantiateItem(ITEM_TYPE type) {
    std::string path = BoardTuning::PiecePath(type);
    if (path.empty()) return;
    GameObject* tmpl = Templates::Load(path);
    if (!tmpl) return;
    GameObject* copy = Instantiate(tmpl, gameObject(), false);
    if (!copy) return;
    copy->name = "Item";
    copy->transform()->localPosition = CellPosition();
    Item* piece = copy->GetComponent<Item>();
    if (!piece) piece = copy->AddComponent<Item>();
    piece->node = this;
    piece->board = board;
    piece->type = type;
    piece->color = ItemKind::PieceColor(type);
    NewHelpController* help = NewHelpController::instance.get();
    if (help && help->bIsHelp)
        if (SpriteRenderer* r = piece->spriteRenderer()) r->maskInteraction = MaskInteraction::None;
    item = piece;
}

// Takes off one layer per call: WAFFLE_3 becomes WAFFLE_2, then WAFFLE_1, then the object goes.
// Pieces other than cookies, breakers and the rainbow leave the waffle untouched.
void Node::WaffleExplode() {
    if (!waffle || !item) return;
    Item* piece = item.get();
    if (!piece->IsCookie() && !Item::IsBreaker(piece->type) && piece->type != ITEM_TYPE::COOKIE_RAINBOW) return;
    if (AudioManager::instance) AudioManager::instance->WaffleExplodeAudio();
    // The board must see the waffle before its type drops or its object is destroyed.
    if (board) board->CollectWaffle(waffle.get());
    Waffle* w = waffle.get();
    if (w->type == WAFFLE_TYPE::WAFFLE_1) {
        ::Destroy(w->gameObject());
        waffle = nullptr;
        return;
    }
    // The template is loaded just to borrow its sprite. If it is missing the picture stays, but
    // the type below still drops.
    std::string path = w->type == WAFFLE_TYPE::WAFFLE_2 ? Configure::Waffle1() : Configure::Waffle2();
    GameObject* tmpl = Templates::Load(path);
    SpriteRenderer* from = tmpl ? tmpl->GetComponent<SpriteRenderer>() : nullptr;
    SpriteRenderer* to = w->GetComponent<SpriteRenderer>();
    if (from && to) to->sprite = from->sprite;
    w->type = w->type == WAFFLE_TYPE::WAFFLE_2 ? WAFFLE_TYPE::WAFFLE_1 : WAFFLE_TYPE::WAFFLE_2;
}

void Node::CageExplode() {
    if (!cage) return;
    std::string effectPath;
    if (item) effectPath = BoardTuning::CookieExplosion(ItemKind::ColorOf(Item::GetCookie(item->type)));
    if (board) board->CollectCage(cage.get());
    if (item && !effectPath.empty() && board) board->SpawnEffect(effectPath, item->transform()->position());
    if (AudioManager::instance) AudioManager::instance->CageExplodeAudio();
    ::Destroy(cage->gameObject());
    cage = nullptr;
    // The piece outlives its cage: it stays in item and has its destroying state reset.
    if (item) StartCoroutine(item->ResetDestroying());
}

void Node::AddOvenBoosterActive() {
    GameObject* tmpl = Templates::Load(Configure::BoosterActive());
    if (!tmpl) return;
    GameObject* copy = Instantiate(tmpl, nullptr, false);
    if (!copy) return;
    copy->transform()->SetPosition(CellPosition());
    // The copy has no parent, so this reference is what RemoveOvenBoosterActive needs to find and
    // destroy it.
    ovenActive = copy;
}

void Node::RemoveOvenBoosterActive() {
    if (ovenActive) ::Destroy(ovenActive.get());
    ovenActive = nullptr;
}
