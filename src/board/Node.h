// One cell of the grid: its floor, waffle layers, piece, cage and mask, and the neighbour, line and
// gravity queries the board asks of it.
#pragma once

#include <map>
#include <vector>

#include "board/BoardEnums.h"
#include "board/ItemType.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class Board;
class Tile;
class Waffle;
class Item;
class Cage;

class Node : public Component {
public:
    Ref<Board> board;
    Ref<Tile> tile;
    Ref<Waffle> waffle;
    Ref<Item> item;
    Ref<Cage> cage;
    Ref<GameObject> ovenActive;
    int i = 0, j = 0;
    Ref<GameObject> objMask;

    Node* LeftNeighbor() const;
    Node* RightNeighbor() const;
    Node* TopNeighbor() const;
    Node* BottomNeighbor() const;
    Node* TopLeftNeighbor() const;
    Node* TopRightNeighbor() const;
    Node* BottomLeftNeighbor() const;
    Node* BottomRightNeighbor() const;
    int OrderOnBoard() const;

    bool CanStoreItem() const;
    bool CanGoThrough() const;
    bool CanGenerateNewItem() const;
    void GenerateItem(ITEM_TYPE type);
    void InstantiateItem(ITEM_TYPE type);
    void WaffleExplode();
    void CageExplode();
    void AddOvenBoosterActive();
    void RemoveOvenBoosterActive();

    // Lines through this cell.
    std::vector<Item*> FindMatches(FIND_DIRECTION direction, int matches);
    // Insertion order matters (the start piece, then outwards), so the run keeps it beside the map.
    struct Run {
        std::map<int, Item*> byOrder;
        std::vector<Item*> inOrder;
        size_t size() const { return inOrder.size(); }
        void clear() {
            byOrder.clear();
            inOrder.clear();
        }
    };
    Run& FindMoreMatches(int color, Run& map, FIND_DIRECTION direction);

    // Gravity.
    Node* GetSourceNode();
    std::vector<Vec3> GetMovePath();

    Vec3 CellPosition() const;
};
