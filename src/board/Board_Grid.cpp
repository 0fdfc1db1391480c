// Building the grid from the loader's layers, and the opening's removal of accidental lines.
#include <algorithm>

#include "board/Board.h"
#include "board/BoardTuning.h"
#include "board/Cage.h"
#include "board/Item.h"
#include "board/LevelLoader.h"
#include "board/Node.h"
#include "board/Tile.h"
#include "board/Waffle.h"
#include "data/Configure.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"

namespace {

// A copy of a template as a child of `parent` at a local position; nullptr when the template is
// missing, so the layer simply leaves that object out.
GameObject* Place(const std::string& path, GameObject* parent, const char* name, Vec3 localPosition) {
    GameObject* tmpl = Templates::Load(path);
    if (!tmpl) return nullptr;
    GameObject* copy = Instantiate(tmpl, parent, false);
    if (!copy) return nullptr;
    copy->name = name;
    copy->transform()->localPosition = localPosition;
    return copy;
}

bool HasCollectibleTarget(const LevelLoader& l) {
    return l.target1Type == TARGET_TYPE::COLLECTIBLE || l.target2Type == TARGET_TYPE::COLLECTIBLE ||
           l.target3Type == TARGET_TYPE::COLLECTIBLE || l.target4Type == TARGET_TYPE::COLLECTIBLE;
}

}  // namespace

// The nodes come first because each later step walks `nodes`, and the tiles come before the
// collection boxes because a box is hung on its cell's tile. The build steps use the loader
// without a null test of their own and rely on the early return here.
void Board::GenerateBoard() {
    if (objBtnVideo5Move) objBtnVideo5Move->SetActive(false);
    if (objTapToSkip) objTapToSkip->SetActive(false);

    LevelLoader* loader = LevelLoader::instance.get();
    if (!loader) return;
    GameObject* nodeTemplate = Templates::Load(Configure::NodePrefab());
    for (int i = 0; i < loader->row; ++i)
        for (int j = 0; j < loader->column; ++j) {
            GameObject* cell = nodeTemplate ? Instantiate(nodeTemplate, gameObject(), false) : nullptr;
            // A missing template gives a bare object and a missing component is added, so the grid
            // still gets row × column nodes, laid down row by row: a 2 × 3 board yields (0,0),
            // (0,1), (0,2), (1,0) and so on.
            if (!cell) cell = GameObject::Create("Node", gameObject());
            cell->name = "Node " + std::to_string(NodeOrder(i, j));
            Node* node = cell->GetComponent<Node>();
            if (!node) node = cell->AddComponent<Node>();
            node->board = this;
            node->i = i;
            node->j = j;
            nodes.emplace_back(node);
        }

    if (objHelpPanel) objHelpPanel->SetActive(true);

    BuildTiles();
    // A second loop, so that no border is set until the tiles of all cells have been built.
    for (const Ref<Node>& n : nodes)
        if (n && n->tile) n->tile->SetBorder();
    BuildWaffles();
    BuildItems();
    BuildCages();
    BuildCollectionBoxes();
}

void Board::BuildTiles() {
    LevelLoader& l = *LevelLoader::instance;
    for (const Ref<Node>& n : nodes) {
        int order = n->OrderOnBoard();
        // A layer shorter than the board is tolerated: with 60 entries, orders from 60 up read as
        // NONE. Unlike an empty waffle cell, a NONE tile still gets an object, from a template of
        // its own.
        TILE_TYPE kind = order < static_cast<int>(l.tileLayerData.size()) ? l.tileLayerData[order] : TILE_TYPE::NONE;
        std::string path = kind == TILE_TYPE::LIGHT_TILE ? Configure::LightTilePrefab()
                           : kind == TILE_TYPE::DARD_TILE ? Configure::DarkTilePrefab()
                                                          : Configure::NoneTilePrefab();
        // The cell's offset goes on the child, since GenerateBoard sets no position on the node
        // object. Waffles, masks and cages are placed by the same call, which keeps them lined up
        // with the tile.
        GameObject* obj = Place(path, n->gameObject(), "Tile", NodeLocalPosition(n->i, n->j));
        if (!obj) continue;
        Tile* tile = obj->GetComponent<Tile>();
        if (!tile) tile = obj->AddComponent<Tile>();
        tile->type = kind;
        tile->node = n.get();
        n->tile = tile;
    }
}

