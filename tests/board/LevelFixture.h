// Small level files for the loader and content tests: a board drawn as text, properties as a map,
// written in the same tile-map format as the shipped levels.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace levelfixture {

// Tileset ids used by the fixtures (the layer number is id + 1).
inline const std::vector<std::string>& TileImages() {
    static const std::vector<std::string> images = {
        "Tiles/none_tile.png", "Tiles/pass_through_tile.png", "Tiles/light_tile.png", "Tiles/dark_tile.png",
        "Tiles/waffle_1.png",  "Tiles/waffle_2.png",          "Tiles/waffle_3.png",   "Tiles/cage_1.png",
        "random_item.png",     "a/b/blue.png",                "green.png",            "orange.png",
        "purple.png",          "marshmallow.png",             "collectible_3.png",    "chocolate_2.png",
        "blue_gingerbread.png", "blue_rock_candy.png",        "blue_bomb_breaker.png", "something_else.png",
    };
    return images;
}

inline int Gid(const std::string& image) {
    const auto& all = TileImages();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] == image) return static_cast<int>(i) + 1;
    return 0;
}

struct Level {
    // Board rows: '.' hole, '-' pass-through, any other char a floor; pieces by char below.
    std::vector<std::string> rows = {"xxxx", "xxxx", "xxxx", "xxxx"};
    // Piece characters: r random, b blue, g green, o orange, p purple, m marshmallow,
    // c collectible 3, h chocolate of two layers, G blue gingerbread, R blue rock candy.
    std::map<char, std::string> pieces = {{'x', "random_item.png"}, {'r', "random_item.png"}, {'b', "a/b/blue.png"},
                                          {'g', "green.png"},       {'o', "orange.png"},      {'p', "purple.png"},
                                          {'m', "marshmallow.png"}, {'c', "collectible_3.png"}, {'h', "chocolate_2.png"},
                                          {'G', "blue_gingerbread.png"}, {'R', "blue_rock_candy.png"}};
    std::vector<int> waffles;  // per cell, 0..3; empty = none
    std::vector<int> cages;    // per cell, 0/1; empty = none
    std::map<std::string, std::string> props = {
        {"cookies", "1,1,1,1,0,0"},  {"cookies_weight", "10,10,10,10,10,10"},
        {"moves", "20"},             {"target_1", "2,10,1"},
        {"target_2", "0"},           {"target_3", "0"},
        {"target_4", "0"},           {"score_1_star", "1000"},
        {"score_2_star", "2000"},    {"score_3_star", "3000"},
        {"cake", "1"},               {"target_text", "Collect 10 blue cookies"},
    };

    int width() const { return static_cast<int>(rows.front().size()); }
    int height() const { return static_cast<int>(rows.size()); }

    nlohmann::json Json() const {
        nlohmann::json doc;
        doc["width"] = width();
        doc["height"] = height();
        nlohmann::json tiles = nlohmann::json::object();
        for (size_t i = 0; i < TileImages().size(); ++i) tiles[std::to_string(i)] = {{"image", TileImages()[i]}};
        doc["tilesets"] = nlohmann::json::array({{{"tiles", tiles}}});
        std::vector<int> tile, item, waffle, cage;
        for (int i = 0; i < height(); ++i)
            for (int j = 0; j < width(); ++j) {
                char ch = rows[i][j];
                int c = i * width() + j;
                tile.push_back(ch == '.' ? Gid("Tiles/none_tile.png")
                                         : ch == '-' ? Gid("Tiles/pass_through_tile.png")
                                                     : Gid((i + j) % 2 ? "Tiles/dark_tile.png" : "Tiles/light_tile.png"));
                item.push_back(ch == '.' || ch == '-' ? 0 : Gid(pieces.at(ch)));
                int w = waffles.empty() ? 0 : waffles[c];
                waffle.push_back(w ? Gid("Tiles/waffle_" + std::to_string(w) + ".png") : 0);
                cage.push_back(!cages.empty() && cages[c] ? Gid("Tiles/cage_1.png") : 0);
            }
        doc["layers"] = nlohmann::json::array({{{"name", "tile_layer"}, {"data", tile}},
                                               {{"name", "waffle_layer"}, {"data", waffle}},
                                               {{"name", "item_layer"}, {"data", item}},
                                               {{"name", "cage_layer"}, {"data", cage}}});
        doc["properties"] = props;
        return doc;
    }
    std::string Text() const { return Json().dump(); }
};

}  // namespace levelfixture
