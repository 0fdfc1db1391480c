/*
 * Runs the player record against real files in a save folder and checks what it writes, what a
 * later run reads back and what becomes of files it cannot read. A later run is played by a second
 * record over the same folder. The records share one recording link, which lists their outgoing
 * calls in order, so tests clear the list or look at its end. Levels are split over four files of
 * 1000, and the LAST-WORLD preference picks the one in use, so it has to be set before levels are
 * saved or read.
 */
#include "SaveTestSupport.h"

#include "data/PlayerUserInfor.h"
#include "BuildPaths.h"

using savetest::SaveTest;
using savetest::kSaveFolder;

namespace {

// Gives the plain XML of a fixture. It has to be encrypted before it is planted as a save file.
std::string Fixture(const char* name) {
    return systest::ReadFile(std::filesystem::path(SWEETGRID_TEST_DIR) / "data/save/fixtures" / name);
}

}  // namespace

class PlayerUserInforTest : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        recorder = std::make_shared<RecordingPlayerUserInforLink>();
        me = std::make_unique<PlayerUserInfor>(SaveFileNames{}, recorder);
    }
    // A new run: a fresh record reading what the last one left.
    std::unique_ptr<PlayerUserInfor> NextRun() {
        // The result of the read is ignored, so this also serves tests whose save file is damaged.
        // The read takes in the levels of the current world pair as well as the user data.
        auto r = std::make_unique<PlayerUserInfor>(SaveFileNames{}, recorder);
        r->new_readUserData(false);
        return r;
    }
    // Leaves the user data at its defaults, so a test of the level files needs no UserData.xml.
    std::unique_ptr<PlayerUserInfor> NextRunLevelsOnly() {
        auto r = std::make_unique<PlayerUserInfor>(SaveFileNames{}, recorder);
        r->new_readUserLevelWithWorld();
        return r;
    }
    // Returns -1 when the file cannot be read, which keeps a missing file apart from one with 0
    // levels.
    int LevelCount(const std::string& file) const {
        auto doc = Doc(file);
        if (!doc) return -1;
        int n = 0;
        for (auto l : Xml::Root(*doc).children("Level")) (void)l, ++n;
        return n;
    }
    std::shared_ptr<RecordingPlayerUserInforLink> recorder;
    std::unique_ptr<PlayerUserInfor> me;
};

TEST_F(PlayerUserInforTest, NewRecordSavedAtOnce) {
    EXPECT_EQ(me->arrLevelScore.size(), 4000u);
    EXPECT_EQ(me->arrStar.size(), 4000u);
    ASSERT_TRUE(me->save_UserDataToXml());
    ASSERT_TRUE(me->save_MusicSoundSetting());
    struct Case { const char* element; const char* value; } cases[] = {
        {"Index_Id", "0"}, {"FB_Id", "1111111111"}, {"UserName", "Player_00000"}, {"LevelActive", "0"},
        {"Star", "0"}, {"Coin", "0"}, {"Index_Icon", "12"}, {"IsCreateOnServer", "False"},
        {"bIsLoginFacebook", "False"}, {"singleBreaker", "0"}, {"beginBombBreaker", "0"}, {"UserStarRank", "0"},
    };
    for (auto& c : cases) EXPECT_EQ(Value("UserData.xml", c.element), c.value) << c.element;
    int elements = 0;
    for (auto e : Xml::Root(*Doc("UserData.xml")).children()) (void)e, ++elements;
    // The table above checks 12 of the elements by value. The count catches an element that is
    // dropped or added among the rest.
    EXPECT_EQ(elements, 21);
    EXPECT_EQ(Value("DeviceSetting.xml", "Sound"), "1");
    EXPECT_EQ(Value("DeviceSetting.xml", "Music"), "1");
}

