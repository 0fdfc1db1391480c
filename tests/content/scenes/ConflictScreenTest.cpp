// The local-versus-cloud conflict on the title screen, from the Facebook login that finds the
// other account to either choice, with the local files backed up before the cloud replaces them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include <nlohmann/json.hpp>

#include "content/scenes/IdentityFixture.h"
#include "data/PlayerUserInfor.h"
#include "data/XMLParser.h"
#include "online/ConflictController.h"
#include "platform/sys/Files.h"
#include "platform/sys/Prefs.h"
#include "support/ScreenTaps.h"

namespace {

using nlohmann::json;
using screentest::Label;

constexpr const char* kPopup = "CanvasUIPopup/ConflictPopup(Clone)";
constexpr const char* kNotice = "CanvasUIPopup/ShowNotificationPopup(Clone)";

// Holds a player whose local save differs from the cloud's in each value the popup shows.
// OpenConflict leaves the popup open and fills `before`, and each test then presses one choice and
// compares memory, files and sent requests with that state.
class ConflictScreenTest : public IdentityFixture {
protected:
    // The base SetUp comes first because it provides `me` and `server`. Score arrays are indexed
    // by level minus one, so the score at index 1200 belongs to level 1201 and is kept in the
    // second block's file.
    void SetUp() override {
        IdentityFixture::SetUp();
        // Local progress beyond the cloud's: five levels, one far off in the second block.
        me->iLevelActive = 5;
        me->iStar = 12;
        me->iCoin = 300;
        me->singleBreaker = 4;
        me->beginBombBreaker = 2;
        for (int k = 0; k < 5; ++k) me->arrLevelScore[k] = 250, me->arrStar[k] = 2, me->arrSynchMark[k] = 1;
        me->arrLevelScore[1200] = 999;
        me->save_UserDataToXml();
        // Writes the blocks to disk now, so that the snapshot and the backup have level files to
        // compare, and not just UserData.xml.
        me->SaveAllLevelBlocks();
        saveFolder = XMLParser::SaveFolderPath(me->names.strXML_PathToSave);
    }
    // The fault injector is global. It is cleared before the base teardown so that it can't fail
    // file writes there or in the next test.
    void TearDown() override {
        Files::SetFaultInjector(nullptr);
        IdentityFixture::TearDown();
    }

    // The title screen with the player logging in through its button, and the server finding
    // the Facebook id on account 9 with two cleared levels.
    void OpenConflict(std::string boosterValue = "3v0v1v0v0v2v0v1") {
        // The cloud record carries only a score for each level. Stars and bonus marks therefore
        // have to be worked out from the scores when the record is copied.
        json cloud = {{"index_id", 9}, {"name", "Cloud Sam"}, {"level", 2}, {"star", 4}, {"coin", 75},
                      {"booster_value", boosterValue},
                      {"level_score", json::array({{{"level", 1}, {"score", 150}}, {{"level", 2}, {"score", 800}}})}};
        // The reply has to be queued before the login button is pressed, because the press sends
        // the request that consumes it.
        server.QueueReply("UpdateFacebookInfor.php", ServerReply::Json({{"code", "5011.2"}, {"server_data", cloud}}));
        MakeFacebook();
        ShowHome();
        Settle();
        ASSERT_TRUE(Press("Canvas/BtnFbLogin"));
        Settle();
        Engine::StepSeconds(0.6f);  // the popup's opening
        ASSERT_TRUE(Shown(kPopup));
        if (std::getenv("SWEETGRID_IDENTITY_SHOTS")) RenderSystem::Screenshot("conflict.png");
        // Taken after the login, not before it: the login itself rewrites the save, and an earlier
        // snapshot would blame that change on the player's choice.
        before = Snapshot();  // the login saved the linked record
    }

    // Maps file name to bytes for the save folder itself. The iteration doesn't descend, and
    // directories are skipped, so a before_use_cloud folder never affects a comparison of two
    // snapshots.
    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(saveFolder))
            if (entry.is_regular_file()) files[entry.path().filename().string()] = *Files::ReadAll(entry.path());
        return files;
    }

    std::filesystem::path saveFolder;
    std::map<std::string, std::string> before;
};

