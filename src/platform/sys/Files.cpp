/*
 * Puts new file contents in place by writing a temporary file beside the target, syncing it and
 * renaming it over the old one, optionally keeping the old generation as a backup. Failures are
 * logged and reported through the return value, and a fault injector can stop a write at each
 * stage. The injector and the data folder override share one mutex. The write listener is outside
 * it, so it has to be set before other threads write.
 */
#include "platform/sys/Files.h"

#include "platform/sys/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>

namespace fs = std::filesystem;

namespace {

struct State {
    std::mutex mutex;
    std::optional<fs::path> dataFolder;
    Files::FaultInjector injector;
};

State& state() {
    static State s;
    return s;
}

// The injector is copied under the lock and called without it, so it may itself change the
// injector or the data folder. With none installed the answer is false.
bool injected(Files::Stage stage, const fs::path& file) {
    Files::FaultInjector f;
    {
        std::lock_guard lock(state().mutex);
        f = state().injector;
    }
    return f && f(stage, file);
}

// Call it right after the failing call, before another one changes errno.
std::string errnoText() { return std::strerror(errno); }

// The rename is an entry in the folder, so the folder is synced too, to make it last through a
// power loss. Failure is ignored because the new file is already in place. An empty path means the
// current folder.
void syncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool writeAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    // write may take fewer bytes than offered: if 60 of 100 are taken, the next round offers the
    // remaining 40. A signal before any byte is taken only repeats the call.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= size_t(n);
    }
    return true;
}

// The previous generation as "<name>.bak": a hard link keeps the old bytes without a copy,
// and the link is renamed into place so an old backup is replaced in one step.
bool keepBackup(const fs::path& file) {
    std::error_code ec;
    // A first write has no old generation, which counts as success.
    if (!fs::exists(file, ec)) return true;
    fs::path bak = Files::BackupOf(file);
    fs::path bakTmp = bak;
    bakTmp += ".tmp";
    // A link can not be made over an existing name, so a leftover from an interrupted run has to
    // go first.
    fs::remove(bakTmp, ec);
    // A link is enough because the new bytes arrive as a separate file; writing into the old file
    // in place would change the backup as well.
    fs::create_hard_link(file, bakTmp, ec);
    // Some file systems have no hard links, so a plain copy is the fallback.
    if (ec) {
        ec.clear();
        fs::copy_file(file, bakTmp, fs::copy_options::overwrite_existing, ec);
        if (ec) return false;
    }
    fs::rename(bakTmp, bak, ec);
    return !ec;
}

}  // namespace

int Files::SweepStaleTemps(const fs::path& folder) {
    int removed = 0;
    // The lambda gets itself as a parameter in order to recurse. descend is true only for the top
    // call, so the folder and its direct subfolders are swept, nothing deeper. Run it while no
    // write is in progress, because a live temporary file has the same ending.
    auto sweep = [&removed](const fs::path& dir, bool descend, auto& self) -> void {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(dir, ec)) {
            // A linked folder is not entered; a link whose own name ends in .tmp is removed
            // without touching its target.
            if (entry.is_directory(ec) && !entry.is_symlink(ec)) {
                if (descend) self(entry.path(), false, self);
            } else if (entry.path().extension() == ".tmp" && fs::remove(entry.path(), ec)) {
                ++removed;
            }
        }
    };
    sweep(folder, true, sweep);
    if (removed > 0) Log::Info("Removed " + std::to_string(removed) + " unfinished temporary file(s) in " + folder.string());
    return removed;
}

fs::path Files::BackupOf(const fs::path& file) {
    fs::path p = file;
    // Appends to the full name: save.dat becomes save.dat.bak, so files that differ only in
    // extension keep separate backups.
    p += ".bak";
    return p;
}

fs::path Files::TempOf(const fs::path& file) {
    fs::path p = file;
    // Staying in the same folder keeps the later rename within one file system, and the ending is
    // the one SweepStaleTemps looks for.
    p += ".tmp";
    return p;
}

namespace {
Files::WriteListener& writeListener() {
    static Files::WriteListener listener;
    return listener;
}
}  // namespace

void Files::SetWriteListener(WriteListener listener) { writeListener() = std::move(listener); }

bool Files::WriteAtomic(const fs::path& file, std::string_view bytes, bool backup) {
    bool ok = WriteAtomicUnobserved(file, bytes, backup);
    // Called for failed writes too, once the outcome is known. A listener that calls WriteAtomic
    // is called again for that write.
    if (writeListener()) writeListener()(file, ok);
    return ok;
}

