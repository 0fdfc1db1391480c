/*
 * Keeps key-value pairs in one JSON object in memory and moves them to and from disk as a whole.
 * Calls that touch the shared store lock it first, and the first read or write of a value loads
 * the file through loaded(). Setters and deletions change memory and then tell the listener, still
 * under the lock. Nothing reaches the disk until Save() turns the values into text and writes
 * that.
 */
#include "platform/sys/Prefs.h"

#include "platform/sys/Files.h"
#include "platform/sys/Log.h"
#include "platform/sys/Settings.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <mutex>
#include <optional>

namespace {

using json = nlohmann::json;

struct Store {
    // Recursive, so a listener, which runs with the lock held, can call back into Prefs on the
    // same thread.
    std::recursive_mutex mutex;
    bool loaded = false;
    json values = json::object();
    Prefs::ChangeListener listener;
};

Store& store() {
    static Store s;
    return s;
}

// Only ints, floats and texts are values; anything else makes the file unreadable.
std::optional<json> parseStore(const std::string& text) {
    // With exceptions off, a syntax error gives a discarded value. That is not an object either,
    // so the next test covers both bad syntax and a wrong root.
    json doc = json::parse(text, nullptr, false);
    if (!doc.is_object()) return std::nullopt;
    for (auto& [k, v] : doc.items())
        if (!(v.is_number_integer() || v.is_number_float() || v.is_string())) return std::nullopt;
    return doc;
}

void loadLocked(Store& s) {
    // Set before reading, so a failed load is not repeated at each access; after that only
    // Reload() reads again.
    s.loaded = true;
    s.values = json::object();
    const auto file = Prefs::FilePath();
    if (!Files::Exists(file)) return;
    if (auto text = Files::ReadAll(file)) {
        if (auto doc = parseStore(*text)) {
            s.values = std::move(*doc);
            return;
        }
    }
    // Reached when the file exists but could not be read or parsed. Once moved aside, its content
    // is out of the way of the next Save().
    auto aside = Files::SetAside(file);
    Log::Error("Preference file is unreadable; set aside as " +
               (aside ? aside->filename().string() : std::string("(could not move)")));
    const auto bak = Files::BackupOf(file);
    if (Files::Exists(bak)) {
        if (auto text = Files::ReadAll(bak)) {
            if (auto doc = parseStore(*text)) {
                s.values = std::move(*doc);
                Log::Warning("Preferences restored from the backup");
                return;
            }
        }
    }
    Log::Warning("Preferences start empty");
}

// The caller must hold the mutex, since the flag is tested and the values are filled without
// locking here.
Store& loaded() {
    Store& s = store();
    if (!s.loaded) loadLocked(s);
    return s;
}

void notify(Store& s, std::string_view key, const std::string& value) {
    if (!s.listener) return;
    s.listener(key, Settings::IsSecret(key) ? std::string("(secret)") : value);
}

template <typename T>
void set(std::string_view key, T value, const std::string& text) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    loaded().values[std::string(key)] = value;
    notify(s, key, text);
}

// The pointer leads into the live JSON object: use it only under the lock and before anything
// changes or reloads the store.
const json* find(std::string_view key) {
    auto& values = loaded().values;
    auto it = values.find(std::string(key));
    return it == values.end() ? nullptr : &*it;
}

}  // namespace

int Prefs::GetInt(std::string_view key, int fallback) {
    std::lock_guard lock(store().mutex);
    const json* v = find(key);
    if (!v || !v->is_number_integer()) return fallback;
    // Read wide, then checked: 3000000000 is above INT_MAX and gives the fallback instead of a
    // wrapped number.
    auto n = v->get<long long>();
    return (n < INT_MIN || n > INT_MAX) ? fallback : int(n);
}

float Prefs::GetFloat(std::string_view key, float fallback) {
    std::lock_guard lock(store().mutex);
    const json* v = find(key);
    return v && v->is_number_float() ? v->get<float>() : fallback;
}

std::string Prefs::GetString(std::string_view key, std::string_view fallback) {
    std::lock_guard lock(store().mutex);
    const json* v = find(key);
    return v && v->is_string() ? v->get<std::string>() : std::string(fallback);
}

void Prefs::SetInt(std::string_view key, int value) { set(key, value, std::to_string(value)); }

void Prefs::SetFloat(std::string_view key, float value) {
    // Stored as a JSON float so it reads back as a float, never as an int.
    set(key, double(value), json(double(value)).dump());
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    set(key, std::string(value), std::string(value));
}

bool Prefs::HasKey(std::string_view key) {
    std::lock_guard lock(store().mutex);
    return find(key) != nullptr;
}

void Prefs::DeleteKey(std::string_view key) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    // Deleting a missing key changes nothing, so the listener hears nothing; DeleteAll() notifies
    // even when the store was empty.
    if (loaded().values.erase(std::string(key)) > 0) notify(s, key, "");
}

void Prefs::DeleteAll() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    loaded().values = json::object();
    notify(s, "*", "");
}

bool Prefs::Save() {
    Store& s = store();
    // One save at a time: two writers would share the temporary file.
    static std::mutex saveMutex;
    std::lock_guard saving(saveMutex);
    std::string text;
    {
        // The store lock covers only the snapshot, so other threads can use the values during the
        // disk write. loaded() makes an early Save() write back what the file held, not an empty
        // object.
        std::lock_guard lock(s.mutex);
        // Texts come from players and servers: ill-formed UTF-8 is replaced, never thrown.
        text = loaded().values.dump(1, ' ', false, json::error_handler_t::replace);
    }
    bool ok = Files::WriteAtomic(FilePath(), text, true);
    if (!ok) Log::Error("Preferences not saved; they stay in memory");
    return ok;
}

void Prefs::SetChangeListener(ChangeListener listener) {
    std::lock_guard lock(store().mutex);
    store().listener = std::move(listener);
}

std::filesystem::path Prefs::FilePath() { return Files::DataFolder() / "prefs.json"; }

void Prefs::Reload() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    // Unsaved changes are dropped, and the listener is not told.
    loadLocked(s);
}
