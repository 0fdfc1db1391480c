/*
 * Turns tile names into square pictures and writes each as a PNG. Two names have pictures composed
 * here; the others map to a sprite path, and the sprite found there is copied into a cell-sized
 * texture. A null picture stands for a name without a path or a path without a sprite, and the
 * writer stops at the first one with an error.
 */
#include "TilePictures.h"

#include <cmath>
#include <system_error>

#include "LevelDesign.h"
#include "board/TileNames.h"
#include "content/art/ArtStyle.h"
#include "content/art/GameArt.h"
#include "platform/render/Sprites.h"

namespace {

constexpr int S = kTilePixels;
constexpr float C = S / 2.0f;

// Position in the game's colour list counted from 1, which is the number the gingerbread and rock
// candy sprite paths end in. 0 means the prefix is no colour.
int ColourOf(std::string_view prefix) {
    const auto& colours = GameArt::ColourNames();
    for (size_t k = 0; k < colours.size(); ++k)
        if (prefix == colours[k]) return static_cast<int>(k) + 1;
    return 0;
}

// A random cookie has no picture in the game (its colour is drawn with the board): six small
// candies, one of each colour, say "any colour" in the editor.
std::shared_ptr<Texture> RandomCookie() {
    ArtCanvas c(S, S);
    for (int k = 1; k <= 6; ++k) {
        // Steps of 60 degrees from -90: k = 1 sits at (C, C - 24), k = 2 near (C + 20.8, C - 12).
        // Neighbours on a circle of radius 24 are 24 apart, so bodies of radius 12 just touch.
        float a = (k - 1) * 3.14159265f / 3 - 3.14159265f / 2;
        float cx = C + 24 * std::cos(a), cy = C + 24 * std::sin(a);
        ArtStyle::BodyOptions o;
        o.shadowDrop = 1;
        o.shadowBlur = 2;
        o.sparkle = false;
        ArtStyle::Body(c, Field::Make(S, S, [=](float x, float y) { return Sdf::Circle(x, y, cx, cy, 12); }),
                       ArtStyle::Candy(k), o);
    }
    return c.ToTexture();
}

// A pass-through cell is drawn as nothing, like a hole; a faint dashed frame tells them apart.
std::shared_ptr<Texture> PassThrough() {
    ArtCanvas c(S, S);
    Field frame = Field::Make(S, S, [](float x, float y) {
        // Negative within 1.5 of the box's outline, which makes a band 3 pixels wide.
        float ring = std::fabs(Sdf::Box(x, y, C, C, C - 6, C - 6, 10)) - 1.5f;
        // Negative for half of each 16-pixel period of x + y: a sum of 8 gives -4 and is drawn, a
        // sum of 16 gives 4 and is a gap. The larger of the two distances keeps only what lies in
        // both.
        float dash = std::fabs(std::fmod(x + y, 16.0f) - 8.0f) - 4.0f;  // gaps along the frame
        return std::max(ring, dash);
    });
    c.Fill(frame, Color(0.35f, 0.38f, 0.6f, 0.8f));
    return c.ToTexture();
}

// The sprite's pixels centred on one cell, cut to the cell where the art is larger.
std::shared_ptr<Texture> Cell(const Sprite& sprite) {
    auto out = std::make_shared<Texture>(S, S);
    const RectInt& r = sprite.rect;
    // Negative when the art is larger than the cell. Art 20 pixels wider gives dx = -10, so x = 0
    // reads column 10 and 10 columns are lost on each side; art 20 narrower leaves 10 untouched
    // columns on each side.
    int dx = (S - r.width) / 2, dy = (S - r.height) / 2;
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            int sx = x - dx, sy = y - dy;
            if (sx < 0 || sy < 0 || sx >= r.width || sy >= r.height) continue;
            out->pixels()[static_cast<size_t>(y) * S + x] = sprite.texture->GetPixelRaw(r.x + sx, r.y + sy);
        }
    out->Changed();
    return out;
}

}  // namespace

std::string GameSpriteOfTile(std::string_view name) {
    if (name == "none_tile") return "TileLayer/NoneTile";
    if (name == "light_tile") return "TileLayer/LightTile";
    if (name == "dark_tile") return "TileLayer/DarkTile";
    if (name == "random_item" || name == "pass_through_tile") return {};
    if (name == "rainbow") return "Cookies/rainbow";
    // substr clamps its length, so names shorter than a prefix simply fail to match.
    if (name.substr(0, 7) == "waffle_" || name == "cage_1" || name == "marshmallow" ||
        name.substr(0, 10) == "chocolate_" || name.substr(0, 12) == "collectible_")
        return "Items/" + std::string(name);
    if (name == "generic_gingerbread") return "Items/gingerbread_generic";
    if (name == "generic_rock_candy") return "Items/rock_candy_generic";
    auto underscore = name.find('_');
    // Without an underscore the whole name is the colour, which is how a plain cookie gets
    // through.
    std::string_view colour = name.substr(0, underscore);
    int k = ColourOf(colour);
    if (k == 0) return {};
    // substr(npos) would throw, hence the separate case for a name without an underscore.
    std::string_view rest = underscore == std::string_view::npos ? std::string_view{} : name.substr(underscore);
    if (rest == "_gingerbread") return "Items/gingerbread_" + std::to_string(k);
    if (rest == "_rock_candy") return "Items/rock_candy_" + std::to_string(k);
    return "Cookies/" + std::string(name);  // plain cookies and their breakers
}

std::shared_ptr<Texture> DrawTilePicture(std::string_view name) {
    GameArt::Generate();
    if (name == "random_item") return RandomCookie();
    if (name == "pass_through_tile") return PassThrough();
    std::string sprite = GameSpriteOfTile(name);
    // An empty path gives null without a lookup.
    auto s = sprite.empty() ? nullptr : Sprites::Find(sprite);
    return s ? Cell(*s) : nullptr;
}

bool WriteTilePictures(const std::filesystem::path& folder, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot create " + folder.string() + ": " + ec.message();
        return false;
    }
    // Pictures written before a failure stay in the folder.
    for (const std::string& name : TileNames::AllNames()) {
        auto picture = DrawTilePicture(name);
        if (!picture) {
            error = "no art for the tile \"" + name + "\"";
            return false;
        }
        if (!picture->WritePng((folder / (name + ".png")).string())) {
            error = "cannot write the picture of \"" + name + "\"";
            return false;
        }
    }
    return true;
}
