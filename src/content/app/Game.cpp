#include "content/app/Game.h"

#include <chrono>
#include <memory>
#include <cstdio>

#include "content/app/GameContent.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/net/Http.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/replay/InputPlayer.h"
#include "platform/replay/InputRecorder.h"
#include "platform/replay/Trace.h"
#include "platform/replay/TraceHooks.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/SdkConfig.h"
#include "platform/sys/DesktopDevice.h"
#include "platform/sys/Files.h"
#include "platform/sys/Log.h"
#include "platform/sys/Settings.h"

namespace {

// The script is read before anything starts, so a bad line stops the run with its line number.
bool LoadScript(const GameOptions& options, InputScript& script) {
    if (options.inputScript.empty()) return true;
    auto text = Files::ReadAll(options.inputScript);
    if (!text) {
        std::fprintf(stderr, "sweetgrid: cannot read the input script %s\n", options.inputScript.c_str());
        return false;
    }
    script = ParseInputScript(*text, options.width, options.height);
    if (!script.ok()) {
        std::fprintf(stderr, "sweetgrid: %s: %s\n", options.inputScript.c_str(), script.error.c_str());
        return false;
    }
    return true;
}

}  // namespace

int RunGame(const GameOptions& options) {
    InputScript script;
    if (!LoadScript(options, script)) return 2;

    if (!options.dataDir.empty()) Files::SetDataFolder(options.dataDir);
    // A run killed in the middle of a write leaves its temp file; nothing will read it.
    Files::SweepStaleTemps(Files::DataFolder());
    Files::CreateFolder(Files::DataFolder() / "sdk");
    Analytics::SetLogFile((Files::DataFolder() / "sdk" / "analytics.jsonl").string());
    if (!options.traceFile.empty()) {
        if (!Trace::Open(options.traceFile)) return 1;
        TraceHooks::Install();
    }
    Settings::CheckAddressesAtStart();
    if (std::string error; !SdkConfig::LoadFromSettings(error)) {
        std::fprintf(stderr, "sweetgrid: %s\n", error.c_str());
        Trace::Close();
        return 2;
    }

    EngineOptions engine;
    engine.headless = options.headless;
    engine.fast = options.fast;
    engine.seed = options.seedGiven
                      ? options.seed
                      : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count() & 0x7fffffff);
    Engine::Init(engine);
    // The game's quit (the title screen's exit, the back key) ends the frame loop cleanly.
    auto device = std::make_shared<DesktopDevice>();
    device->SetQuitHandler([] { Engine::RequestQuit(); });
    Device::SetInstance(device);
    Log::Info("Random seed " + std::to_string(engine.seed));

    RenderSettings render;
    render.width = options.width;
    render.height = options.height;
    render.headless = options.headless;
    if (!RenderSystem::Init(render)) {
        std::fprintf(stderr,
                     "sweetgrid: cannot open a window (is a display available?). "
                     "Use --headless to run without one.\n");
        Trace::Close();
        return 1;
    }

    // The notch of a phone: the part of the screen above its safe area (origin top-left).
    Screen::SetSafeArea(Rect(0, static_cast<float>(options.safeAreaTop), static_cast<float>(options.width),
                             static_cast<float>(options.height - options.safeAreaTop)));

    // Replies are collected before the frame's updates, so routines waiting on them resume this frame.
    Http::AttachToEngine();

    // Headless runs never touch a sound device; a window without one falls back to silence.
    AudioSystem::Init(options.headless);

    if (!options.inputScript.empty())
        InputPlayer::Start(std::move(script), [](const std::string& file) { RenderSystem::Screenshot(file); });
    if (!options.recordFile.empty()) InputRecorder::Start(engine.seed, options.width, options.height, options.safeAreaTop);

    RegisterGameContent(options);
    StartGameContent(options);

    int64_t frames = options.frames == 0 ? 0 : Engine::Run(options.frames > 0 ? options.frames : 0);
    Log::Info("Stopped after " + std::to_string(frames) + " frames");

    int code = 0;
    if (!options.screenshot.empty() && !RenderSystem::Screenshot(options.screenshot)) code = 1;
    if (!options.recordFile.empty() && !InputRecorder::Save(options.recordFile)) code = 1;
    InputPlayer::Stop();
    InputRecorder::Stop();
    Http::AbortAll();
    AudioSystem::Shutdown();
    RenderSystem::Shutdown();
    TraceHooks::Uninstall();
    Trace::Close();
    // Destroy every object in order, so components see their destroy callbacks at exit.
    Engine::Shutdown();
    return code;
}
