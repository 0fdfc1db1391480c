#include "services/DataManager.h"

#include <cmath>

#include "platform/sys/Prefs.h"
#include "services/StorePage.h"

namespace {

struct BuiltInApp {
    const char* key;  // picture names and the last part of the package
    const char* name;
    const char* description;
    bool power, native;
};

// The maker's other apps. Pictures come from the maker's site; offline the panel shows its own art.
const BuiltInApp kBuiltIn[] = {
    {"jellyjumble", "Jelly Jumble", "Swap wobbly jellies and clear the board in few moves.", true, true},
    {"bubbleharbor", "Bubble Harbor", "Pop bubbles by colour to free the little fish of the harbor.", true, false},
    {"gardenglow", "Garden Glow", "Grow a glowing night garden one flower match at a time.", true, true},
    {"pixelbakery", "Pixel Bakery", "Bake, decorate and sell pixel cakes to hungry villagers.", false, true},
    {"marblerun", "Marble Run Mania", "Lay the tracks and race your marbles down to the goal.", true, false},
    {"wordorchard", "Word Orchard", "Pick letters from the orchard trees and spell long words.", false, false},
    {"tinyfarm", "Tiny Tycoon Farm", "Plant, harvest and trade to grow the tiniest farm empire.", true, true},
    {"spacesorter", "Space Sorter", "Sort the coloured planets back into their proper orbits.", false, true},
    {"puzzlepond", "Puzzle Pond", "Slide lily pads around the pond to guide the frog home.", true, false},
    {"candycastle", "Candy Castle Defense", "Guard the candy castle from waves of sour invaders.", true, true},
    {"blockblossom", "Block Blossom", "Fit the blocks into lines and watch the flowers bloom.", false, false},
    {"mahjongmeadow", "Mahjong Meadow", "Match relaxing tile pairs in a sunny spring meadow.", true, false},
    {"sudokusunrise", "Sudoku Sunrise", "A fresh number puzzle every morning, from easy to fiendish.", false, false},
    {"fruitfiesta", "Fruit Fiesta", "Line up ripe fruit for juicy combos and sweet streaks.", true, true},
    {"hexharvest", "Hex Harvest", "Merge hexagon crops into ever bigger harvests.", false, true},
    {"lanternlines", "Lantern Lines", "Connect the lanterns with one line to light up the night.", false, false},
    {"cozycafe", "Cozy Cafe Match", "Match treats to serve the guests of a cozy corner cafe.", false, false},
};

std::string BuildDefault() {
    Json::json data = Json::json::array();
    int index = 1;
    for (const BuiltInApp& app : kBuiltIn) {
        const std::string key = app.key;
        data.push_back({{"index", std::to_string(index++)},
                        {"icon_url", "https://apps.plumvane.example/icons/" + key + ".png"},
                        {"name", app.name},
                        {"description", app.description},
                        {"package", "com.plumvane." + key},
                        {"ss_url", "https://apps.plumvane.example/screens/" + key + ".jpg"},
                        {"ads_power", app.power ? "1" : "0"},
                        {"ads_native", app.native ? "1" : "0"}});
    }
    return Json::Dump(Json::json{{"data", data}});
}

}  // namespace

const std::string& DataManager::strDefaultData() {
    static const std::string text = BuildDefault();
    return text;
}

void DataManager::SaveDefaultDataListApp() {
    Prefs::SetFloat("Version", fDefaultVersion);
    Prefs::SetString("DataListApp", strDefaultData());
    Prefs::Save();
}

bool DataManager::CompareVersionApp(float serverVersion) { return Prefs::GetFloat("Version", 1.0f) < serverVersion; }

void DataManager::SaveServerData2Client(float version, const std::string& list) {
    Prefs::SetFloat("Version", version);
    Prefs::SetString("DataListApp", list);
    Prefs::Save();
}

float DataManager::GetClientVersion() { return Prefs::GetFloat("Version", 0.0f); }

std::string DataManager::GetClientDataListApp() { return Prefs::GetString("DataListApp", ""); }

std::optional<Json::json> DataManager::CheckedList(std::string_view text) {
    std::optional<Json::json> doc = Json::Parse(text);
    if (!doc || !doc->is_object()) return std::nullopt;
    const Json::json* data = Json::Member(*doc, "data");
    if (!data || !data->is_array()) return std::nullopt;
    for (const Json::json& entry : *data) {
        if (!entry.is_object()) return std::nullopt;
        for (const auto& [key, value] : entry.items())
            if (!value.is_string()) return std::nullopt;
    }
    return doc;
}

std::vector<Json::json> DataManager::UsableEntries(const Json::json& list) {
    std::vector<Json::json> out;
    const Json::json* data = Json::Member(list, "data");
    if (!data || !data->is_array()) return out;
    for (const Json::json& entry : *data)
        if (entry.is_object() && StorePage::IsPackageName(Json::GetString(entry, "package"))) out.push_back(entry);
    return out;
}

std::vector<Json::json> DataManager::StoredEntries() {
    std::optional<Json::json> list = CheckedList(GetClientDataListApp());
    return list ? UsableEntries(*list) : std::vector<Json::json>{};
}

std::optional<float> DataManager::ServerListVersion(std::string_view reply) {
    std::optional<Json::json> doc = Json::Parse(reply);
    const Json::json* version = doc ? Json::Member(*doc, "version") : nullptr;
    const Json::json* ver = version ? Json::Member(*version, "ver") : nullptr;
    if (!ver || !ver->is_number()) return std::nullopt;
    double v = ver->get<double>();
    if (!std::isfinite(v) || std::fabs(v) > 1e30) return std::nullopt;
    return static_cast<float>(v);
}