void Board::BuildWaffles() {
    LevelLoader& l = *LevelLoader::instance;
    for (const Ref<Node>& n : nodes) {
        int order = n->OrderOnBoard();
        WAFFLE_TYPE kind = order < static_cast<int>(l.waffleLayerData.size()) ? l.waffleLayerData[order] : WAFFLE_TYPE::NONE;
        std::string path = kind == WAFFLE_TYPE::WAFFLE_1 ? Configure::Waffle1()
                           : kind == WAFFLE_TYPE::WAFFLE_2 ? Configure::Waffle2()
                           : kind == WAFFLE_TYPE::WAFFLE_3 ? Configure::Waffle3()
                                                           : std::string();
        if (path.empty()) continue;
        GameObject* obj = Place(path, n->gameObject(), "Waffle", NodeLocalPosition(n->i, n->j));
        if (!obj) continue;
        Waffle* waffle = obj->GetComponent<Waffle>();
        if (!waffle) waffle = obj->AddComponent<Waffle>();
        waffle->type = kind;
        waffle->node = n.get();
        n->waffle = waffle;
    }
}

void Board::BuildItems() {
    LevelLoader& l = *LevelLoader::instance;
    for (const Ref<Node>& n : nodes) {
        // A cell that cannot hold a piece gets neither item nor mask, whatever the item layer
        // says. For the others, NONE is handed on to GenerateItem too, not skipped.
        if (!n->CanStoreItem()) continue;
        int order = n->OrderOnBoard();
        ITEM_TYPE kind = order < static_cast<int>(l.itemLayerData.size()) ? l.itemLayerData[order] : ITEM_TYPE::NONE;
        n->GenerateItem(kind);
        if (GameObject* mask = Place(Configure::Mask(), n->gameObject(), "Mask", NodeLocalPosition(n->i, n->j)))
            n->objMask = mask;
    }
}

void Board::BuildCages() {
    LevelLoader& l = *LevelLoader::instance;
    for (const Ref<Node>& n : nodes) {
        int order = n->OrderOnBoard();
        // The size test must stay on the left: it prevents the lookup when the layer has no entry
        // for this cell.
        if (order >= static_cast<int>(l.cageLayerData.size()) || l.cageLayerData[order] != CAGE_TYPE::CAGE_1) continue;
        GameObject* obj = Place(Configure::Cage1(), n->gameObject(), "Cage", NodeLocalPosition(n->i, n->j));
        if (!obj) continue;
        Cage* cage = obj->GetComponent<Cage>();
        if (!cage) cage = obj->AddComponent<Cage>();
        cage->type = CAGE_TYPE::CAGE_1;
        cage->node = n.get();
        n->cage = cage;
    }
}

// A column marker means the cell in the last row of that column, which must be able to store an
// item; a node marker names a cell by its order and has no such test. Without a collectible among
// the four targets, markers are ignored.
void Board::BuildCollectionBoxes() {
    LevelLoader& l = *LevelLoader::instance;
    if (!HasCollectibleTarget(l)) return;
    GameObject* box = Templates::Load(Configure::CollectibleBox());
    auto put = [&](Node* n) {
        if (!box || !n || !n->tile) return;
        // The box keeps its template's placement; the template puts it where the cell shows it.
        GameObject* copy = Instantiate(box, n->tile->gameObject(), false);
        if (copy) copy->name = "Box";
    };
    for (int c : l.collectibleCollectColumnMarkers) {
        Node* n = GetNode(l.row - 1, c);
        if (n && n->CanStoreItem()) put(n);
    }
    for (const Ref<Node>& n : nodes) {
        const auto& marks = l.collectibleCollectNodeMarkers;
        if (std::find(marks.begin(), marks.end(), n->OrderOnBoard()) != marks.end()) put(n.get());
    }
}

// Recolours the pieces the level left random until no line of three is left. A level whose fixed
// pieces already form a line would never settle, so the removal gives up after a pass that
// changes nothing or after a bounded number of passes.
void Board::GenerateNoMatches() {
    constexpr int kMaxPasses = 100;
    // NONE searches rows and columns. A lone line of three gives three lists, one from each of its
    // cells, so its random pieces are shifted three times in one pass.
    auto lists = GetMatches(FIND_DIRECTION::NONE, 3);
    for (int pass = 0; !lists.empty() && pass < kMaxPasses; ++pass) {
        bool changed = false;
        for (const auto& list : lists) {
            int k = 0;
            for (Item* piece : list) {
                if (piece->OriginCookieType() != ITEM_TYPE::COOKIE_RAMDOM) continue;
                // `k` counts the random pieces within one list and spreads their colours apart:
                // three pieces of colour 2 are asked for 2, 3 and 4. Fixed pieces are skipped and
                // do not advance it.
                piece->GenerateColor(piece->color + k);
                ++k;
                changed = true;
            }
        }
        if (!changed) break;
        // Recolouring can form new lines with neighbouring pieces, so the search starts afresh.
        lists = GetMatches(FIND_DIRECTION::NONE, 3);
    }
}