bool Files::WriteAtomicUnobserved(const fs::path& file, std::string_view bytes, bool backup) {
    const fs::path tmp = TempOf(file);
    const fs::path folder = file.parent_path();
    std::error_code ec;
    // The error is not checked here, since a folder that could not be made shows up as a failed
    // open below.
    if (!folder.empty()) fs::create_directories(folder, ec);

    if (injected(Stage::Open, file)) {
        Log::Error("Can not write " + file.filename().string() + ": open failed");
        return false;
    }
    // Truncation clears a leftover from an earlier run. The name depends only on the target, so
    // two writes to one file must not overlap.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Can not write " + file.filename().string() + ": " + errnoText());
        return false;
    }
    // Each failure keeps the system's reason ("No space left on device") for the log line.
    std::string why;
    bool ok = true;
    if (injected(Stage::Write, file)) {
        ok = false;
        why = "write failed";
    } else if (!writeAll(fd, bytes)) {
        ok = false;
        why = "write failed: " + errnoText();
    }
    // The data has to reach the disk before the rename; otherwise a power loss could leave the new
    // name on an incomplete file.
    if (ok && injected(Stage::Sync, file)) {
        ok = false;
        why = "fsync failed";
    } else if (ok && ::fsync(fd) != 0) {
        ok = false;
        why = "fsync failed: " + errnoText();
    }
    // Closes the file after earlier failures as well, but then keeps the first reason.
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = "close failed: " + errnoText();
    }
    if (!ok) {
        Log::Error("Can not write " + file.filename().string() + ": " + why);
        fs::remove(tmp, ec);
        return false;
    }
    if (injected(Stage::BeforeRename, file)) {
        // As after a crash: the finished temp file stays, the old file is untouched.
        Log::Error("Can not write " + file.filename().string() + ": stopped before rename");
        return false;
    }
    // Has to come before the rename, which takes the old bytes away from this name. A failed
    // backup only warns, and the new data is still saved.
    if (backup && !keepBackup(file)) Log::Warning("Can not keep a backup of " + file.filename().string());
    fs::rename(tmp, file, ec);
    if (ec) {
        Log::Error("Can not write " + file.filename().string() + ": " + ec.message());
        // Reuses ec, so the rename's message had to be logged first.
        fs::remove(tmp, ec);
        return false;
    }
    syncFolder(folder);
    return true;
}

// Sized from the file's length and read in large blocks: saves are read back often (to tell an
// unchanged file), and a character-by-character stream costs more than the cipher.
std::optional<std::string> Files::ReadAll(const fs::path& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string out;
    struct stat st {};
    // The size is only a hint for the buffer; reading goes on to the end, so a file that grew
    // meanwhile is still read.
    if (::fstat(fd, &st) == 0 && st.st_size > 0) out.reserve(static_cast<size_t>(st.st_size));
    char block[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, block, sizeof block);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            // Part of a file is never returned. An empty file gives an empty string, which differs
            // from nothing.
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(block, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

bool Files::Exists(const fs::path& file) {
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

bool Files::IsFolder(const fs::path& folder) {
    std::error_code ec;
    return fs::is_directory(folder, ec);
}

bool Files::Delete(const fs::path& file) {
    std::error_code ec;
    // A file that is already gone is no error, so deleting it again returns true.
    fs::remove(file, ec);
    if (ec) Log::Error("Can not delete " + file.filename().string() + ": " + ec.message());
    return !ec;
}

bool Files::CreateFolder(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) Log::Error("Can not create folder " + folder.string() + ": " + ec.message());
    // An existing folder also counts as success.
    return !ec && fs::is_directory(folder, ec);
}

bool Files::DeleteFolder(const fs::path& folder) {
    std::error_code ec;
    fs::remove_all(folder, ec);
    if (ec) Log::Error("Can not delete folder " + folder.string() + ": " + ec.message());
    return !ec;
}

std::optional<fs::path> Files::SetAside(const fs::path& file, std::string_view suffix) {
    std::error_code ec;
    fs::path target = file;
    target += std::string(suffix);
    // Finds a free name: with suffix ".bad" it tries save.dat.bad, then save.dat.bad.1 and so on
    // up to .999, so earlier set-aside files are kept.
    for (int n = 1; fs::exists(target, ec) && n < 1000; ++n) {
        target = file;
        target += std::string(suffix) + "." + std::to_string(n);
    }
    fs::rename(file, target, ec);
    if (ec) {
        Log::Error("Can not set aside " + file.filename().string() + ": " + ec.message());
        return std::nullopt;
    }
    return target;
}

// The first match wins: the override, SWEETGRID_DATA_DIR, XDG_DATA_HOME, HOME, then the temporary
// folder. Empty variables count as unset. The folder is not created here; WriteAtomic makes it
// when needed.
fs::path Files::DataFolder() {
    {
        std::lock_guard lock(state().mutex);
        if (state().dataFolder) return *state().dataFolder;
    }
    if (const char* d = std::getenv("SWEETGRID_DATA_DIR"); d && *d) return d;
    // A relative XDG_DATA_HOME is skipped, as it would move with the current folder.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x && fs::path(x).is_absolute())
        return fs::path(x) / "sweetgrid";
    if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".local/share/sweetgrid";
    return fs::temp_directory_path() / "sweetgrid";
}

void Files::SetDataFolder(fs::path folder) {
    std::lock_guard lock(state().mutex);
    state().dataFolder = std::move(folder);
}

void Files::ClearDataFolderOverride() {
    std::lock_guard lock(state().mutex);
    // DataFolder goes back to the environment from the next call on.
    state().dataFolder.reset();
}

void Files::SetFaultInjector(FaultInjector injector) {
    std::lock_guard lock(state().mutex);
    // An empty function turns fault injection off.
    state().injector = std::move(injector);
}