TEST_F(PlayerUserInforTest, UserDataRoundTripsEveryField) {
    me->iIndex_Id = 4711;
    me->strImei_Id = "device-42";
    // The ampersand, angle brackets and quotes have a meaning in XML and the ë is not ASCII, so
    // this name returns whole only if it is escaped and encoded properly.
    me->strName = "Zoë & <Co> \"+\"";
    me->iLevelActive = 733;
    me->iStar = 1500;
    me->iCoin = 12345;
    me->iIndex_Icon = 5;
    me->bIsCreateOnServer = true;
    // The values from 1 to 11 all differ, so two fields swapped in writing or reading would show.
    me->singleBreaker = 1, me->rowBreaker = 2, me->columnBreaker = 3, me->rainbowBreaker = 4, me->ovenBreaker = 5;
    me->beginFiveMoves = 6, me->beginRainbow = 7, me->beginBombBreaker = 8;
    me->m_iUserLevelRank = 9, me->m_iUserCoinRank = 10, me->m_iUserStarRank = 11;
    // Set last on purpose: logging in saves the whole record, and a field changed after this line
    // would not be on disk for the next run.
    me->strId_Fb("555000111");  // logs in, which saves
    recorder->calls.clear();

    auto next = NextRun();
    EXPECT_EQ(next->iIndex_Id, 4711);
    EXPECT_EQ(next->strImei_Id, "device-42");
    EXPECT_EQ(next->strId_Fb(), "555000111");
    EXPECT_EQ(next->strName, "Zoë & <Co> \"+\"");
    EXPECT_EQ(next->iLevelActive, 733);
    EXPECT_EQ(next->iStar, 1500);
    EXPECT_EQ(next->iCoin, 12345);
    EXPECT_EQ(next->iIndex_Icon, 5);
    EXPECT_TRUE(next->bIsCreateOnServer);
    EXPECT_TRUE(next->bIsLoginFacebook);
    EXPECT_EQ(next->stringBoosterCurrentValue(), "1v2v3v4v5v6v7v8");
    EXPECT_EQ(next->m_iUserLevelRank, 9);
    EXPECT_EQ(next->m_iUserCoinRank, 10);
    EXPECT_EQ(next->m_iUserStarRank, 11);
    // Reading a linked account refreshes the avatar and nothing else. A server call in this list
    // would mean that loading was taken for a new login.
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"SET_AvatarFor_Me"});
}

TEST_F(PlayerUserInforTest, BoolsReadWithoutRegardToCase) {
    PlantEncrypted("UserData.xml",
                   "<UserData><IsCreateOnServer value=\"TRUE\"/><bIsLoginFacebook value=\"false\"/></UserData>");
    auto next = NextRun();
    EXPECT_TRUE(next->bIsCreateOnServer);
    EXPECT_FALSE(next->bIsLoginFacebook);
}

TEST_F(PlayerUserInforTest, LevelBlockOfTheCurrentWorldPair) {
    // World 3 belongs to block 2, which holds levels 1000 to 1999. The file is named after the end
    // of the block, so it is UserLevelsScore2000.xml. The scores below sit on both edges of that
    // range.
    Prefs::SetString("LAST-WORLD", "2.MapScene_World3");
    me->arrLevelScore[1000] = 500, me->arrStar[1000] = 2, me->arrBonusMark[1000] = 1, me->arrSynchMark[1000] = 1;
    me->arrLevelScore[1999] = 90, me->arrStar[1999] = 1;
    me->arrLevelScore[0] = 77;  // another block: not written now
    ASSERT_TRUE(me->new_save_UserLevelToXmlWithWorld());
    EXPECT_TRUE(Exists("UserLevelsScore2000.xml"));
    for (const char* other : {"UserLevelsScore1000.xml", "UserLevelsScore3000.xml", "UserLevelsScore4000.xml"})
        EXPECT_FALSE(Exists(other)) << other;
    auto doc = Doc("UserLevelsScore2000.xml");
    ASSERT_TRUE(doc);
    int expected = 1000;
    // The block is written whole and in order, levels without a result included: expected starts
    // at 1000, rises by one for each element and must stop at 2000.
    for (auto l : Xml::Root(*doc).children("Level")) EXPECT_EQ(Xml::AttrIntOr(l, "iLevel", -1), expected++);
    EXPECT_EQ(expected, 2000);
    auto first = Xml::Root(*doc).child("Level");
    EXPECT_STREQ(first.first_attribute().name(), "iLevel");
    // Joins the four attributes into one text: score 500, star 2, bonus 1 and synched 1 give
    // 500211.
    EXPECT_EQ(std::string(first.attribute("iScore").value()) + first.attribute("iStar").value() +
                  first.attribute("iBonus").value() + first.attribute("iSynched").value(),
              "500211");

    auto next = NextRunLevelsOnly();
    EXPECT_EQ(next->arrLevelScore[1000], 500);
    EXPECT_EQ(next->arrStar[1000], 2);
    EXPECT_EQ(next->arrBonusMark[1000], 1);
    EXPECT_EQ(next->arrSynchMark[1000], 1);
    EXPECT_EQ(next->arrLevelScore[1999], 90);
    EXPECT_EQ(next->arrLevelScore[0], 0) << "only the current pair is read";
}

