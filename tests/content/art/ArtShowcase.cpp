/*
 * Builds a fixed scene by placing named sprites in the world, board first and interface art below
 * it. Build generates the art before anything else, because Put looks each sprite up by name. It
 * then walks the grid row by row, and HasFloor decides which cells get a tile, borders, a mask and
 * a piece. CellX and CellY give the shared cell positions, and the sorting layer and order passed
 * to Put settle what covers what.
 */
#include "content/art/ArtShowcase.h"

#include "content/art/GameArt.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"

#include <string>
#include <vector>

namespace {

constexpr int N = 9;
constexpr float kCell = 0.96f;
constexpr float kTop = 5.4f;

// Pass-through cells: the corners and the centre, so the frame shows corners and bevels.
bool HasFloor(int c, int r) {
    // The range test lets Borders ask about neighbours beyond the grid: (-1, 0) simply has no
    // floor.
    if (c < 0 || r < 0 || c >= N || r >= N) return false;
    if ((c == 0 || c == N - 1) && (r == 0 || r == N - 1)) return false;
    return !(c == 4 && r == 4);
}

SpriteRenderer* Put(const std::string& sprite, float x, float y, const char* layer, int order = 0, float scale = 1) {
    auto* go = GameObject::Create(sprite);
    go->transform()->localPosition = Vec3(x, y, 0);
    go->transform()->localScale = Vec3(scale, scale, 1);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Sprites::Get(sprite);
    sr->sortingLayerName = layer;
    sr->sortingOrder = order;
    return sr;
}

// One side's border piece name from the floor of the two cells that decide each end.
std::string End(bool diagonal, bool side, const char* bevel, const char* straight, const char* corner) {
    // The diagonal cell is tested first, so floor there gives a bevel whatever the side cell
    // holds. Floor only at the side continues the edge straight, and no floor at either gives a
    // corner.
    return diagonal ? bevel : side ? straight : corner;
}

void Borders(int c, int r) {
    const float x = ArtShowcase::CellX(c), y = ArtShowcase::CellY(r);
    // Half a cell is 0.48, so 0.55 centres a border piece just outside the cell's edge.
    const float d = 0.55f;
    // A border is drawn only toward a cell without floor. For cell (1,0) the left end finds no
    // floor and the right end finds (2,0), giving top_left_corner_top. Cell (4,5), under the
    // centre hole, has floor on both diagonals and gets top_left_bevel_right_bevel.
    if (!HasFloor(c, r - 1))
        Put("TileLayer/Top/top_" + End(HasFloor(c - 1, r - 1), HasFloor(c - 1, r), "left_bevel_", "top_", "left_corner_") +
                End(HasFloor(c + 1, r - 1), HasFloor(c + 1, r), "right_bevel", "top", "right_corner"),
            x, y + d, "Board", 2);
    if (!HasFloor(c, r + 1))
        Put("TileLayer/Bottom/bottom_" + End(HasFloor(c - 1, r + 1), HasFloor(c - 1, r), "left_bevel_", "bottom_", "left_corner_") +
                End(HasFloor(c + 1, r + 1), HasFloor(c + 1, r), "right_bevel", "bottom", "right_corner"),
            x, y - d, "Board", 2);
    // On the vertical sides the two ends are top and bottom, so the side cells are the ones above
    // and below in the same column.
    if (!HasFloor(c - 1, r))
        Put("TileLayer/Left/left_" + End(HasFloor(c - 1, r - 1), HasFloor(c, r - 1), "top_bevel_", "left_", "top_corner_") +
                End(HasFloor(c - 1, r + 1), HasFloor(c, r + 1), "bottom_bevel", "left", "bottom_corner"),
            x - d, y, "Board", 2);
    if (!HasFloor(c + 1, r))
        Put("TileLayer/Right/right_" + End(HasFloor(c + 1, r - 1), HasFloor(c, r - 1), "top_bevel_", "right_", "top_corner_") +
                End(HasFloor(c + 1, r + 1), HasFloor(c, r + 1), "bottom_bevel", "right", "bottom_corner"),
            x + d, y, "Board", 2);
}

// The order matters: Build deals these names out from the top left, and the art test samples cells
// (1,0) and (2,0) expecting the first colour's plain cookie and its column breaker.
std::vector<std::string> PieceNames() {
    std::vector<std::string> out;
    for (const auto& c : GameArt::ColourNames()) {
        out.push_back("Cookies/" + c);
        out.push_back("Cookies/" + c + "_column_breaker");
        out.push_back("Cookies/" + c + "_row_breaker");
        out.push_back("Cookies/" + c + "_bomb_breaker");
        out.push_back("Cookies/" + c + "_x_breaker");
    }
    out.push_back("Cookies/rainbow");
    out.push_back("Items/marshmallow");
    for (int i = 1; i <= 6; ++i) out.push_back("Items/chocolate_" + std::to_string(i));
    for (int i = 1; i <= 6; ++i) out.push_back("Items/rock_candy_" + std::to_string(i));
    for (int i = 1; i <= 6; ++i) out.push_back("Items/gingerbread_" + std::to_string(i));
    for (int i = 1; i <= 20; ++i) out.push_back("Items/collectible_" + std::to_string(i));
    return out;
}

}  // namespace

