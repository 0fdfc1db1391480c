// The floor of a cell and the border pieces that outline the board's edge around it.
#pragma once

#include <string>

#include "board/BoardEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class Node;

class Tile : public Component {
public:
    TILE_TYPE type = TILE_TYPE::NONE;
    Ref<Node> node;

    void SetBorder();
    void SetBorderTop();
    void SetBorderBottom();
    void SetBorderLeft();
    void SetBorderRight();
    // The cell exists and has floor that holds a piece.
    static bool TileNode(const Node* n);

private:
    float borderPosition = 0.55f;

    // A side with a floor neighbour, or a tile without floor, gets no piece.
    void PlaceSide(Node* straight, Node* diag1, Node* orth1, Node* diag2, Node* orth2, const std::string& prefix,
                   const char* const (&first)[3], const char* const (&second)[3], const std::string& folder,
                   Vec3 offset);
};
