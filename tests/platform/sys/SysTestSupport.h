// Shared helpers for the platform-service tests: a scratch folder and a log capture.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/sys/Log.h"

namespace systest {

// Owns a scratch folder with a random name for as long as the object lives, so parallel runs do
// not share files.
class TempDir {
public:
    TempDir() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() / ("sgsys-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // The error_code overloads keep the destructor from throwing when cleanup fails.
        std::error_code ec;
        // Gives the owner full rights again first, since a folder left read-only by a test could
        // not be emptied.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the same folder a second time, while the other object still used it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline void WriteFile(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the function returns.
    std::ofstream(p, std::ios::binary) << text;
}

// A file that cannot be opened reads as an empty string.
inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class LogCapture {
public:
    LogCapture() {
        Log::SetConsoleEnabled(false);
        // The sink holds this, so the destructor has to remove it before lines goes away.
        id_ = Log::AddSink([this](LogLevel, std::string_view m) { lines.emplace_back(m); });
    }
    ~LogCapture() {
        Log::RemoveSink(id_);
        // Turns the console on whatever its state was before the capture.
        Log::SetConsoleEnabled(true);
    }
    bool Contains(const std::string& part) const {
        for (auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::string All() const {
        std::string out;
        for (auto& l : lines) out += l + "\n";
        return out;
    }
    std::vector<std::string> lines;

private:
    int id_ = 0;
};

}  // namespace systest
