/*
 * Runs the file helpers against real files in a temporary folder. A write is expected to go
 * through a temp file that is renamed over the target, so the target holds either the old or the
 * new contents, with the previous contents kept as a backup on request. Failures come from an
 * injector that stops a write at a chosen stage, from a path that runs through a regular file, and
 * from a temp path linked to a full device. The injector and the data folder override are static,
 * so they are cleared after use.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/sys/Files.h"
#include "SysTestSupport.h"

using systest::LogCapture;
using systest::ReadFile;
using systest::TempDir;
using systest::WriteFile;

class FilesTest : public ::testing::Test {
protected:
    // Runs even when a test stops at a fatal assertion; an injector left in place would go on
    // failing the writes of later tests.
    void TearDown() override { Files::SetFaultInjector(nullptr); }
    TempDir dir;
};

TEST_F(FilesTest, AtomicWriteReplacesAndKeepsOneBackup) {
    auto file = dir / "save/UserData.xml";
    ASSERT_TRUE(Files::WriteAtomic(file, "one", true));
    EXPECT_FALSE(Files::Exists(Files::BackupOf(file))) << "nothing to back up on the first write";
    ASSERT_TRUE(Files::WriteAtomic(file, "two", true));
    ASSERT_TRUE(Files::WriteAtomic(file, "three", true));
    EXPECT_EQ(Files::ReadAll(file).value_or(""), "three");
    // Only one generation is kept: after "one", "two", "three" the backup holds "two" and "one" is
    // gone.
    EXPECT_EQ(Files::ReadAll(Files::BackupOf(file)).value_or(""), "two");
    EXPECT_FALSE(Files::Exists(Files::TempOf(file)));
    ASSERT_TRUE(Files::WriteAtomic(file, "four"));
    EXPECT_EQ(Files::ReadAll(Files::BackupOf(file)).value_or(""), "two") << "no backup asked: the old one stays";
}

TEST_F(FilesTest, InterruptedWriteLeavesTheOldFile) {
    auto file = dir / "prefs.json";
    ASSERT_TRUE(Files::WriteAtomic(file, "old", true));
    // BeforeRename has to stay last, because the check after the loop looks at the temp file that
    // this stage leaves behind.
    for (auto stage : {Files::Stage::Open, Files::Stage::Write, Files::Stage::Sync, Files::Stage::BeforeRename}) {
        // Returning true makes the write fail at that stage; the other stages pass, so each round
        // gets exactly as far as its own stage.
        Files::SetFaultInjector([stage](Files::Stage s, const std::filesystem::path&) { return s == stage; });
        LogCapture log;
        EXPECT_FALSE(Files::WriteAtomic(file, "new", true)) << int(stage);
        EXPECT_EQ(Files::ReadAll(file).value_or(""), "old") << int(stage);
        EXPECT_TRUE(log.Contains("Can not write prefs.json"));
    }
    // A crash just before the rename leaves the finished temp file; the next write copes with it.
    EXPECT_TRUE(Files::Exists(Files::TempOf(file)));
    Files::SetFaultInjector(nullptr);
    ASSERT_TRUE(Files::WriteAtomic(file, "newer", true));
    EXPECT_EQ(Files::ReadAll(file).value_or(""), "newer");
    // The backup is "old" because none of the four failed rounds replaced the target.
    EXPECT_EQ(Files::ReadAll(Files::BackupOf(file)).value_or(""), "old");
    EXPECT_FALSE(Files::Exists(Files::TempOf(file)));
}

TEST_F(FilesTest, WriteIntoAPlaceThatCanNotHoldAFileFails) {
    WriteFile(dir / "blocker", "a file where a folder should be");
    LogCapture log;
    EXPECT_FALSE(Files::WriteAtomic(dir / "blocker/UserData.xml", "x"));
    EXPECT_FALSE(log.lines.empty());
}

TEST_F(FilesTest, FoldersExistsDeleteAndSetAside) {
    auto folder = dir / "a/b";
    EXPECT_TRUE(Files::CreateFolder(folder));
    EXPECT_TRUE(Files::IsFolder(folder));
    EXPECT_FALSE(Files::Exists(folder)) << "a folder is not a file";
    WriteFile(folder / "f.xml", "garbled");
    auto aside = Files::SetAside(folder / "f.xml");
    ASSERT_TRUE(aside.has_value());
    EXPECT_EQ(aside->filename(), "f.xml.bad");
    EXPECT_FALSE(Files::Exists(folder / "f.xml"));
    WriteFile(folder / "f.xml", "garbled again");
    auto second = Files::SetAside(folder / "f.xml");
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->filename(), "f.xml.bad.1") << "an earlier bad file is not overwritten";
    EXPECT_EQ(ReadFile(*aside), "garbled");
    EXPECT_TRUE(Files::Delete(*second));
    EXPECT_TRUE(Files::Delete(*second)) << "deleting a missing file is not an error";
    // f.xml.bad is still inside a/b at this point, so the folder has to be deleted with its
    // contents.
    EXPECT_TRUE(Files::DeleteFolder(dir / "a"));
    EXPECT_FALSE(Files::IsFolder(dir / "a"));
    EXPECT_FALSE(Files::ReadAll(dir / "missing").has_value());
}

// Goes from the weakest source to the strongest and leaves the weaker ones set, so each new result
// shows that its source wins over those before it.
TEST(FilesDataFolder, OverrideThenEnvironmentThenXdg) {
    const char* keep[] = {"SWEETGRID_DATA_DIR", "XDG_DATA_HOME", "HOME"};
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    for (const char* k : keep) {
        const char* v = std::getenv(k);
        // The text is copied, since a later setenv may invalidate the pointer from getenv. An
        // empty optional marks a variable that was not set, which the end must unset rather than
        // set to nothing.
        saved.emplace_back(k, v ? std::optional<std::string>(v) : std::nullopt);
    }
    Files::ClearDataFolderOverride();
    setenv("HOME", "/home/player", 1);
    unsetenv("XDG_DATA_HOME");
    unsetenv("SWEETGRID_DATA_DIR");
    EXPECT_EQ(Files::DataFolder(), "/home/player/.local/share/sweetgrid");
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(Files::DataFolder(), "/home/player/.local/share/sweetgrid");
    setenv("XDG_DATA_HOME", "/xdg", 1);
    EXPECT_EQ(Files::DataFolder(), "/xdg/sweetgrid");
    // This folder is used as it stands, while the XDG one gets "sweetgrid" appended.
    setenv("SWEETGRID_DATA_DIR", "/env/data", 1);
    EXPECT_EQ(Files::DataFolder(), "/env/data");
    Files::SetDataFolder("/option/data");
    EXPECT_EQ(Files::DataFolder(), "/option/data");
    Files::ClearDataFolderOverride();
    for (auto& [k, v] : saved) {
        if (v) setenv(k.c_str(), v->c_str(), 1);
        else unsetenv(k.c_str());
    }
}

// A full disk, for real: the temp file is the system's always-full device.
TEST_F(FilesTest, AFailedWriteSaysTheSystemsReason) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    auto file = dir / "prefs.json";
    ASSERT_TRUE(Files::WriteAtomic(file, "old"));
    // Opening the temp path now follows the link, so the open succeeds and the write itself fails.
    std::filesystem::create_symlink("/dev/full", Files::TempOf(file));
    LogCapture log;
    EXPECT_FALSE(Files::WriteAtomic(file, "new"));
    EXPECT_TRUE(log.Contains("Can not write prefs.json: write failed: No space left on device")) << testing::PrintToString(log.lines);
    EXPECT_EQ(Files::ReadAll(file).value_or(""), "old");
    // Asks about the link itself; a plain exists() would follow it to the device.
    EXPECT_FALSE(std::filesystem::is_symlink(Files::TempOf(file)));
}

// Temp files of writes killed before their rename go at start, in the data folder and the save
// folder inside it; nothing else is touched.
TEST_F(FilesTest, SweepRemovesTheTempFilesOfKilledWrites) {
    for (const char* name : {"prefs.json", "prefs.json.tmp", "saves/UserData.xml", "saves/UserData.xml.tmp",
                             "saves/UserData.xml.bak.tmp", "saves/UserData.xml.bak", "saves/deeper/old.tmp", "notes.txt"})
        WriteFile(dir / name, "x");
    // Three of the four .tmp files count: saves/deeper/old.tmp lies one folder too deep for the
    // sweep and stays.
    EXPECT_EQ(Files::SweepStaleTemps(dir.path()), 3);
    for (const char* gone : {"prefs.json.tmp", "saves/UserData.xml.tmp", "saves/UserData.xml.bak.tmp"})
        EXPECT_FALSE(std::filesystem::exists(dir / gone)) << gone;
    for (const char* kept : {"prefs.json", "saves/UserData.xml", "saves/UserData.xml.bak", "saves/deeper/old.tmp", "notes.txt"})
        EXPECT_TRUE(std::filesystem::exists(dir / kept)) << kept;
    EXPECT_EQ(Files::SweepStaleTemps(dir / "missing"), 0);
}
