/*
 * Drives the engine with trace hooks installed and checks the trace file, one JSON object a line,
 * that comes out. The fixture points the data folder at a folder of its own, where the trace file
 * goes too, and puts the shared engine, log, analytics and file state back afterwards. One test
 * touches scenes, prefs, HTTP, log, analytics and audio and then looks up a line of each kind. The
 * other runs one seeded scene twice and compares the two files. Trace::Open comes before
 * TraceHooks::Install, and a file is read after Trace::Close.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/EngineTesting.h"
#include "platform/core/Random.h"
#include "platform/net/Http.h"
#include "platform/replay/Trace.h"
#include "platform/replay/TraceHooks.h"
#include "platform/sdk/Analytics.h"
#include "platform/sys/Files.h"
#include "platform/sys/Log.h"
#include "platform/sys/Prefs.h"

namespace fs = std::filesystem;

namespace {

class TraceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        // ctest runs each test in its own process at the same time: one folder per test and process.
        dir = fs::temp_directory_path() /
              ("sweetgrid_trace_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
               std::to_string(::getpid()));
        // A process id can come round again, so a folder from an earlier run may still be here
        // with old prefs and traces.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The override has to come before Prefs::Reload, so that the store is read from the empty
        // test folder.
        Files::SetDataFolder(dir);
        Prefs::Reload();
        Log::SetConsoleEnabled(false);
    }
    void TearDown() override {
        // Runs after a failed ASSERT as well, when the test body stopped before its own clean-up;
        // after a normal run the trace is closed a second time here. The folder goes last, when
        // the trace is closed and the override is dropped.
        TraceHooks::Uninstall();
        Trace::Close();
        Analytics::Reset();
        Log::SetConsoleEnabled(true);
        Files::ClearDataFolderOverride();
        Engine::ResetForTests();
        fs::remove_all(dir);
    }

    // A line that is not valid JSON makes parse throw, which fails the test. A missing file gives
    // an empty vector.
    std::vector<nlohmann::json> Lines() {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir / "trace.jsonl");
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }

    // Gives the first line of that kind, or null. The pointer leads into the caller's vector,
    // which has to stay alive and unchanged while it is used.
    static const nlohmann::json* Find(const std::vector<nlohmann::json>& lines, const std::string& kind) {
        for (const auto& l : lines)
            if (l["kind"] == kind) return &l;
        return nullptr;
    }

    fs::path dir;
};

}  // namespace

TEST_F(TraceTest, RecordsWhatTheGameDidOneFlatObjectALine) {
    Templates::Register("Prefabs/Test/Star", [] { return GameObject::Create("Star"); });
    SceneManager::Register("TestScene", [] { GameObject::Create("Canvas"); });
    ASSERT_TRUE(Trace::Open((dir / "trace.jsonl").string()));
    TraceHooks::Install();

    SceneManager::LoadScene("TestScene");
    Engine::StepFrames(2);
    GameObject* canvas = GameObject::Find("Canvas");
    ASSERT_TRUE(canvas);
    // Instantiate adds "(Clone)" to the name, and the canvas as parent gives the path
    // Canvas/Star(Clone) expected of the destroy line.
    GameObject* star = Instantiate(Templates::Load("Prefabs/Test/Star"), canvas);
    GameObject* plain = GameObject::Create("Plain");
    Destroy(star);
    Destroy(plain);  // not a copy: not traced
    Prefs::SetInt("sound_on", 1);
    ASSERT_TRUE(Prefs::Save());
    Http::Get("http://sweetgrid.example/GetVersion.php?key=secret");  // plain http off loopback is refused
    Log::Warning("something to see");
    Analytics::LogEvent("plv_level_start", {{"level_name", "level_12"}});
    AudioSystem::Init(true);
    auto* speaker = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    speaker->PlayOneShot(AudioClip::FromMono("ping", std::vector<float>(441, 0.5f)), 0.5f);
    Engine::StepFrames(1);
    AudioSystem::Shutdown();
    Trace::Close();

    auto lines = Lines();
    ASSERT_FALSE(lines.empty());
    // These rules hold for lines of any kind: the three common fields are present, and no value is
    // an object or array.
    for (const auto& l : lines) {
        EXPECT_TRUE(l.is_object());
        EXPECT_TRUE(l.contains("kind") && l.contains("t") && l.contains("frame")) << l.dump();
        for (auto& [k, v] : l.items()) EXPECT_FALSE(v.is_object() || v.is_array()) << "nested field " << k;
    }
    auto* scene = Find(lines, "scene_load");
    ASSERT_TRUE(scene);
    EXPECT_EQ((*scene)["scene"], "TestScene");
    auto* copy = Find(lines, "instantiate");
    ASSERT_TRUE(copy);
    EXPECT_EQ((*copy)["name"], "Star(Clone)");
    EXPECT_EQ((*copy)["parent"], "Canvas");
    auto* gone = Find(lines, "destroy");
    ASSERT_TRUE(gone);
    EXPECT_EQ((*gone)["path"], "Canvas/Star(Clone)");
    // Find would stop at the first destroy line and miss one written for Plain, so the lines are
    // counted.
    int destroys = 0;
    for (const auto& l : lines) destroys += l["kind"] == "destroy";
    EXPECT_EQ(destroys, 1);
    auto* pref = Find(lines, "pref");
    ASSERT_TRUE(pref);
    EXPECT_EQ((*pref)["key"], "sound_on");
    // Values of prefs are traced as text: the integer 1 becomes the string "1".
    EXPECT_EQ((*pref)["value"], "1");
    auto* file = Find(lines, "file_written");
    ASSERT_TRUE(file);
    // The line comes from Prefs::Save and names the file without its folder.
    EXPECT_EQ((*file)["file"], "prefs.json");
    auto* http = Find(lines, "http_refused");
    ASSERT_TRUE(http);
    // The request had key=secret in its query. Whatever part of the address is traced, that value
    // must not be in it.
    EXPECT_EQ(std::string((*http)["address"]).find("secret"), std::string::npos);
    auto* event = Find(lines, "analytics");
    ASSERT_TRUE(event);
    EXPECT_EQ((*event)["name"], "plv_level_start");
    // Event parameters are lifted to the top level with a param_ prefix, so level_name becomes
    // param_level_name and the line stays flat.
    EXPECT_EQ((*event)["param_level_name"], "level_12");
    auto* sound = Find(lines, "sound");
    ASSERT_TRUE(sound);
    EXPECT_EQ((*sound)["clip"], "ping");
    EXPECT_FLOAT_EQ(float((*sound)["volume"]), 0.5f);
    auto* log = Find(lines, "log");
    ASSERT_TRUE(log);
    // The test's own warning need not be the first log line, so all of them are searched.
    bool sawWarning = false;
    for (const auto& l : lines) sawWarning |= l["kind"] == "log" && l["message"] == "something to see";
    EXPECT_TRUE(sawWarning);
}

TEST_F(TraceTest, SameRunGivesTheSameTrace) {
    // One whole run, from a reset engine to the text of its trace. Registrations and seed are set
    // after the reset, so both runs begin from the same state.
    auto run = [&](const fs::path& file) {
        Engine::ResetForTests();
        Templates::Register("Prefabs/Test/Star", [] { return GameObject::Create("Star"); });
        SceneManager::Register("TestScene", [] {
            GameObject* canvas = GameObject::Create("Canvas");
            for (int i = 0; i < 3; ++i)
                if (Random::Range(0, 2) == 1) Instantiate(Templates::Load("Prefabs/Test/Star"), canvas);
        });
        // The scene builder draws from Random to decide on each of its three stars, so the seed
        // must be set before the scene loads. Otherwise the two runs could make different numbers
        // of copies.
        Random::InitState(11);
        EXPECT_TRUE(Trace::Open(file.string()));
        TraceHooks::Install();
        SceneManager::LoadScene("TestScene");
        Engine::StepFrames(30);
        TraceHooks::Uninstall();
        Trace::Close();
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    std::string a = run(dir / "a.jsonl"), b = run(dir / "b.jsonl");
    // Two empty files would be equal too; this shows that something was traced.
    EXPECT_NE(a.find("scene_load"), std::string::npos);
    // Equal text means equal order and equal fields, "t" and "frame" included, so a time taken
    // from the wall clock would break this.
    EXPECT_EQ(a, b);
}