TEST_F(PlayerUserInforTest, WorldNamesAndBlocks) {
    // Two worlds share a block, so worlds 1 to 8 map to (world + 1) / 2 in whole numbers: world 3
    // gives 2 and world 8 gives 4. Block 0 means that the name fits no world.
    struct Case { const char* world; int block; } cases[] = {
        {"2.MapScene_World1", 1}, {"2.MapScene_World2", 1}, {"2.MapScene_World3", 2}, {"2.MapScene_World4", 2},
        {"2.MapScene_World5", 3}, {"2.MapScene_World6", 3}, {"2.MapScene_World7", 4}, {"2.MapScene_World8", 4},
        {"2.MapScene_World0", 0}, {"2.MapScene_World9", 0}, {"", 0}, {"2.MapScene", 0},
    };
    for (auto& c : cases) EXPECT_EQ(me->BlockOfWorld(c.world), c.block) << c.world;
    EXPECT_EQ(me->CurrentBlock(), 1) << "no LAST-WORLD yet means world 1";
    // With a world that has no block there is no file to choose, so saving and marking report
    // false and reading does nothing.
    Prefs::SetString("LAST-WORLD", "2.MapScene_World0");
    systest::LogCapture log;
    EXPECT_FALSE(me->new_save_UserLevelToXmlWithWorld());
    EXPECT_FALSE(me->set_BonusStatus(3, 1));
    me->new_readUserLevelWithWorld();
    EXPECT_FALSE(XMLParser::DirectoryExists(kSaveFolder)) << "nothing written for a world that names no block";
}

TEST_F(PlayerUserInforTest, LevelMissingFromTheFileReadsAsZero) {
    PlantEncrypted("UserLevelsScore1000.xml",
                   "<UserLevelsScore><Level iLevel=\"4\" iScore=\"10\" iStar=\"1\" iBonus=\"1\" iSynched=\"1\"/>"
                   "<Level iLevel=\"4\" iScore=\"99\" iStar=\"3\" iBonus=\"0\" iSynched=\"0\"/></UserLevelsScore>");
    auto next = NextRunLevelsOnly();
    EXPECT_EQ(next->arrLevelScore[4], 10) << "the first element of a level wins";
    EXPECT_EQ(next->arrStar[4], 1);
    // Takes the neighbours of level 4 and both ends of the block, since an error in the index
    // would put its values there.
    for (int i : {0, 3, 5, 999}) {
        EXPECT_EQ(next->arrLevelScore[size_t(i)], 0);
        EXPECT_EQ(next->arrStar[size_t(i)], 0);
        EXPECT_EQ(next->arrBonusMark[size_t(i)], 0);
        EXPECT_EQ(next->arrSynchMark[size_t(i)], 0);
    }
}

