// What the fuzz targets share: a quiet log, a scratch persistent-data folder emptied for every
// input (in memory where the machine has /dev/shm, since the save code fsyncs), and a check that
// stops the run like a sanitizer does when a reader breaks its own promise.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include <unistd.h>

#include "platform/core/EngineTesting.h"
#include "platform/sys/Files.h"
#include "platform/sys/Log.h"
#include "platform/sys/Prefs.h"

namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The readers log a line for every refusal; a run would drown in them.
inline void Quiet() { Log::SetConsoleEnabled(false); }

inline const std::filesystem::path& DataFolder() {
    static const std::filesystem::path folder = [] {
        std::error_code ec;
        std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                          : std::filesystem::temp_directory_path();
        return base / ("sweetgrid-fuzz-" + std::to_string(::getpid()));
    }();
    return folder;
}

// An empty persistent-data folder and preference store, so no input sees what the last one wrote.
inline void FreshDataFolder() {
    std::error_code ec;
    std::filesystem::remove_all(DataFolder(), ec);
    std::filesystem::create_directories(DataFolder(), ec);
    Files::SetDataFolder(DataFolder());
    Prefs::Reload();
}

// Removes the scratch folder when the run ends.
inline void RemoveDataFolderAtExit() {
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(DataFolder(), ec);
    });
}

// A clean engine, emptied again when the run ends: the objects an input made are the engine's
// until then, and a leak check after the engine's own storage has gone would count them as lost.
inline void StartEngine() {
    Engine::ResetForTests();
    std::atexit([] { Engine::ResetForTests(); });
}

inline void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

}  // namespace fuzz