// The two columns take their numbers from different sources: the local one from the progress set
// in SetUp, the cloud one from the server's reply.
TEST_F(ConflictScreenTest, BothColumnsShowLevelsStarsCoinsAndBoosters) {
    OpenConflict();
    std::string p = std::string(kPopup) + "/Panel/";
    EXPECT_EQ(Label(p + "Local/Level/Value"), "5");  // levels cleared, not the current level
    EXPECT_EQ(Label(p + "Local/Stars/Value"), "12");
    EXPECT_EQ(Label(p + "Local/Coins/Value"), "300");
    EXPECT_EQ(Label(p + "Cloud/Level/Value"), "2");
    EXPECT_EQ(Label(p + "Cloud/Stars/Value"), "4");
    EXPECT_EQ(Label(p + "Cloud/Coins/Value"), "75");
    // The slot order is that of the booster text: singleBreaker (4) comes first and
    // beginBombBreaker (2) last, with the untouched boosters at 0 between them.
    const char* local[8] = {"4", "0", "0", "0", "0", "0", "0", "2"};
    const char* cloud[8] = {"3", "0", "1", "0", "0", "2", "0", "1"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Label(p + "Local/Booster" + std::to_string(i) + "/Count"), local[i]) << i;
        EXPECT_EQ(Label(p + "Cloud/Booster" + std::to_string(i) + "/Count"), cloud[i]) << i;
    }
}

struct BoosterCase {
    const char* text;
    std::array<std::string, 8> shown;
};

class CloudBoosterTexts : public ::testing::TestWithParam<BoosterCase> {};

TEST_P(CloudBoosterTexts, ShowEightPiecesOrZeros) {
    EXPECT_EQ(ConflictController::CloudBoosterTexts(GetParam().text), GetParam().shown) << GetParam().text;
}

using B = std::array<std::string, 8>;
const B kZeros = {"0", "0", "0", "0", "0", "0", "0", "0"};
// One separator at either end is ignored, and then exactly eight pieces are required. "3v0" has
// two and the row of ones has nine, so both give zeros throughout. An empty piece in the middle
// still counts: "1v1v1vv1v1v1v1" splits into eight, the fourth of them blank, and is shown as it
// is.
INSTANTIATE_TEST_SUITE_P(Texts, CloudBoosterTexts,
                         ::testing::Values(BoosterCase{"3v0v1v0v0v2v0v1", {"3", "0", "1", "0", "0", "2", "0", "1"}},
                                           BoosterCase{"v3v0v1v0v0v2v0v1v", {"3", "0", "1", "0", "0", "2", "0", "1"}},
                                           BoosterCase{"3v0", kZeros}, BoosterCase{"", kZeros},
                                           BoosterCase{"1v1v1v1v1v1v1v1v1", kZeros},
                                           BoosterCase{"1v1v1vv1v1v1v1", {"1", "1", "1", "", "1", "1", "1", "1"}}));

// Follows the choice through its effects in turn: the backup, the progress in memory, the files on
// disk, the request to the server and the closing notice.
TEST_F(ConflictScreenTest, UseCloudBacksUpThenReplacesEveryFileAndSendsTheChoice) {
    OpenConflict();
    ASSERT_TRUE(Press(std::string(kPopup) + "/Panel/BtnUseCloud"));
    // The result is ignored because the button may already be gone. What matters is the check
    // below that only one choice was sent.
    Press(std::string(kPopup) + "/Panel/BtnUseCloud");  // a second press while it closes
    Settle();

    // The files as they were, in before_use_cloud/.
    for (const auto& [name, bytes] : before) {
        if (name.ends_with(".bak")) continue;  // the previous generations are not the save
        std::optional<std::string> copy = Files::ReadAll(saveFolder / "before_use_cloud" / name);
        ASSERT_TRUE(copy) << name;
        EXPECT_EQ(*copy, bytes) << name;
    }
    // The cloud's two levels with their own stars; nothing of the local progress beyond them.
    EXPECT_EQ(me->iLevelActive, 2);
    EXPECT_EQ(me->iStar, 4);
    EXPECT_EQ(me->iCoin, 75);
    EXPECT_EQ(me->stringBoosterCurrentValue(), "3v0v1v0v0v2v0v1");
    // Level 1's score of 150 earns one star and no bonus mark, while level 2's 800 earns three
    // stars and the mark. Together they make the 4 stars of the cloud record.
    EXPECT_EQ(me->arrLevelScore[0], 150);
    EXPECT_EQ(me->arrStar[0], 1);
    EXPECT_EQ(me->arrBonusMark[0], 0);
    EXPECT_EQ(me->arrLevelScore[1], 800);
    EXPECT_EQ(me->arrStar[1], 3);
    EXPECT_EQ(me->arrBonusMark[1], 1);
    // Indices 2 to 4 and 1200 held local scores. They must be zeroed, or levels the cloud never
    // cleared would survive the replacement.
    for (int k : {2, 3, 4, 1200}) EXPECT_EQ(me->arrLevelScore[k], 0) << k;
    // The map points at the level after the last one cleared: two cleared levels give 3.
    EXPECT_EQ(Prefs::GetInt("LAST-CLICK-LEVEL"), 3);
    EXPECT_EQ(Prefs::GetString("LAST-WORLD"), "2.MapScene_World1");
    EXPECT_EQ(me->iIndex_Id, 70);  // the local account keeps its id
    // Every save file was written again, the second block too.
    std::map<std::string, std::string> after = Snapshot();
    // UserLevelsScore2000.xml matters most here. The cloud has no level in that block, yet the
    // file must be rewritten to drop the local 999.
    for (const char* name : {"UserData.xml", "UserLevelsScore1000.xml", "UserLevelsScore2000.xml"})
        EXPECT_NE(after[name], before[name]) << name;
    // A fresh object reads the files back, which shows that the new progress reached the disk and
    // not only `me`.
    PlayerUserInfor reread;
    ASSERT_TRUE(reread.new_readUserData(false));
    EXPECT_EQ(reread.iLevelActive, 2);
    EXPECT_EQ(reread.arrLevelScore[1], 800);

    auto sent = server.RequestsTo("UserChooseDataToUpdateFb.php");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Field("user_choose"), "use_cloud");
    EXPECT_EQ(sent[0].Field("local_index_id"), "70");
    EXPECT_EQ(sent[0].Field("cloud_index_id"), "9");
    EXPECT_EQ(sent[0].Field("id_fb"), Script().id);
    // Level, coins and boosters are the values after the copy, so the request must be built once
    // the cloud data is in place.
    EXPECT_EQ(sent[0].Field("level_active"), "2");
    EXPECT_EQ(sent[0].Field("coin"), "75");
    EXPECT_EQ(sent[0].Field("booster_value"), "3v0v1v0v0v2v0v1");
    // "5011.1": the copied levels go out under the local id, and the notice shows and closes itself.
    EXPECT_FALSE(server.RequestsTo("PushLevelToSynch.php").empty());
    EXPECT_TRUE(GameObject::Find(kNotice));
    if (std::getenv("SWEETGRID_IDENTITY_SHOTS")) RenderSystem::Screenshot("notice.png");
    Engine::StepSeconds(1.6f);
    EXPECT_FALSE(GameObject::Find(kNotice));
    EXPECT_FALSE(GameObject::Find(kPopup));
}