// Moving to a world pair reads its file, but must not undo what this run did there.
TEST_F(PlayerUserInforTest, WorldSwitchKeepsTheBetterResult) {
    Prefs::SetString("LAST-WORLD", "2.MapScene_World3");
    me->arrLevelScore[1000] = 100, me->arrStar[1000] = 1, me->arrSynchMark[1000] = 1;
    me->arrLevelScore[1001] = 300, me->arrStar[1001] = 3, me->arrSynchMark[1001] = 1, me->arrBonusMark[1001] = 1;
    ASSERT_TRUE(me->new_save_UserLevelToXmlWithWorld());
    // In memory: a better score on 1000 not yet saved, a worse one on 1001.
    me->arrLevelScore[1000] = 250, me->arrStar[1000] = 2, me->arrSynchMark[1000] = 0;
    me->arrLevelScore[1001] = 10, me->arrStar[1001] = 1, me->arrSynchMark[1001] = 0, me->arrBonusMark[1001] = 0;
    me->new_readUserLevelWithWorld();
    // The file holds 100 for level 1000 and memory holds 250, so memory wins and keeps its synch
    // mark of 0. For level 1001 the file's 300 beats 10 and brings its stars and its synch mark
    // with it. The mark has to follow the winning score, or a better result would pass as already
    // sent.
    EXPECT_EQ(me->arrLevelScore[1000], 250);
    EXPECT_EQ(me->arrStar[1000], 2);
    EXPECT_EQ(me->arrSynchMark[1000], 0) << "the better score still has to reach the server";
    EXPECT_EQ(me->arrLevelScore[1001], 300);
    EXPECT_EQ(me->arrStar[1001], 3);
    EXPECT_EQ(me->arrSynchMark[1001], 1);
    EXPECT_EQ(me->arrBonusMark[1001], 1) << "a paid bonus stays paid";
}

TEST_F(PlayerUserInforTest, BoosterValueText) {
    me->singleBreaker = 3, me->rowBreaker = 0, me->columnBreaker = 1, me->rainbowBreaker = 2;
    me->ovenBreaker = 0, me->beginFiveMoves = 0, me->beginRainbow = 1, me->beginBombBreaker = 0;
    // The eight counts are joined with v in a fixed order: single, row, column, rainbow, oven,
    // five moves, begin rainbow, begin bomb.
    EXPECT_EQ(me->stringBoosterCurrentValue(), "3v0v1v2v0v0v1v0");
    me->ovenBreaker = -4;
    // Building the text also repairs the record: the -4 is written as 0 and the field itself
    // becomes 0.
    EXPECT_EQ(me->stringBoosterCurrentValue(), "3v0v1v2v0v0v1v0");
    EXPECT_EQ(me->ovenBreaker, 0) << "a negative count is kept as 0";

    // Empty pieces between separators are skipped, so extra v's around eight numbers do no harm,
    // while 1v2v3vv5v6v7v8 has seven numbers and is refused. The last text is refused because its
    // final number does not fit an int.
    struct Case { const char* text; const char* after; } cases[] = {
        {"1v2v3v4v5v6v7v8", "1v2v3v4v5v6v7v8"},
        {"vv9v8v7v6v5v4v3v2v", "9v8v7v6v5v4v3v2"},
        // Invalid texts leave the counts as they were.
        {"", "1v1v1v1v1v1v1v1"},
        {"1v2v3v4v5v6v7", "1v1v1v1v1v1v1v1"},
        {"1v2v3v4v5v6v7v8v9", "1v1v1v1v1v1v1v1"},
        {"1v2v3vxv5v6v7v8", "1v1v1v1v1v1v1v1"},
        {"1v2v3v-4v5v6v7v8", "1v1v1v1v1v1v1v1"},
        {"1v2v3vv5v6v7v8", "1v1v1v1v1v1v1v1"},
        {"1v2v3v4v5v6v7v99999999999", "1v1v1v1v1v1v1v1"},
    };
    for (auto& c : cases) {
        // Starts each case with all ones, so a text that was applied in part before its bad piece
        // was found would leave a trace.
        me->read_BoosterValueFromString("1v1v1v1v1v1v1v1");
        systest::LogCapture log;
        me->read_BoosterValueFromString(c.text);
        EXPECT_EQ(me->stringBoosterCurrentValue(), c.after) << c.text;
    }
}

