// The shipped levels as a level designer meets them in the standard tile-map editor: the editor
// draws them with their pieces, and a level it saves loads and plays as the shipped one. These
// tests need Debian's `tiled` package and skip, saying so, where it is not installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

#include "BuildPaths.h"
#include "board/LevelData.h"
#include "platform/render/Texture.h"

namespace {

namespace fs = std::filesystem;

// Level 12 has to stay in this list: the validator check at the end of the saving test reads the
// copy of it that the loop wrote.
const int kSample[] = {1, 2, 12, 30, 100, 501, 1209, 2500, 3999, 4000, 9999};

fs::path Shipped(int n) { return fs::path(SWEETGRID_GENERATED_DIR) / "Levels" / (std::to_string(n) + ".json"); }

// Reads in binary because PNG files pass through here as well as text. A file that cannot be
// opened gives an empty string, which then fails in the parser or the image loader.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Asks the shell whether it can find the tool on the path; the exit status is the answer and the
// output is thrown away.
bool Installed(const char* tool) {
    return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs a command line; its output goes to `log` so a failure can show it.
int RunLogged(const std::string& command, const fs::path& log) {
    // The error stream is joined after the output has been redirected, so both land in the log.
    // Each run overwrites the log, so it has to be read before the next command that uses the same
    // one.
    return std::system((command + " >\"" + log.string() + "\" 2>&1").c_str());
}

// Gives each test a scratch folder named after the process, so that test programs running side by
// side do not share files, and skips the test where the editor's tools are missing.
class EditorLevels : public ::testing::Test {
protected:
    void SetUp() override {
        // This check comes before the scratch folder is chosen, so a skipped test leaves `work`
        // empty.
        if (!Installed("tiled") || !Installed("tmxrasterizer"))
            GTEST_SKIP() << "the tile-map editor is not installed (Debian package `tiled`)";
        work = fs::temp_directory_path() / ("sweetgrid-editor-" + std::to_string(getpid()));
        fs::remove_all(work);
        fs::create_directories(work / "runtime");
        // Qt expects the runtime folder to be open to its owner alone and complains about wider
        // permissions.
        fs::permissions(work / "runtime", fs::perms::owner_all);
        // The editor's tools run without a display.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // Set in this process and inherited by each command started through the shell, which is
        // how the tools see it.
        setenv("XDG_RUNTIME_DIR", (work / "runtime").c_str(), 1);
    }
    void TearDown() override {
        // TearDown also runs after a skip, when `work` is still empty and there is nothing to
        // remove.
        if (!work.empty()) fs::remove_all(work);
    }

    // The level as the editor saves it, written to `to`.
    void EditorSaves(int n, const fs::path& to) {
        // The callers pass a path ending in Levels/<n>.json, the layout in which the game looks
        // for a level below a resource folder; the folders are made here before the export.
        fs::create_directories(to.parent_path());
        fs::path log = work / "export.log";
        ASSERT_EQ(RunLogged("tiled --export-map json \"" + Shipped(n).string() + "\" \"" + to.string() + "\"", log), 0)
            << "level " << n << ": " << ReadFile(log);
    }

    // A level that does not parse is recorded as a failure with the parser's own reason, but the
    // test carries on with whatever `d` holds, so the comparisons after it may fail too.
    static LevelData Parse(const std::string& text, const std::string& what) {
        LevelData d;
        std::string error;
        EXPECT_TRUE(ParseLevel(text, d, error)) << what << ": " << error;
        return d;
    }

    fs::path work;
};

std::shared_ptr<Texture> LoadPng(const fs::path& p) {
    std::string bytes = ReadFile(p);
    // The view passed on points into the local string, so the image has to be decoded before this
    // returns. Callers check the result for null.
    return Texture::LoadImage({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, p.string());
}

TEST_F(EditorLevels, ShippedLevelsRasteriseAtTheirSizeWithPicturesInTheCells) {
    for (int n : kSample) {
        LevelData level = Parse(ReadFile(Shipped(n)), "shipped level " + std::to_string(n));
        fs::path png = work / (std::to_string(n) + ".png");
        fs::path log = work / "raster.log";
        ASSERT_EQ(RunLogged("tmxrasterizer \"" + Shipped(n).string() + "\" \"" + png.string() + "\"", log), 0)
            << "level " << n << ": " << ReadFile(log);
        auto picture = LoadPng(png);
        ASSERT_TRUE(picture) << "level " << n;
        // A cell is 96 pixels on each side, so a level of 9 columns gives a picture 864 pixels
        // wide.
        EXPECT_EQ(picture->width(), level.column * 96) << "level " << n;
        EXPECT_EQ(picture->height(), level.row * 96) << "level " << n;
        // Every cell with a floor shows a picture: its centre is not transparent.
        int drawnFloors = 0, floors = 0;
        for (int i = 0; i < level.row; ++i)
            for (int j = 0; j < level.column; ++j) {
                TILE_TYPE t = level.tileLayerData[level.CellIndex(i, j)];
                // Cells without a floor may be empty in the picture, so they are left out of both
                // counts.
                if (t != TILE_TYPE::LIGHT_TILE && t != TILE_TYPE::DARD_TILE) continue;
                ++floors;
                // Samples the middle of the cell, with the column giving x and the row giving y:
                // row 1, column 2 is read at (2 * 96 + 48, 1 * 96 + 48) = (240, 144).
                if (picture->GetPixel(j * 96 + 48, i * 96 + 48).a > 0.9f) ++drawnFloors;
            }
        // Without this a level read as having no floors would pass the next check with 0 equal to
        // 0.
        EXPECT_GT(floors, 0) << "level " << n;
        EXPECT_EQ(drawnFloors, floors) << "level " << n;
        // Looks for one pixel that differs from the corner and stops there. A picture filled with
        // a single opaque colour would pass the floor check above, so it is caught here.
        bool oneColour = true;
        const std::uint32_t first = picture->GetPixelRaw(0, 0);
        for (int y = 0; y < picture->height() && oneColour; ++y)
            for (int x = 0; x < picture->width(); ++x)
                if (picture->GetPixelRaw(x, y) != first) {
                    oneColour = false;
                    break;
                }
        EXPECT_FALSE(oneColour) << "level " << n << " rasterises to one colour";
    }
}

TEST_F(EditorLevels, LevelsTheEditorSavesLoadAsShippedAndTheValidatorSaysTheirForm) {
    for (int n : kSample) {
        fs::path saved = work / "Levels" / (std::to_string(n) + ".json");
        EditorSaves(n, saved);
        const std::string text = ReadFile(saved);
        // The editor's own forms, or this test would only repeat the shipped file.
        auto doc = nlohmann::json::parse(text);
        // In the shipped files tiles and properties are objects; the editor writes them as arrays.
        // These checks make sure the loader is really given the second form.
        ASSERT_TRUE(doc["tilesets"][0]["tiles"].is_array()) << "level " << n;
        ASSERT_TRUE(doc["properties"].is_array()) << "level " << n;

        // The same parser reads both files, so any field that depends on how the file is written
        // shows up as a difference below.
        LevelData a = Parse(ReadFile(Shipped(n)), "shipped level " + std::to_string(n));
        LevelData b = Parse(text, "saved level " + std::to_string(n));
        const std::string what = "level " + std::to_string(n);
        EXPECT_EQ(b.column, a.column) << what;
        EXPECT_EQ(b.row, a.row) << what;
        EXPECT_EQ(b.tileLayerData, a.tileLayerData) << what;
        EXPECT_EQ(b.waffleLayerData, a.waffleLayerData) << what;
        EXPECT_EQ(b.itemLayerData, a.itemLayerData) << what;
        EXPECT_EQ(b.cageLayerData, a.cageLayerData) << what;
        EXPECT_EQ(b.moves, a.moves) << what;
        EXPECT_EQ(b.usingCookies, a.usingCookies) << what;
        EXPECT_EQ(b.cookieWeight, a.cookieWeight) << what;
        EXPECT_EQ(b.usingGingerbreads, a.usingGingerbreads) << what;
        EXPECT_EQ(b.gingerbreadWeight, a.gingerbreadWeight) << what;
        EXPECT_EQ(b.gingerbreadMarkers, a.gingerbreadMarkers) << what;
        EXPECT_EQ(b.maxGingerbread, a.maxGingerbread) << what;
        // Target slots are numbered from 1.
        for (int slot = 1; slot <= 4; ++slot) {
            EXPECT_EQ(b.TargetType(slot), a.TargetType(slot)) << what << " slot " << slot;
            EXPECT_EQ(b.TargetAmount(slot), a.TargetAmount(slot)) << what << " slot " << slot;
            EXPECT_EQ(b.TargetColor(slot), a.TargetColor(slot)) << what << " slot " << slot;
        }
        EXPECT_EQ(b.score1Star, a.score1Star) << what;
        EXPECT_EQ(b.score2Star, a.score2Star) << what;
        EXPECT_EQ(b.score3Star, a.score3Star) << what;
        EXPECT_EQ(b.cake, a.cake) << what;
        EXPECT_EQ(b.targetText, a.targetText) << what;
        EXPECT_EQ(b.collectibleCollectColumnMarkers, a.collectibleCollectColumnMarkers) << what;
        EXPECT_EQ(b.collectibleCollectNodeMarkers, a.collectibleCollectNodeMarkers) << what;
        EXPECT_EQ(b.collectibleGenerateMarkers, a.collectibleGenerateMarkers) << what;
        EXPECT_EQ(b.collectibleMaxOnBoard, a.collectibleMaxOnBoard) << what;
        EXPECT_EQ(b.marshmallowMoreThanTarget, a.marshmallowMoreThanTarget) << what;
    }

    // The tests run in the build folder, where the validator is built.
    fs::path log = work / "validator.log";
    // Both copies of level 12 go through one run, the editor's first, and the exit status must be
    // zero for the pair.
    EXPECT_EQ(RunLogged("tools/level_validator \"" + (work / "Levels" / "12.json").string() + "\" \"" + Shipped(12).string() + "\"", log), 0)
        << ReadFile(log);
    const std::string said = ReadFile(log);
    // Both paths end in Levels/12.json, so it is the form named in the message that tells the two
    // lines apart.
    EXPECT_NE(said.find("12.json: fine, tiles in the array form, properties in the array form"), std::string::npos) << said;
    EXPECT_NE(said.find("Levels/12.json: fine, tiles in the object form, properties in the object form"), std::string::npos)
        << said;
}

// Played through the game itself: the same seed and the same swap give the same screens from the
// shipped file and from the file the editor saved, found first through SWEETGRID_RESOURCES.
TEST_F(EditorLevels, ALevelTheEditorSavedPlaysLikeTheShippedOne) {
    ASSERT_TRUE(fs::exists("sweetgrid")) << "the game is built next to the tests";
    // The folder above Levels is the one handed to the second run as its resource folder.
    EditorSaves(12, work / "resources" / "Levels" / "12.json");
    {
        // The inner block closes the stream, so the script is fully on disk before the game is
        // started.
        std::ofstream input(work / "input.txt");
        input << "8.50 drag 140 272 180 272 0.15\n9.40 screenshot " << (work / "mid.png").string() << "\n";
    }
    // Plays the level once with the given environment and gathers that run's log, data and
    // pictures in a folder of its own. Everything but the environment and the output paths is the
    // same for both runs.
    auto play = [&](const std::string& name, const std::string& env) {
        fs::path out = work / name;
        fs::create_directories(out);
        std::string command = env + " ./sweetgrid --headless --fast --seed 5 --size 360x640 --level 12 --frames 660" +
                              " --data-dir \"" + (out / "data").string() + "\" --input \"" + (work / "input.txt").string() +
                              "\" --screenshot \"" + (out / "last.png").string() + "\"";
        EXPECT_EQ(RunLogged(command, out / "log.txt"), 0) << name << ": " << ReadFile(out / "log.txt");
        // The script names one fixed path for the middle picture, so it is moved away before the
        // next run writes to the same place.
        fs::rename(work / "mid.png", out / "mid.png");
        // If both runs failed to load the level, their pictures could still match; this rules that
        // out.
        EXPECT_EQ(ReadFile(out / "log.txt").find("Can not load level data"), std::string::npos) << name;
    };
    // Clears a resource folder inherited from the caller's environment, which could otherwise
    // replace the shipped level.
    play("shipped", "env -u SWEETGRID_RESOURCES");
    play("saved", "SWEETGRID_RESOURCES=\"" + (work / "resources").string() + "\"");
    for (const char* shot : {"mid.png", "last.png"}) {
        auto a = LoadPng(work / "shipped" / shot);
        auto b = LoadPng(work / "saved" / shot);
        ASSERT_TRUE(a && b) << shot;
        // The sizes must agree before the pixels are compared, because the comparison reads as
        // many pixels from the second picture as the first one has.
        ASSERT_EQ(a->width(), b->width());
        ASSERT_EQ(a->height(), b->height());
        EXPECT_TRUE(std::equal(a->pixels(), a->pixels() + a->width() * a->height(), b->pixels()))
            << shot << " differs between the shipped level and the one the editor saved";
    }
}

}  // namespace
