/*
 * Turns layer names into numbers through two separate fixed tables. Sorting layers give a draw
 * position and fall back to "Default", while object layers give a bit number for masks and answer
 * -1 when unknown.
 */
#include "platform/render/SortingLayer.h"

#include "platform/sys/Log.h"

#include <algorithm>
#include <array>
#include <set>

namespace {

// The position in this list is the sort value, so inserting or moving a name changes what draws
// over what.
const std::vector<std::string> kSortingLayers = {"Background", "Board", "Default", "Item", "Effect", "UI"};

// The engine's built-in layers keep their usual numbers (UI = 5); the board's flying icons get their own.
const std::array<const char*, 32> kObjectLayers = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "",
    "ItemsFlyTarget", "ItemsFlyTargetI", "Board", "Effect", "", "", "", "",
    "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""};

}  // namespace

namespace SortingLayer {

const std::vector<std::string>& Names() { return kSortingLayers; }

int Index(std::string_view name) {
    for (std::size_t i = 0; i < kSortingLayers.size(); ++i)
        if (kSortingLayers[i] == name) return static_cast<int>(i);
    // Remembers each unknown name, so a lookup made every frame does not flood the log.
    static std::set<std::string, std::less<>> reported;
    if (reported.insert(std::string(name)).second) Log::Warning("Unknown sorting layer: " + std::string(name));
    // This ends after one more call because "Default" is in the list; removing it there would make
    // the call recurse forever.
    return Index("Default");
}

bool Exists(std::string_view name) {
    return std::find(kSortingLayers.begin(), kSortingLayers.end(), name) != kSortingLayers.end();
}

}  // namespace SortingLayer

namespace LayerMask {

int NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this check an empty name would match slot 3.
    if (name.empty()) return -1;
    for (std::size_t i = 0; i < kObjectLayers.size(); ++i)
        if (name == kObjectLayers[i]) return static_cast<int>(i);
    return -1;
}

std::string LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return kObjectLayers[layer];
}

unsigned GetMask(std::initializer_list<std::string_view> names) {
    unsigned m = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        // {"UI", "Board"} gives bits 5 and 10: 32 + 1024 = 1056.
        if (l >= 0) m |= 1u << l;
    }
    return m;
}

}  // namespace LayerMask