TEST_F(PlayerUserInforTest, FacebookIdSetter) {
    // Logged out: "no id" in any form changes nothing and writes nothing.
    for (const char* none : {"1111111111", ""}) {
        // The id 1111111111 is the record's own value for no account, so it and the empty text
        // both mean logged out.
        me->strId_Fb(none);
        EXPECT_FALSE(me->bIsLoginFacebook);
        EXPECT_EQ(me->strId_Fb(), "1111111111");
    }
    EXPECT_FALSE(Exists("UserData.xml"));
    EXPECT_TRUE(recorder->calls.empty());

    me->strId_Fb("1234");
    EXPECT_TRUE(me->bIsLoginFacebook);
    EXPECT_EQ(Value("UserData.xml", "FB_Id"), "1234");
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"SVF_UpdateUserInfor_FbIdAndSynch"});

    // While an account is linked the setter accepts nothing but a logout. To change accounts the
    // player has to log out first.
    me->strId_Fb("5678");  // a different id while logged in: nothing
    EXPECT_EQ(me->strId_Fb(), "1234");
    me->strId_Fb("");  // log out
    EXPECT_FALSE(me->bIsLoginFacebook);
    EXPECT_EQ(Value("UserData.xml", "FB_Id"), "1111111111");
    me->strId_Fb("1111111111");  // a second logout: nothing
    // One call for the login and one for the logout. The refused id and the repeated logout add
    // none.
    EXPECT_EQ(recorder->calls.size(), 2u);
}

TEST_F(PlayerUserInforTest, AfterReadingTheFileFacebookChangesSaveAndTellTheServer) {
    ASSERT_TRUE(me->save_UserDataToXml());
    auto next = NextRun();
    // The flag has to be down once reading ends. If it stayed up, the change below would be taken
    // for loaded data and be neither saved nor reported.
    EXPECT_FALSE(next->bReadingDataFromFile);
    recorder->calls.clear();
    next->strId_Fb("777");
    EXPECT_EQ(Value("UserData.xml", "FB_Id"), "777");
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"SVF_UpdateUserInfor_FbIdAndSynch"});
}

TEST_F(PlayerUserInforTest, StoredLoginFlagWinsOverTheIdWhileReading) {
    // Setting an id outside of reading logs the player in. Here the file says False beside the id,
    // and the stored flag has to stand.
    PlantEncrypted("UserData.xml", "<UserData><FB_Id value=\"999\"/><bIsLoginFacebook value=\"False\"/></UserData>");
    auto next = NextRun();
    EXPECT_EQ(next->strId_Fb(), "999");
    EXPECT_FALSE(next->bIsLoginFacebook);
    EXPECT_EQ(std::count(recorder->calls.begin(), recorder->calls.end(), "SVF_UpdateUserInfor_FbIdAndSynch"), 0);
}

TEST_F(PlayerUserInforTest, BonusMarks) {
    EXPECT_TRUE(me->set_BonusStatus(1, 1));
    EXPECT_EQ(me->get_BonusStatus(1), 1);
    // Levels count from 1 to 4000 here. Lower numbers are treated as level 1, but 4001 is refused
    // on writing and reads as 0.
    EXPECT_EQ(me->get_BonusStatus(0), 1) << "a level below 1 reads level 1";
    EXPECT_EQ(me->get_BonusStatus(-5), 1);
    EXPECT_TRUE(me->set_BonusStatus(0, 0));
    EXPECT_EQ(me->get_BonusStatus(1), 0) << "and writes level 1";
    EXPECT_TRUE(me->set_BonusStatus(4000, 1));
    EXPECT_EQ(me->get_BonusStatus(4000), 1);
    systest::LogCapture log;
    EXPECT_FALSE(me->set_BonusStatus(4001, 1));
    EXPECT_EQ(me->get_BonusStatus(4001), 0);
    me->set_BonusStatus(17, 1);
    // LAST-WORLD is not set, so the current block is the first one, and level 17 lies in it.
    EXPECT_EQ(NextRunLevelsOnly()->get_BonusStatus(17), 1) << "set_BonusStatus writes the current block";
}

TEST_F(PlayerUserInforTest, MusicAndSoundSettings) {
    me->iSound = 0;
    EXPECT_EQ(me->SoundSetting(), 0) << "no file: the field";
    me->iMusic = 0;
    ASSERT_TRUE(me->save_MusicSoundSetting());
    PlayerUserInfor other(SaveFileNames{}, recorder);
    // The getter reads the settings file and also stores the value in the field, as the next line
    // shows.
    EXPECT_EQ(other.MusicSetting(), 0);
    EXPECT_EQ(other.iMusic, 0);
    EXPECT_EQ(other.SoundSetting(), 0);
    // The two settings are read one by one: the text for Sound is no number and leaves 0 in place,
    // while Music from the same file is taken.
    PlantEncrypted("DeviceSetting.xml", "<DeviceSetting><Sound value=\"loud\"/><Music value=\"1\"/></DeviceSetting>");
    systest::LogCapture log;
    EXPECT_EQ(other.SoundSetting(), 0) << "a bad value keeps the field";
    EXPECT_EQ(other.MusicSetting(), 1);
}

