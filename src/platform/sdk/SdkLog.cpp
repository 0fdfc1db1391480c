/*
 * Builds one JSON object per call and appends it as a line to the service's own file, creating the
 * folder when needed.
 */
#include "platform/sdk/SdkLog.h"

#include <cstdio>
#include <filesystem>
#include <mutex>

#include "platform/core/Time.h"
#include "platform/sys/Files.h"
#include "platform/sys/Json.h"
#include "platform/sys/Log.h"

namespace SdkLog {

void Write(std::string_view service, std::string_view kind, const Args& args) {
    static std::mutex mutex;  // the stand-ins may be called from their own threads
    Json::json line = {{"kind", std::string(kind)}, {"t", Time::time()}};
    // Runs after kind and t are set, so an argument with either name would replace it; a repeated
    // key keeps its last value.
    for (const auto& [key, value] : args) line[key] = value;
    const std::string text = Json::Dump(line) + "\n";
    std::lock_guard lock(mutex);
    std::error_code ec;
    const std::filesystem::path folder = Files::DataFolder() / "sdk";
    std::filesystem::create_directories(folder, ec);
    const std::string file = (folder / (std::string(service) + ".jsonl")).string();
    if (std::FILE* f = std::fopen(file.c_str(), "a")) {
        // The line is written in one piece under the lock, so lines from different threads do not
        // mix.
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    } else {
        Log::Warning("Can not write the service record " + file);
    }
}

}  // namespace SdkLog
