// Whole-file access for saves and the preference store, and the persistent-data folder.
// Writes are atomic: the bytes go to "<name>.tmp" in the same folder, are flushed and
// fsynced, and only then renamed over the old file, so a crash or a full disk leaves
// either the old file or the new one, never half of one.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class Files {
public:
    // When keepBackup, the file being replaced stays as "<name>.bak".
    // False (and one log line) when any step fails; the old file is then untouched.
    static bool WriteAtomic(const std::filesystem::path& file, std::string_view bytes, bool keepBackup = false);
    static std::optional<std::string> ReadAll(const std::filesystem::path& file);
    static bool Exists(const std::filesystem::path& file);
    static bool IsFolder(const std::filesystem::path& folder);
    // True when the file is gone afterwards (also when it never existed).
    static bool Delete(const std::filesystem::path& file);
    static bool CreateFolder(const std::filesystem::path& folder);
    static bool DeleteFolder(const std::filesystem::path& folder);
    // Moves an unreadable file out of the way as "<name><suffix>" (a number is added when
    // that name is taken) and returns where it went; nothing is deleted.
    static std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file,
                                                         std::string_view suffix = ".bad");
    // Removes the "*.tmp" files that writes killed before their rename left in the folder and its
    // direct sub-folders (where the saves live); returns how many went.
    static int SweepStaleTemps(const std::filesystem::path& folder);
    static std::filesystem::path BackupOf(const std::filesystem::path& file);
    static std::filesystem::path TempOf(const std::filesystem::path& file);

    // The persistent-data folder: SetDataFolder (the --data-dir option) wins, then
    // $SWEETGRID_DATA_DIR, then $XDG_DATA_HOME/sweetgrid, then ~/.local/share/sweetgrid.
    static std::filesystem::path DataFolder();
    static void SetDataFolder(std::filesystem::path folder);
    static void ClearDataFolderOverride();

    // Tests: stop a write at a stage, as a crash or a full disk would. The injector returns
    // true to make that stage fail; a failure at BeforeRename leaves the temp file behind.
    enum class Stage { Open, Write, Sync, BeforeRename };
    using FaultInjector = std::function<bool(Stage, const std::filesystem::path&)>;
    static void SetFaultInjector(FaultInjector injector);

    // Told of every whole-file write (the run trace records save files written).
    using WriteListener = std::function<void(const std::filesystem::path& file, bool ok)>;
    static void SetWriteListener(WriteListener listener);

private:
    static bool WriteAtomicUnobserved(const std::filesystem::path& file, std::string_view bytes, bool keepBackup);
};