TEST_F(PlayerUserInforTest, ConvertsTheOlderSave) {
    PlantEncrypted("UserData.xml", Fixture("UserData_old.xml"));
    PlantEncrypted("UserLevelsScore.xml", Fixture("UserLevelsScore_old.xml"));
    ASSERT_TRUE(me->convertDataFromOldUser());
    EXPECT_EQ(me->iIndex_Id, 4711);
    EXPECT_EQ(me->iLevelActive, 1500);
    // The sum is 12. The total comes from the stars of the levels themselves, so it agrees with
    // the level files written beside it.
    EXPECT_EQ(me->iStar, 3 + 2 + 1 + 2 + 1 + 3) << "recounted over all levels";
    EXPECT_EQ(me->arrLevelScore[1], 800) << "first element of a level wins";
    EXPECT_FALSE(Exists("UserLevelsScore.xml"));
    EXPECT_TRUE(Exists("UserLevelsScore1000.xml"));
    EXPECT_TRUE(Exists("UserLevelsScore2000.xml"));
    EXPECT_TRUE(Exists("UserLevelsScore3000.xml")) << "it holds a result, and the old file is gone";
    // A block without any result gets no file. The third one is written although the player's
    // current level, 1500, lies in the second.
    EXPECT_FALSE(Exists("UserLevelsScore4000.xml"));
    EXPECT_EQ(LevelCount("UserLevelsScore1000.xml"), 1000);
    EXPECT_EQ(Value("UserData.xml", "Star"), "12");
    EXPECT_EQ(recorder->calls.back(), "SVF_UpdateUserInfor_AllInforUser");

    // World 4 shares block 2 with world 3, so the next run reads levels 1000 to 1999 and finds
    // both 1000 and 1499.
    Prefs::SetString("LAST-WORLD", "2.MapScene_World4");
    auto next = NextRun();
    EXPECT_EQ(next->arrLevelScore[1499], 300);
    EXPECT_EQ(next->arrBonusMark[1000], 1);
    EXPECT_EQ(next->iStar, 12);
}

TEST_F(PlayerUserInforTest, UnreadableOlderSaveIsKeptAndNothingIsWritten) {
    PlantEncrypted("UserData.xml", Fixture("UserData_old.xml"));
    // The user data is readable and just the level file is damaged. The conversion has to stop
    // before it writes, because its success would remove the older file.
    PlantRaw("UserLevelsScore.xml", "cut off garbage ==");
    systest::LogCapture log;
    EXPECT_FALSE(me->convertDataFromOldUser());
    EXPECT_TRUE(Exists("UserLevelsScore.xml"));
    EXPECT_FALSE(Exists("UserLevelsScore1000.xml"));
    EXPECT_TRUE(log.Contains("kept for the next start"));
}

TEST_F(PlayerUserInforTest, OlderSaveIsKeptWhenAConvertedFileFailsToWrite) {
    PlantEncrypted("UserData.xml", Fixture("UserData_old.xml"));
    PlantEncrypted("UserLevelsScore.xml", Fixture("UserLevelsScore_old.xml"));
    // Fails the sync stage of one file, so the conversion breaks off with a part of its files
    // written. The older file has to outlive that, as it still holds the full set of results.
    Files::SetFaultInjector([](Files::Stage s, const std::filesystem::path& p) {
        return s == Files::Stage::Sync && p.filename() == "UserLevelsScore2000.xml";
    });
    systest::LogCapture log;
    EXPECT_FALSE(me->convertDataFromOldUser());
    // The injector acts on all file writes, so it is taken out before the second attempt.
    Files::SetFaultInjector(nullptr);
    EXPECT_TRUE(Exists("UserLevelsScore.xml"));
    EXPECT_FALSE(Exists("UserLevelsScore2000.xml"));
    EXPECT_TRUE(log.Contains("Older save kept"));
    // The next start converts again, and this time completes.
    PlayerUserInfor again(SaveFileNames{}, recorder);
    EXPECT_TRUE(again.convertDataFromOldUser());
    EXPECT_FALSE(Exists("UserLevelsScore.xml"));
    EXPECT_TRUE(Exists("UserLevelsScore2000.xml"));
}

