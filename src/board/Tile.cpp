/*
 * Outlines the floor by adding a border piece on the sides of a tile that face no floor. The four
 * side methods gather the neighbours and name parts for their direction, and PlaceSide decides
 * whether a piece is needed, builds its template name and places it. Neighbours are read through
 * the node, so the surrounding tiles must be set up before the borders.
 */
#include "board/Tile.h"

#include "board/Node.h"
#include "data/Configure.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"

// Accepts null, so callers can pass neighbours beyond the edge directly. Pass-through tiles count
// as no floor, and borders are drawn against them.
bool Tile::TileNode(const Node* n) {
    return n && n->tile && (n->tile->type == TILE_TYPE::LIGHT_TILE || n->tile->type == TILE_TYPE::DARD_TILE);
}

// Every call adds new pieces and removes none, so run it once per tile.
void Tile::SetBorder() {
    SetBorderTop();
    SetBorderBottom();
    SetBorderLeft();
    SetBorderRight();
}

// Each part of a piece name is the bevel form when the diagonal neighbour has floor (an inner
// corner), else the middle form when the side neighbour has floor (the edge runs on), else the
// corner form (the edge turns).
void Tile::PlaceSide(Node* straight, Node* diag1, Node* orth1, Node* diag2, Node* orth2, const std::string& prefix,
                     const char* const (&first)[3], const char* const (&second)[3], const std::string& folder,
                     Vec3 offset) {
    if (type == TILE_TYPE::NONE || type == TILE_TYPE::PASS_THROUGH) return;
    // Floor on both sides of an edge means it lies inside the board and needs no border.
    if (TileNode(straight)) return;
    auto pick = [](Node* diag, Node* orth, const char* const (&forms)[3]) {
        return TileNode(diag) ? forms[0] : TileNode(orth) ? forms[1] : forms[2];
    };
    // The first part ends in an underscore and the second does not, so they join into one name. A
    // top side with floor just to the left gives "top_" + "top_" + "right_corner"; a lone tile
    // gives "top_left_corner_right_corner".
    std::string name = prefix + pick(diag1, orth1, first) + pick(diag2, orth2, second);
    GameObject* tmpl = Templates::Load(folder + name);
    // A name without a template leaves this side bare.
    if (!tmpl) return;
    GameObject* piece = Instantiate(tmpl, gameObject(), false);
    if (!piece) return;
    piece->name = name;
    piece->transform()->SetPosition(transform()->position() + offset);
}

void Tile::SetBorderTop() {
    Node* n = node.get();
    if (!n) return;
    static const char* const a[3] = {"left_bevel_", "top_", "left_corner_"};
    static const char* const b[3] = {"right_bevel", "top", "right_corner"};
    PlaceSide(n->TopNeighbor(), n->TopLeftNeighbor(), n->LeftNeighbor(), n->TopRightNeighbor(), n->RightNeighbor(),
              "top_", a, b, Configure::TileBorderTop(), Vec3{0, borderPosition, 0});
}

void Tile::SetBorderBottom() {
    Node* n = node.get();
    if (!n) return;
    static const char* const a[3] = {"left_bevel_", "bottom_", "left_corner_"};
    static const char* const b[3] = {"right_bevel", "bottom", "right_corner"};
    PlaceSide(n->BottomNeighbor(), n->BottomLeftNeighbor(), n->LeftNeighbor(), n->BottomRightNeighbor(),
              n->RightNeighbor(), "bottom_", a, b, Configure::TileBorderBottom(), Vec3{0, -borderPosition, 0});
}

// On the vertical sides the two ends are top and bottom, so the cells above and below decide
// whether the edge runs on.
void Tile::SetBorderLeft() {
    Node* n = node.get();
    if (!n) return;
    static const char* const a[3] = {"top_bevel_", "left_", "top_corner_"};
    static const char* const b[3] = {"bottom_bevel", "left", "bottom_corner"};
    PlaceSide(n->LeftNeighbor(), n->TopLeftNeighbor(), n->TopNeighbor(), n->BottomLeftNeighbor(), n->BottomNeighbor(),
              "left_", a, b, Configure::TileBorderLeft(), Vec3{-borderPosition, 0, 0});
}

// With floor at the top right and below, but not at the bottom right, the name is
// "right_top_bevel_right".
void Tile::SetBorderRight() {
    Node* n = node.get();
    if (!n) return;
    static const char* const a[3] = {"top_bevel_", "right_", "top_corner_"};
    static const char* const b[3] = {"bottom_bevel", "right", "bottom_corner"};
    PlaceSide(n->RightNeighbor(), n->TopRightNeighbor(), n->TopNeighbor(), n->BottomRightNeighbor(),
              n->BottomNeighbor(), "right_", a, b, Configure::TileBorderRight(), Vec3{borderPosition, 0, 0});
}
