/*
 * Turns a resource path into the first matching file under a list of root folders and loads it
 * whole. Loading runs in three steps: IsSafePath refuses paths that could leave a root, Resolve
 * searches the disk, and readWhole reads the file found. Nothing is cached, so each call searches
 * again and sees roots added since. The added roots are the only shared state, guarded by one
 * mutex.
 */
#include "platform/sys/Resources.h"

#include "platform/sys/Log.h"
#include "BuildPaths.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::mutex& rootsMutex() {
    static std::mutex m;
    return m;
}

// Callers hold rootsMutex while they use the returned reference.
std::vector<fs::path>& addedRoots() {
    static std::vector<fs::path> roots;
    return roots;
}

// Extensions tried after the bare path, in this order.
constexpr const char* kExtensions[] = {"", ".json", ".xml", ".txt"};

template <typename Out>
std::optional<Out> readWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    Out out{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return out;
}

}  // namespace

bool Resources::IsSafePath(std::string_view path) {
    if (path.empty()) return false;
    if (path.front() == '/' || path.front() == '\\') return false;
    if (path.find('\0') != std::string_view::npos) return false;
    if (path.find('\\') != std::string_view::npos) return false;
    if (path.size() >= 2 && path[1] == ':') return false;  // drive letter
    size_t start = 0;
    // Whole segments are compared, so "a/../b" is refused while "a..b" passes. Splitting on '/'
    // alone is enough because backslashes were refused above. With <= the piece after the last
    // slash is tested too, even when empty.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

void Resources::AddRoot(fs::path root) {
    std::lock_guard lock(rootsMutex());
    // Goes to the front, so the root added last is searched first.
    addedRoots().insert(addedRoots().begin(), std::move(root));
}

void Resources::ClearAddedRoots() {
    std::lock_guard lock(rootsMutex());
    addedRoots().clear();
}

std::vector<fs::path> Resources::Roots() {
    std::vector<fs::path> roots;
    {
        std::lock_guard lock(rootsMutex());
        roots = addedRoots();
    }
    if (const char* env = std::getenv("SWEETGRID_RESOURCES"); env && *env) roots.emplace_back(env);
#ifdef SWEETGRID_RESOURCE_DIR
    roots.emplace_back(SWEETGRID_RESOURCE_DIR);
#endif
#ifdef SWEETGRID_GENERATED_DIR
    roots.emplace_back(SWEETGRID_GENERATED_DIR);
#endif
    return roots;
}

std::optional<fs::path> Resources::Resolve(std::string_view path) {
    if (!IsSafePath(path)) return std::nullopt;
    std::error_code ec;
    // Roots are the outer loop: "12.txt" in an earlier root wins over a bare "12" in a later one.
    // The error_code overload makes an unreadable candidate count as absent instead of throwing.
    for (const fs::path& root : Roots()) {
        for (const char* ext : kExtensions) {
            fs::path candidate = root / (std::string(path) + ext);
            if (fs::is_regular_file(candidate, ec)) return candidate;
        }
    }
    return std::nullopt;
}

bool Resources::Exists(std::string_view path) { return Resolve(path).has_value(); }

std::optional<std::string> Resources::LoadText(std::string_view path) {
    // Resolve would refuse the path as well, but silently; testing here gives a refusal its own
    // log line, apart from a missing file.
    if (!IsSafePath(path)) {
        Log::Warning("Refused resource path: " + std::string(path));
        return std::nullopt;
    }
    auto file = Resolve(path);
    std::optional<std::string> text = file ? readWhole<std::string>(*file) : std::nullopt;
    if (!text) Log::Warning("Can not load resource: " + std::string(path));
    return text;
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path) {
    if (!IsSafePath(path)) {
        Log::Warning("Refused resource path: " + std::string(path));
        return std::nullopt;
    }
    auto file = Resolve(path);
    std::optional<std::vector<std::uint8_t>> bytes;
    if (file) {
        if (auto text = readWhole<std::string>(*file)) bytes.emplace(text->begin(), text->end());
    }
    if (!bytes) Log::Warning("Can not load resource: " + std::string(path));
    return bytes;
}
