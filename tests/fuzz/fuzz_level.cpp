// The level reader: any bytes as a level file's text, through the loader the map uses.
// A file either loads whole (layers of width x height, markers on the board, cookies to draw)
// or fails and leaves the previous level exactly as it was.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "board/ItemKind.h"
#include "board/LevelLoader.h"
#include "platform/core/Random.h"

namespace {

LevelLoader* loader = nullptr;

// A small level that loads; each input is read over it.
const char* kPrevious = R"({"width":2,"height":2,
  "tilesets":[{"tiles":{"0":{"image":"light_tile.png"},"1":{"image":"blue.png"},"2":{"image":"green.png"}}}],
  "layers":[{"name":"tile_layer","data":[1,1,1,1]},{"name":"waffle_layer","data":[0,0,0,0]},
            {"name":"item_layer","data":[2,3,3,2]},{"name":"cage_layer","data":[0,0,0,0]}],
  "properties":{"cookies":"1,1,1","cookies_weight":"5,5,5","moves":"7","target_1":"2,3,1","target_2":"0",
                "target_3":"0","target_4":"0","score_1_star":"10","score_2_star":"20","score_3_star":"30",
                "cake":"1","target_text":"previous"}})";

bool SameAsPrevious(const LevelLoader& l) {
    return l.column == 2 && l.row == 2 && l.moves == 7 && l.targetText == "previous" && l.itemLayerData.size() == 4 &&
           l.itemLayerData[0] == ITEM_TYPE::COOKIE_1 && l.cookieWeight.size() == 3 && l.score3Star == 30;
}

bool AllBelow(const std::vector<int>& values, int limit) {
    for (int v : values)
        if (v < 0 || v >= limit) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    fuzz::StartEngine();
    loader = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Check(loader->LoadLevelText(kPrevious, "previous"), "the previous level loads");
    if (!loader->LoadLevelText(std::string(fuzz::Text(data, size)), "fuzz input")) {
        fuzz::Check(!loader->lastError().empty(), "a failed load says why");
        fuzz::Check(SameAsPrevious(*loader), "a failed load keeps the previous level");
        return 0;
    }
    const LevelLoader& l = *loader;
    const std::size_t cells = static_cast<std::size_t>(l.column) * l.row;
    fuzz::Check(l.column > 0 && l.row > 0, "a loaded board has cells");
    fuzz::Check(l.tileLayerData.size() == cells && l.waffleLayerData.size() == cells &&
                    l.itemLayerData.size() == cells && l.cageLayerData.size() == cells,
                "every layer holds width x height cells");
    fuzz::Check(AllBelow(l.gingerbreadMarkers, l.column) && AllBelow(l.collectibleCollectColumnMarkers, l.column) &&
                    AllBelow(l.collectibleGenerateMarkers, l.column) &&
                    AllBelow(l.collectibleCollectNodeMarkers, static_cast<int>(cells)),
                "markers lie on the board");
    fuzz::Check(0 < l.score1Star && l.score1Star <= l.score2Star && l.score2Star <= l.score3Star, "star scores rise");
    // The draws the board makes from what was read.
    Random::InitState(static_cast<std::uint32_t>(size));
    for (int i = 0; i < 8; ++i) {
        fuzz::Check(ItemKind::ColorOf(loader->RandomCookie()) != 0, "a loaded level always has a cookie to draw");
        loader->RandomGingerbread();
    }
    CheckLevelContent(l);
    return 0;
}
