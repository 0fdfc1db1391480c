// The developer panel driven by an input script through the game's own --input path, as a bug
// report or a by-hand check drives it: taps by object path on the panel's overlay canvas.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The scenes the trace saw loaded, in order.
std::vector<std::string> SceneLoads(const std::string& trace) {
    std::vector<std::string> scenes;
    const std::string key = R"("kind":"scene_load")";
    for (std::size_t at = trace.find(key); at != std::string::npos; at = trace.find(key, at + 1)) {
        std::size_t name = trace.find(R"("scene":")", at) + 9;
        scenes.push_back(trace.substr(name, trace.find('"', name) - name));
    }
    return scenes;
}

class DeveloperPanelScript : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists("sweetgrid")) << "the game is built next to the tests";
        work = fs::temp_directory_path() / ("sweetgrid-panel-script-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(work);
        fs::create_directories(work);
        std::ofstream script(work / "input.txt");
        // The title's subtitle is the hidden trigger: its 21st tap shows the DEV button.
        for (int i = 0; i < 21; ++i) script << 3.0 + 0.2 * i << " tap @Canvas/Subtitle\n";
        script << "7.50 tap @CanvasCrack/BtnCrack\n"
               << "7.80 tap @CanvasCrack/BtnCrack\n"  // a second press of DEV changes nothing
               << "8.50 tap @CanvasCrack/UICrack/Panel/BtnWorld3\n"
               // The panel lives on over the scene change: open it on the map and go home.
               << "11.00 tap @CanvasCrack/BtnCrack\n"
               << "11.50 tap @CanvasCrack/UICrack/Panel/BtnHome\n";
    }
    void TearDown() override { fs::remove_all(work); }

    // Runs the game headless with the script; the trace of the run.
    std::string Play(bool panelOn) {
        std::string command = std::string("SWEETGRID_DEVELOPER_PANEL=") + (panelOn ? "true" : "false") +
                              " ./sweetgrid --headless --fast --seed 3 --frames 780 --data-dir \"" +
                              (work / "data").string() + "\" --input \"" + (work / "input.txt").string() +
                              "\" --trace \"" + (work / "trace.jsonl").string() + "\" >\"" +
                              (work / "log.txt").string() + "\" 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << ReadFile(work / "log.txt");
        return ReadFile(work / "trace.jsonl");
    }

    fs::path work;
};

}  // namespace

TEST_F(DeveloperPanelScript, TapsByPathOpenThePanelJumpToAWorldAndGoHome) {
    std::string trace = Play(true);
    EXPECT_EQ(trace.find(R"("kind":"input_error")"), std::string::npos) << trace;
    EXPECT_EQ(SceneLoads(trace),
              (std::vector<std::string>{"0.SplashScene", "1.HomeScene", "2.MapScene_World3", "1.HomeScene"}));
}

TEST_F(DeveloperPanelScript, WithoutTheSettingThereIsNoPanelToTap) {
    std::string trace = Play(false);
    EXPECT_NE(trace.find(R"("target":"CanvasCrack/BtnCrack","reason":"is not there or not active")"),
              std::string::npos)
        << trace;
    EXPECT_EQ(SceneLoads(trace), (std::vector<std::string>{"0.SplashScene", "1.HomeScene"}));
}