// Bad input: each case keeps a defined record, moves the bad file aside, logs its name.
TEST_F(PlayerUserInforTest, UnreadableUserDataIsSetAsideAndTheRecordKeepsItsValues) {
    // The three cases fail at different depths: a text cut in half, a text of full length with its
    // ending overwritten, and one that decrypts well but holds no XML.
    auto valid = *DataEncryptor::Encrypt(Fixture("UserData_old.xml"));
    struct Case { const char* what; std::string bytes; } cases[] = {
        {"cut off", valid.substr(0, valid.size() / 2)},
        {"wrong padding", valid.substr(0, valid.size() - 24) + "AAAAAAAAAAAAAAAAAAAAAAAA"},
        {"not XML", *DataEncryptor::Encrypt("{\"json\": true}")},
    };
    for (const auto& c : cases) {
        // Each case starts in an empty folder with reloaded preferences, so a set-aside file from
        // the case before cannot satisfy the checks.
        std::filesystem::remove_all(dir.path());
        Prefs::Reload();
        PlantEncrypted("UserLevelsScore1000.xml",
                       "<r><Level iLevel=\"0\" iScore=\"42\" iStar=\"1\" iBonus=\"1\" iSynched=\"0\"/></r>");
        PlantRaw("UserData.xml", c.bytes);
        systest::LogCapture log;
        PlayerUserInfor record(SaveFileNames{}, recorder);
        EXPECT_FALSE(record.new_readUserData(false)) << c.what;
        EXPECT_EQ(record.iCoin, 0) << c.what;
        EXPECT_EQ(record.strName, "Player_00000") << c.what;
        EXPECT_EQ(record.arrLevelScore[0], 42) << c.what << ": the level file is still read";
        EXPECT_TRUE(Exists("UserData.xml.bad")) << c.what;
        EXPECT_TRUE(log.Contains("UserData.xml")) << c.what;
        EXPECT_FALSE(log.Contains("Mira")) << "no decrypted content in the log";
        EXPECT_FALSE(log.Contains(Settings::GetString("save_cipher_key")));
    }
}

TEST_F(PlayerUserInforTest, UnreadableUserDataFallsBackToTheBackup) {
    me->iCoin = 50;
    ASSERT_TRUE(me->save_UserDataToXml());
    // The second save turns the first into the backup. The file holds 60 and the backup 50, so
    // losing the file costs one save and the next run starts with 50.
    me->iCoin = 60;
    ASSERT_TRUE(me->save_UserDataToXml());
    PlantRaw("UserData.xml", "garbled");
    systest::LogCapture log;
    auto next = NextRun();
    EXPECT_EQ(next->iCoin, 50);
    EXPECT_TRUE(Exists("UserData.xml")) << "rewritten from the backup at once";
    EXPECT_EQ(Value("UserData.xml", "Coin"), "50");
    EXPECT_EQ(systest::ReadFile(SaveFile("UserData.xml.bad")), "garbled");
}

TEST_F(PlayerUserInforTest, NonNumberKeepsTheFieldAndTheFileIsRewritten) {
    me->iCoin = 5;
    me->iStar = 9;
    PlantEncrypted("UserData.xml",
                   "<UserData><Coin value=\"lots\"/><Star value=\"12\"/><LevelActive value=\"-600\"/>"
                   "<IsCreateOnServer value=\"maybe\"/><UserName value=\"Ann\"/></UserData>");
    systest::LogCapture log;
    // The file is readable XML, so the read succeeds although some values are bad. Coin keeps 5,
    // LevelActive goes from -600 to 0, and the file is set aside and written anew from the record,
    // with the elements it lacked.
    EXPECT_TRUE(me->new_readUserData(false));
    EXPECT_EQ(me->iCoin, 5) << "the field keeps its value";
    EXPECT_EQ(me->iStar, 12);
    EXPECT_EQ(me->iLevelActive, 0) << "clamped into the level space";
    EXPECT_FALSE(me->bIsCreateOnServer);
    EXPECT_EQ(me->strName, "Ann");
    EXPECT_TRUE(log.Contains("Save file UserData.xml: Coin is not a number"));
    EXPECT_TRUE(Exists("UserData.xml.bad"));
    EXPECT_EQ(Value("UserData.xml", "Coin"), "5");
    EXPECT_EQ(Value("UserData.xml", "Index_Icon"), "12") << "the rewritten file is complete";
}

