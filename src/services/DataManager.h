// The stored copy of the maker's app list and its version, in the preference store, and the
// built-in list a first start stores. A downloaded list is checked before it is kept: it must be
// an object whose "data" is an array of objects with text values only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/Json.h"

class DataManager {
public:
    static constexpr float fDefaultVersion = 2.9f;
    // The built-in list: 17 apps, every value a text.
    static const std::string& strDefaultData();

    static void SaveDefaultDataListApp();
    // True when the stored "Version" (1 when missing) is below the server's.
    static bool CompareVersionApp(float serverVersion);
    static void SaveServerData2Client(float version, const std::string& list);
    static float GetClientVersion();
    static std::string GetClientDataListApp();

    // The list when it has the list's form; nothing otherwise.
    static std::optional<Json::json> CheckedList(std::string_view text);
    // The list's entries whose package is a package name, in list order; the others are left out
    // of every store and screen.
    static std::vector<Json::json> UsableEntries(const Json::json& list);
    // The stored list's usable entries; none when nothing usable is stored.
    static std::vector<Json::json> StoredEntries();
    // "ver" of the version reply {"version": {"ver": <number>}}: a finite number, or nothing.
    static std::optional<float> ServerListVersion(std::string_view reply);
};