namespace ArtShowcase {

// Centres the columns on x = 0: column 0 is at -3.84, column 4 at 0 and column 8 at 3.84.
float CellX(int column) { return (column - (N - 1) / 2.0f) * kCell; }
float CellY(int row) { return kTop - row * kCell; }

Camera* Build() {
    GameArt::Generate();
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->transform()->localPosition = Vec3(0, 0, -10);
    cam->orthographicSize = 8;
    cam->mainCamera = true;

    auto* bg = Put("Backgrounds/play_0", 0, 0, "Background", 0, 1.25f);
    // Stretches a background of 7.2 by 12.8 units over the 9 by 16 units that the camera shows at
    // 720 x 1280; both factors come to 1.25.
    bg->transform()->localScale = Vec3(9.0f / 7.2f, 16.0f / 12.8f, 1);

    const auto pieces = PieceNames();
    // Counts floor cells only, since holes are skipped before it advances. With six colours there
    // are 70 names for 76 cells, so the last six cells start the list again.
    std::size_t next = 0;
    for (int r = 0; r < N; ++r) {
        for (int c = 0; c < N; ++c) {
            if (!HasFloor(c, r)) continue;
            const float x = CellX(c), y = CellY(r);
            Put((c + r) % 2 ? "TileLayer/DarkTile" : "TileLayer/LightTile", x, y, "Board", 0);
            Borders(c, r);
            // Columns 1 to 3 double as the waffle number. Order 1 puts the waffle over the tile
            // (0) and under the borders (2).
            if (r == 6 && c >= 1 && c <= 3) Put("Items/waffle_" + std::to_string(c), x, y, "Board", 1);
            auto* maskGo = GameObject::Create("Mask");
            maskGo->transform()->localPosition = Vec3(x, y, 0);
            maskGo->AddComponent<SpriteMask>()->sprite = Sprites::Get("TileLayer/Mask");
            // The top row's second piece is falling in: half of it is still above the grid.
            float drop = (r == 0 && c == 2) ? kCell * 0.5f : 0;
            auto* piece = Put(pieces[next++ % pieces.size()], x, y + drop, "Default");
            // The piece shows only where some mask lies. The falling one spans y 5.40 to 6.36 and
            // the top row's masks end at 5.88, so its upper half is cut off.
            piece->maskInteraction = MaskInteraction::VisibleInsideMask;
            if (r == 7 && (c == 3 || c == 5)) Put("Items/cage_1", x, y, "Item");
        }
    }
    Put("Items/collectible_box", CellX(4), CellY(N - 1) - 0.9f, "Item");

    // Interface art below the board.
    const char* row1[] = {"UI/star", "UI/star_empty", "UI/coin", "Boosters/single", "Boosters/row", "Boosters/column",
                          "Boosters/rainbow", "Boosters/oven", "Boosters/five_moves"};
    for (int i = 0; i < 9; ++i) Put(row1[i], CellX(i), -4.0f, "UI", 0, 0.9f);
    const char* buttons[] = {"green", "blue", "red", "orange", "purple", "yellow"};
    for (int i = 0; i < 6; ++i) {
        auto* b = Put(std::string("UI/button_") + buttons[i], -3.75f + i * 1.5f, -5.1f, "UI");
        // Sliced drawing lets the size below stretch the middle of the sprite while its corners
        // keep their shape.
        b->drawMode = SpriteDrawMode::Sliced;
        b->size = Vec2(1.4f, 0.8f);
    }
    auto* panel = Put("UI/panel", -2.2f, -6.8f, "UI");
    panel->drawMode = SpriteDrawMode::Sliced;
    panel->size = Vec2(4.2f, 2.0f);
    // The panel's top edge is at -5.8, so the ribbon overlaps it and needs order 1 to lie in
    // front.
    auto* ribbon = Put("UI/ribbon", -2.2f, -5.95f, "UI", 1);
    ribbon->drawMode = SpriteDrawMode::Sliced;
    ribbon->size = Vec2(3.2f, 0.7f);
    const char* icons[] = {"close", "settings", "sound_on", "music_on", "pause", "home", "lock", "heart", "hint",
                           "replay", "gift", "trophy"};
    for (int i = 0; i < 12; ++i) {
        // Lays the twelve icons out in two rows of six: icon 7 is in column 1 of the second row,
        // at x 1.22 and y -7.15.
        float x = 0.6f + (i % 6) * 0.62f, y = -6.4f - (i / 6) * 0.75f;
        auto* b = Put("UI/button_blue", x, y, "UI", 0);
        b->drawMode = SpriteDrawMode::Sliced;
        b->size = Vec2(0.6f, 0.6f);
        Put(std::string("Icons/") + icons[i], x, y + 0.03f, "UI", 1, 0.75f);
    }
    for (int i = 0; i < 4; ++i) Put("Map/level_open", -3.5f + i * 0.5f, -7.6f, "UI", 0, 0.45f);
    return cam;
}

}  // namespace ArtShowcase