// "1v2" has two pieces instead of eight, so the booster text is rejected as a whole. The rest of
// the record still applies, and the level becomes 2.
TEST_F(ConflictScreenTest, UseCloudWithABrokenBoosterTextKeepsTheLocalBoosters) {
    OpenConflict("1v2");
    ASSERT_TRUE(Press(std::string(kPopup) + "/Panel/BtnUseCloud"));
    Settle();
    EXPECT_EQ(me->stringBoosterCurrentValue(), "4v0v0v0v0v0v0v2");
    EXPECT_EQ(me->iLevelActive, 2);
}

TEST_F(ConflictScreenTest, AFailedBackupReplacesNothingAndSendsNothing) {
    OpenConflict();
    // Only writes into the backup folder fail. Writes to the save itself would still succeed, so
    // unchanged files prove that the replacement was never started.
    Files::SetFaultInjector([](Files::Stage s, const std::filesystem::path& p) {
        return s == Files::Stage::Write && p.string().find("before_use_cloud") != std::string::npos;
    });
    ASSERT_TRUE(Press(std::string(kPopup) + "/Panel/BtnUseCloud"));
    Settle();
    EXPECT_EQ(me->iLevelActive, 5);
    EXPECT_EQ(me->arrLevelScore[1200], 999);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(server.RequestsTo("UserChooseDataToUpdateFb.php").empty());
}

TEST_F(ConflictScreenTest, KeepLocalLeavesEveryFileAsItWasAndSendsTheChoice) {
    OpenConflict();
    ASSERT_TRUE(Press(std::string(kPopup) + "/Panel/BtnKeepLocal"));
    Settle();
    // The whole map is compared, .bak files included, so even saving identical progress again
    // could show up here.
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(me->iLevelActive, 5);
    auto sent = server.RequestsTo("UserChooseDataToUpdateFb.php");
    ASSERT_EQ(sent.size(), 1u);
    // Names and order must both match. Unlike the cloud choice, this request carries no level,
    // coins or boosters.
    EXPECT_EQ(sent[0].FieldNames(),
              (std::vector<std::string>{"keycode", "local_index_id", "cloud_index_id", "id_fb", "name", "user_choose"}));
    EXPECT_EQ(sent[0].Field("user_choose"), "keep_local");
    EXPECT_EQ(sent[0].Field("cloud_index_id"), "9");
    EXPECT_EQ(sent[0].Field("name"), "Sam Player");
    EXPECT_TRUE(GameObject::Find(kNotice));
}

}  // namespace
