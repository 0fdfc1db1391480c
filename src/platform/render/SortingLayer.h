// The sorting layers, back to front. The board's floor (tiles, borders, waffles) sits on "Board",
// pieces on "Default" (order 1 while they swap), cages and boxes on "Item", growing pieces and
// effects on "Effect", world-space UI on "UI".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace SortingLayer {

const std::vector<std::string>& Names();
// Position in the back-to-front order; an unknown name logs once and sorts as "Default".
int Index(std::string_view name);
bool Exists(std::string_view name);

}  // namespace SortingLayer

// Object layers (GameObject::layer, 0..31) by name, for camera culling masks.
namespace LayerMask {

// -1 for an unknown name.
int NameToLayer(std::string_view name);
std::string LayerToName(int layer);
// Bit mask of the named layers; unknown names are skipped.
unsigned GetMask(std::initializer_list<std::string_view> names);

}  // namespace LayerMask
