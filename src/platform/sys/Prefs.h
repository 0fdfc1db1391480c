// The key-value preference store: small settings and flags of the game (ints, floats,
// texts), kept as one JSON file in the persistent-data folder. Writes stay in memory
// until Save(), which replaces the file atomically and keeps the previous one as ".bak".
// A file that cannot be read is set aside (".bad") and the backup is tried; failing
// that, the store starts empty. Safe to call from SDK callback threads.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

class Prefs {
public:
    // A key stored with another type reads as the fallback, as in the usual engine store.
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    static std::string GetString(std::string_view key, std::string_view fallback = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // False when the file could not be written; the values stay in memory.
    static bool Save();

    // Called after every change with the key and the new value as text ("" when deleted;
    // "*" for every key after DeleteAll). Values of secret-looking keys arrive masked.
    using ChangeListener = std::function<void(std::string_view key, std::string_view value)>;
    static void SetChangeListener(ChangeListener listener);

    // The file the store uses: "prefs.json" in the persistent-data folder.
    static std::filesystem::path FilePath();
    // Drops what is in memory and reads the file again (after the data folder changed).
    static void Reload();
};
