/*
 * Checks Prefs, a store of typed values held in memory and written to prefs.json by Save. Reload
 * drops what is in memory and reads the file again, which lets a test play a restart of the game.
 * When the file can not be used, it is set aside and the backup of the save before is read, or the
 * store starts empty if there is none.
 */
#include <gtest/gtest.h>

#include "platform/sys/Files.h"
#include "platform/sys/Prefs.h"
#include "SysTestSupport.h"

using systest::LogCapture;
using systest::ReadFile;
using systest::TempDir;
using systest::WriteFile;

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reload reads from the data folder, so the folder must be set first.
        Files::SetDataFolder(dir.path());
        Prefs::Reload();
    }
    void TearDown() override {
        Files::SetFaultInjector(nullptr);
        // A listener may refer to a local variable of the test body, which is gone by now, so it
        // is removed before the store is touched again.
        Prefs::SetChangeListener(nullptr);
        Files::ClearDataFolderOverride();
        Prefs::Reload();
    }
    TempDir dir;
};

TEST_F(PrefsTest, TypedValuesSurviveSaveAndReload) {
    EXPECT_EQ(Prefs::GetInt("OPEN_GAME_COUNT", 1), 1);
    Prefs::SetInt("music_on", 0);
    Prefs::SetInt("big", -2147483647);
    Prefs::SetFloat("volume", 0.75f);
    // GetFloat does not accept an integer, so 2.0 must not turn into a plain 2 in the file; the
    // fallback of -1 would then come back.
    Prefs::SetFloat("whole", 2.0f);
    Prefs::SetString("LAST-WORLD", "2.MapScene_World3");
    Prefs::SetString("name", "Zoë \"quoted\"");
    ASSERT_TRUE(Prefs::Save());
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("music_on", 1), 0);
    EXPECT_EQ(Prefs::GetInt("big"), -2147483647);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("volume"), 0.75f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("whole", -1.0f), 2.0f) << "a whole float stays a float";
    EXPECT_EQ(Prefs::GetString("LAST-WORLD"), "2.MapScene_World3");
    EXPECT_EQ(Prefs::GetString("name"), "Zoë \"quoted\"");
    EXPECT_TRUE(Prefs::HasKey("volume"));
    EXPECT_FALSE(Prefs::HasKey("missing"));
}

TEST_F(PrefsTest, WrongTypeReadsTheFallback) {
    Prefs::SetString("flag", "TRUE");
    Prefs::SetInt("count", 3);
    // Values are not converted between types: the integer 3 reads neither as 3.0 nor as "3". The
    // fallback comes back as if the key were missing.
    EXPECT_EQ(Prefs::GetInt("flag", 7), 7);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("count", 1.5f), 1.5f);
    EXPECT_EQ(Prefs::GetString("count", "none"), "none");
    // Setting a key replaces the type along with the value.
    Prefs::SetString("count", "now text");
    EXPECT_EQ(Prefs::GetString("count"), "now text");
}

TEST_F(PrefsTest, UnsavedChangesAreNotOnDisk) {
    Prefs::SetInt("a", 1);
    ASSERT_TRUE(Prefs::Save());
    Prefs::SetInt("a", 2);
    // The 2 was in memory only, so reading the file again brings back the saved 1.
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("a"), 1);
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAll) {
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    Prefs::DeleteKey("a");
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_TRUE(Prefs::HasKey("b"));
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("b"));
    ASSERT_TRUE(Prefs::Save());
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("b"));
}

TEST_F(PrefsTest, SaveInterruptedBeforeRenameKeepsTheOldStore) {
    Prefs::SetInt("coins_seen", 10);
    ASSERT_TRUE(Prefs::Save());
    Prefs::SetInt("coins_seen", 20);
    // At this stage the new text is complete in the temp file, but prefs.json still holds 10.
    Files::SetFaultInjector([](Files::Stage s, const std::filesystem::path&) { return s == Files::Stage::BeforeRename; });
    LogCapture log;
    EXPECT_FALSE(Prefs::Save());
    EXPECT_EQ(Prefs::GetInt("coins_seen"), 20) << "the values stay in memory";
    Files::SetFaultInjector(nullptr);
    // Reload must read prefs.json and not the finished temp file, which holds 20.
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("coins_seen"), 10);
}

TEST_F(PrefsTest, GarbledFileIsSetAsideAndBackupIsUsed) {
    Prefs::SetInt("a", 1);
    ASSERT_TRUE(Prefs::Save());
    Prefs::SetInt("a", 2);
    ASSERT_TRUE(Prefs::Save());  // the first store is now the backup
    // The value of "a" is complete, yet the text as a whole does not parse. Nothing is picked out
    // of it: the expected 1 comes from the backup, not the 2 that can be seen here.
    WriteFile(Prefs::FilePath(), "{\"a\": 2, \"b\":");  // cut off
    LogCapture log;
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("a"), 1);
    EXPECT_TRUE(log.Contains("set aside"));
    // The bad file keeps its content unchanged under the new name.
    EXPECT_EQ(ReadFile(dir / "prefs.json.bad"), "{\"a\": 2, \"b\":");
}

TEST_F(PrefsTest, UnreadableFileWithoutBackupStartsEmpty) {
    // Valid JSON is not enough: the top level must be an object, and an array or true as a value
    // makes the whole file unusable. An empty file counts as garbled too.
    const char* garbled[] = {"not json", "[1,2,3]", "{\"a\": [1]}", "{\"a\": true}", ""};
    for (const char* text : garbled) {
        // Removes the store saved in the round before and its .bad file, so each text is tried on
        // its own.
        std::filesystem::remove_all(dir.path());
        WriteFile(Prefs::FilePath(), text);
        LogCapture log;
        Prefs::Reload();
        EXPECT_FALSE(Prefs::HasKey("a")) << text;
        EXPECT_TRUE(Files::Exists(dir / "prefs.json.bad")) << text;
        EXPECT_TRUE(log.Contains("Preferences start empty")) << text;
        Prefs::SetInt("a", 5);
        // A file that was set aside must not stand in the way of the next save.
        EXPECT_TRUE(Prefs::Save());
    }
}

TEST_F(PrefsTest, ChangeListenerSeesWritesButNoSecretValues) {
    std::vector<std::string> seen;
    // The views need not outlive the call, so key and value are copied into a string.
    Prefs::SetChangeListener([&](std::string_view k, std::string_view v) { seen.push_back(std::string(k) + "=" + std::string(v)); });
    Prefs::SetInt("music_on", 1);
    Prefs::SetString("LAST-WORLD", "2.MapScene_World1");
    Prefs::SetString("session_token", "abc123");
    Prefs::DeleteKey("music_on");
    Prefs::DeleteKey("never_set");
    // The token's key is reported but its value is masked. Deleting a key is reported with an
    // empty value, and deleting one that was never set is not reported, so five calls give four
    // entries.
    EXPECT_EQ(seen, (std::vector<std::string>{"music_on=1", "LAST-WORLD=2.MapScene_World1", "session_token=(secret)",
                                              "music_on="}));
}

TEST_F(PrefsTest, IllFormedTextStillSaves) {
    // A space follows 0xC3 where the second byte of a UTF-8 character should be, which the JSON
    // library refuses by default. The text may change on its way to disk, so the test asks for the
    // key and not for the value.
    Prefs::SetString("name", "bad \xC3 byte");
    EXPECT_TRUE(Prefs::Save());
    Prefs::Reload();
    EXPECT_TRUE(Prefs::HasKey("name"));
}
