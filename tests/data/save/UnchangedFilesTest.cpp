// A save writes only the files whose bytes would change, and never takes a file for written
// when the disk no longer holds what was written to it.
#include "SaveTestSupport.h"

#include "data/PlayerUserInfor.h"

#include <functional>
#include <set>
#include <string>

using savetest::SaveTest;

namespace {

// Each test starts from a record already saved to disk, changes the record or the files, saves
// again and checks which files that save opened for writing. SaveAll gets the names from the fault
// injector, used here as an observer, so a skipped file leaves no name in the set.
class UnchangedFilesTest : public SaveTest {
public:
    using SaveTest::SaveFile;

protected:
    void SetUp() override {
        SaveTest::SetUp();
        Prefs::SetString("LAST-WORLD", "2.MapScene_World1");
        me = std::make_unique<PlayerUserInfor>();
        me->iCoin = 10;
        me->arrLevelScore[4] = 500;
        // This first save is the baseline: 10 coins and a score of 500 at index 4 are on disk
        // before a test body runs.
        ASSERT_TRUE(me->save_AllData_pMe());
        ASSERT_TRUE(me->save_MusicSoundSetting());
    }
    // Saves everything the game saves and names the files it wrote.
    std::set<std::string> SaveAll(bool* ok = nullptr) {
        std::set<std::string> written;
        Files::SetFaultInjector([&](Files::Stage s, const std::filesystem::path& p) {
            // Only the Open stage is counted, and returning false lets the write go on
            // undisturbed.
            if (s == Files::Stage::Open) written.insert(p.filename().string());
            return false;
        });
        bool saved = me->save_AllData_pMe();
        // The call stands left of && so the settings are saved even when the first save failed.
        saved = me->save_MusicSoundSetting() && saved;
        // The injector holds a reference to the local set, so it must be gone before this function
        // returns.
        Files::SetFaultInjector(nullptr);
        if (ok) *ok = saved;
        return written;
    }
    // Built in SetUp rather than as a plain member, so that the base fixture is set up first.
    std::unique_ptr<PlayerUserInfor> me;
};

struct Case {
    const char* name;
    // Takes the fixture as well as the record, because some cases alter the disk and leave the
    // record alone.
    std::function<void(UnchangedFilesTest&, PlayerUserInfor&)> change;
    std::set<std::string> written;
};

TEST_F(UnchangedFilesTest, OnlyChangedOrMissingFilesAreWritten) {
    const std::vector<Case> cases = {
        {"nothing changed", [](auto&, PlayerUserInfor&) {}, {}},
        {"coins changed", [](auto&, PlayerUserInfor& me) { me.iCoin = 11; }, {"UserData.xml"}},
        {"a level result changed", [](auto&, PlayerUserInfor& me) { me.arrLevelScore[4] = 900; },
         {"UserLevelsScore1000.xml"}},
        {"the sound turned off", [](auto&, PlayerUserInfor& me) { me.iSound = 0; }, {"DeviceSetting.xml"}},
        {"the level file deleted behind the game's back",
         [](UnchangedFilesTest& t, PlayerUserInfor&) {
             std::filesystem::remove(t.SaveFile("UserLevelsScore1000.xml"));
         },
         {"UserLevelsScore1000.xml"}},
        {"the user data replaced by its backup behind the game's back",
         [](UnchangedFilesTest& t, PlayerUserInfor&) {
             // Relies on the coins case having run earlier: the record holds 11 coins while the
             // backup still holds 10, so the bytes differ.
             std::filesystem::copy_file(t.SaveFile("UserData.xml.bak"), t.SaveFile("UserData.xml"),
                                        std::filesystem::copy_options::overwrite_existing);
         },
         {"UserData.xml"}},
        {"the device settings cut short on disk",
         [](UnchangedFilesTest& t, PlayerUserInfor&) { std::filesystem::resize_file(t.SaveFile("DeviceSetting.xml"), 10); },
         {"DeviceSetting.xml"}},
    };
    // The cases share one record and one folder, so their order matters and earlier changes stay
    // in place.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change(*this, *me);
        bool ok = false;
        EXPECT_EQ(SaveAll(&ok), c.written);
        EXPECT_TRUE(ok);
        // Whatever was skipped or written, the disk holds the record as it is now.
        EXPECT_EQ(Value("UserData.xml", "Coin"), std::to_string(me->iCoin));
        PlayerUserInfor next;
        next.new_readUserLevelWithWorld();
        EXPECT_EQ(next.arrLevelScore[4], me->arrLevelScore[4]);
        EXPECT_EQ(next.SoundSetting(), me->iSound);
        EXPECT_EQ(SaveAll(), std::set<std::string>{}) << "a second save right after";
    }
}

TEST_F(UnchangedFilesTest, ASkippedSaveKeepsTheBackupOfTheGenerationBefore) {
    me->iCoin = 20;
    ASSERT_TRUE(me->save_UserDataToXml());
    const auto bak = Files::ReadAll(SaveFile("UserData.xml.bak"));
    // Nothing changed since the last save. Writing anyway would push the 20-coin file into the
    // backup and lose the 10-coin one.
    ASSERT_TRUE(me->save_UserDataToXml());
    EXPECT_EQ(Files::ReadAll(SaveFile("UserData.xml.bak")), bak);
    EXPECT_EQ(DataEncryptor::Decrypt(bak.value()).value().find("\"20\""), std::string::npos)
        << "the backup is still the save before the last change";
}

TEST_F(UnchangedFilesTest, AFailedWriteIsNotTakenForWritten) {
    for (Files::Stage failing : {Files::Stage::Write, Files::Stage::Sync, Files::Stage::BeforeRename}) {
        SCOPED_TRACE(static_cast<int>(failing));
        // Moves the record away from what is on disk in every round: 10 to 15, then 20, then 25.
        me->iCoin += 5;
        // Returning true makes the chosen stage fail.
        Files::SetFaultInjector([failing](Files::Stage s, const std::filesystem::path&) { return s == failing; });
        {
            systest::LogCapture log;
            EXPECT_FALSE(me->save_UserDataToXml());
        }
        Files::SetFaultInjector(nullptr);
        EXPECT_NE(Value("UserData.xml", "Coin"), std::to_string(me->iCoin));
        // The same content again: it was never written, so it is written now.
        EXPECT_EQ(SaveAll(), std::set<std::string>{"UserData.xml"});
        EXPECT_EQ(Value("UserData.xml", "Coin"), std::to_string(me->iCoin));
    }
}

}  // namespace