TEST_F(PlayerUserInforTest, BadLevelEntriesKeepTheirValues) {
    // Each entry has its own flaw: a score that is no number, stars and bonus above their range, a
    // negative score, and level 4000, one past the last index of 3999. The repaired file is
    // written as a full block of 1000 levels.
    PlantEncrypted("UserLevelsScore1000.xml",
                   "<r><Level iLevel=\"0\" iScore=\"x\" iStar=\"1\" iBonus=\"0\" iSynched=\"0\"/>"
                   "<Level iLevel=\"1\" iScore=\"70\" iStar=\"9\" iBonus=\"5\" iSynched=\"0\"/>"
                   "<Level iLevel=\"2\" iScore=\"-3\" iStar=\"2\" iBonus=\"0\" iSynched=\"0\"/>"
                   "<Level iLevel=\"4000\" iScore=\"1\" iStar=\"1\" iBonus=\"0\" iSynched=\"0\"/></r>");
    me->arrLevelScore[0] = 33;
    systest::LogCapture log;
    me->new_readUserLevelWithWorld();
    EXPECT_EQ(me->arrLevelScore[0], 33);
    EXPECT_EQ(me->arrStar[1], 3) << "stars clamped to 0..3";
    EXPECT_EQ(me->arrBonusMark[1], 1);
    EXPECT_EQ(me->arrLevelScore[2], 0);
    EXPECT_TRUE(Exists("UserLevelsScore1000.xml.bad"));
    EXPECT_EQ(LevelCount("UserLevelsScore1000.xml"), 1000);
}

TEST_F(PlayerUserInforTest, FailedWriteIsReportedAndProgressStaysInMemory) {
    me->iCoin = 10;
    // A good save comes first, so the disk holds 10 when later writes fail. The failed save of 20
    // must leave that file whole.
    ASSERT_TRUE(me->save_AllData_pMe());
    Files::SetFaultInjector([](Files::Stage s, const std::filesystem::path&) { return s == Files::Stage::Write; });
    me->iCoin = 20;
    systest::LogCapture log;
    EXPECT_FALSE(me->save_UserDataToXml());
    EXPECT_FALSE(me->save_AllData_pMe());
    EXPECT_FALSE(me->save_MusicSoundSetting());
    Files::SetFaultInjector(nullptr);
    EXPECT_EQ(me->iCoin, 20);
    EXPECT_EQ(Value("UserData.xml", "Coin"), "10");
    // The unsaved 20 is still in memory, so saving again after the fault is enough to store it.
    ASSERT_TRUE(me->save_UserDataToXml());
    EXPECT_EQ(Value("UserData.xml", "Coin"), "20");
}

TEST_F(PlayerUserInforTest, AllLevelBlocksRoundTrip) {
    // Takes the first and last level, both sides of the border between blocks 1 and 2, and one
    // level inside block 3. The score is i + 1 so that level 0 gets one that differs from the
    // default.
    for (int i : {0, 999, 1000, 2345, 3999}) me->arrLevelScore[size_t(i)] = i + 1, me->arrStar[size_t(i)] = 2;
    ASSERT_TRUE(me->SaveAllLevelBlocks());
    PlayerUserInfor other(SaveFileNames{}, recorder);
    // Steps through worlds 1, 3, 5 and 7, one for each block. The reads add up in a single record,
    // which must then match in full, so a value written to a wrong level fails too.
    for (int w = 1; w <= 8; w += 2) {
        Prefs::SetString("LAST-WORLD", "2.MapScene_World" + std::to_string(w));
        other.new_readUserLevelWithWorld();
    }
    EXPECT_EQ(other.arrLevelScore, me->arrLevelScore);
    EXPECT_EQ(other.arrStar, me->arrStar);
}
