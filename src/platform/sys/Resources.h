// Read-only game data by resource path ("Levels/12", "Xmls/Data_xml/UserData").
// A path names a file under one of the resource roots, with or without its extension;
// the roots are searched in order: roots added by tests, $SWEETGRID_RESOURCES, the
// shipped resources folder, then the content generated at build time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Resources {
public:
    // Nothing (and one log line) when no root holds the path or the path is refused.
    static std::optional<std::string> LoadText(std::string_view path);
    static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path);
    static bool Exists(std::string_view path);

    // The file a path resolves to, if any. Never logs.
    static std::optional<std::filesystem::path> Resolve(std::string_view path);

    // A path is refused when it is empty, absolute, or steps out of the root with "..".
    static bool IsSafePath(std::string_view path);

    // Tests put fixture folders in front of the shipped ones.
    static void AddRoot(std::filesystem::path root);
    static void ClearAddedRoots();
    static std::vector<std::filesystem::path> Roots();
};
