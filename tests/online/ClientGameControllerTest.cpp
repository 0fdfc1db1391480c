/*
 * Drives the hub, the one ClientGameController instance, with hand-made server replies and
 * compares its lists, ranks and the local player record (me) with the expected values. HubFixture
 * supplies both objects, and most tests follow one path: set the record, hand a JSON reply to a
 * reader method, check what changed. Two index rules run through the checks: entries read for
 * other players keep level n's score at index n with slot 0 spare, while the record's own arrays
 * keep it at index n - 1. Numbers in a list entry are clamped into range, but out-of-range values
 * in replies about the player's own record are ignored and the old value stays.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include <nlohmann/json.hpp>

#include "online/support/HubFixture.h"
#include "data/XMLParser.h"
#include "platform/core/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/render/Sprites.h"
#include "platform/sys/Log.h"

using nlohmann::json;
using IdRule = ClientGameController::IdRule;
using LevelScores = ClientGameController::LevelScores;

namespace {

// The smallest user entry the tests need. It carries no id_fb, star, coin or level_score, so a
// test that checks one of those either adds it or relies on the reader's default.
json Entry(int id, int level) { return {{"index_id", id}, {"name", "P" + std::to_string(id)}, {"level", level}}; }

// Ids run upward from firstId, so a test can tell from an id which entries were kept: Entries(15)
// holds ids 1 to 15. Level 5 for every entry means six score slots once it is read with scores.
json Entries(int count, int firstId = 1) {
    json list = json::array();
    for (int i = 0; i < count; ++i) list.push_back(Entry(firstId + i, 5));
    return list;
}

// --- Waking ----------------------------------------------------------------------------------

TEST_F(HubFixture, FirstHubBecomesInstanceWithFullLevelArraysAndASecondDestroysItself) {
    EXPECT_EQ(ClientGameController::Instance.get(), hub);
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(me->arrLevelScore.size(), 4000u);
    EXPECT_EQ(me->arrSynchMark.size(), 4000u);
    GameObject* second = GameObject::Create("Second");
    second->AddComponent<ClientGameController>();
    // The hub's state is checked after a frame has run, so that the second component has had its
    // turn to wake and its object to be destroyed before Find looks for it.
    Engine::StepFrames(1);
    EXPECT_EQ(ClientGameController::Instance.get(), hub);
    EXPECT_EQ(GameObject::Find("Second"), nullptr);
}

// --- One user entry --------------------------------------------------------------------------

struct IdCase {
    const char* name;
    // Because null stands for an absent member, a case cannot express an id_fb that is present and
    // null.
    json idFb;  // null = member absent
    // The same entry is read twice, so each case gives one expected id for rule A and one for rule
    // B.
    const char* ruleA;
    const char* ruleB;
};

class HubReadsFacebookIds : public HubFixture, public ::testing::WithParamInterface<IdCase> {};

TEST_P(HubReadsFacebookIds, ByRuleAAndRuleB) {
    json e = Entry(3, 1);
    // The member is added on condition because assigning a null would still create it, and the
    // entry would then no longer lack the id.
    if (!GetParam().idFb.is_null()) e["id_fb"] = GetParam().idFb;
    EXPECT_EQ(hub->ReadPlayer(e, IdRule::A, LevelScores::None).strId_Fb, GetParam().ruleA);
    EXPECT_EQ(hub->ReadPlayer(e, IdRule::B, LevelScores::None).strId_Fb, GetParam().ruleB);
}

// The rules differ just where there is no id: for an absent or empty one, A yields the marker
// "1111111111" and B an empty string. Any real id comes out alike under both, with a number turned
// into text and surrounding quotes taken off.
INSTANTIATE_TEST_SUITE_P(Ids, HubReadsFacebookIds,
                         ::testing::Values(IdCase{"Absent", nullptr, "1111111111", ""},
                                           IdCase{"Empty", "", "1111111111", ""},
                                           IdCase{"NoneMarker", "1111111111", "1111111111", "1111111111"},
                                           IdCase{"Text", "10203040", "10203040", "10203040"},
                                           IdCase{"Number", 10203040, "10203040", "10203040"},
                                           IdCase{"QuotedText", "\"777\"", "777", "777"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HubFixture, FriendScoresFillOnlyLevelsInsideTheirProgress) {
    // Level 3 gives four slots, indexes 0 to 3. Of the six elements only level 2 with 450 is
    // usable: level 7 lies past the progress, level 0 is no level, "x" is no number, -4 is no
    // score, and the last element is not an object. One bad element must not stop the rest from
    // being read.
    json e = Entry(8, 3);
    e["level_score"] = json::array({{{"level", 2}, {"score", 450}},
                                    {{"level", 7}, {"score", 900}},
                                    {{"level", 0}, {"score", 5}},
                                    {{"level", "x"}, {"score", 5}},
                                    {{"level", 3}, {"score", -4}},
                                    "not an object"});
    PlayerBasicInfor f = hub->ReadPlayer(e, IdRule::A, LevelScores::MissingAsZero);
    EXPECT_EQ(f.arrLevelScore, (std::vector<int>{0, 0, 450, 0}));
    // This entry has no level_score at all. MissingAsUnplayed then fills the three slots of level
    // 2 with -1, which keeps "not played" apart from a score of 0.
    PlayerBasicInfor r = hub->ReadPlayer(Entry(9, 2), IdRule::B, LevelScores::MissingAsUnplayed);
    EXPECT_EQ(r.arrLevelScore, (std::vector<int>{-1, -1, -1}));
    // With None the array stays empty although the entry does carry scores, so a caller that picks
    // None must not index it by level.
    EXPECT_TRUE(hub->ReadPlayer(e, IdRule::A, LevelScores::None).arrLevelScore.empty());
}

// One entry and the values it must be read as. scoreSlots is the clamped level plus one, so it
// shows that the array is sized after the clamp and not from the raw number.
struct RangeCase {
    const char* name;
    json entry;
    int level, star, coin, icon;
    std::size_t scoreSlots;
};

class HubReadsOutOfRangeNumbers : public HubFixture, public ::testing::WithParamInterface<RangeCase> {};

// MissingAsZero is used so that the score array is made; with None its size would say nothing
// about the level.
TEST_P(HubReadsOutOfRangeNumbers, ClampsInsteadOfIndexingOutOfRange) {
    const RangeCase& c = GetParam();
    PlayerBasicInfor p = hub->ReadPlayer(c.entry, IdRule::A, LevelScores::MissingAsZero);
    EXPECT_EQ(p.iLevelActive, c.level);
    EXPECT_EQ(p.iStar, c.star);
    EXPECT_EQ(p.iCoin, c.coin);
    EXPECT_EQ(p.iIndex_Icon, c.icon);
    EXPECT_EQ(p.arrLevelScore.size(), c.scoreSlots);
}

// Levels are held to 0..4000 and coins to 0..2147483647: a level of 2000000000 becomes 4000 with
// 4001 slots, and -600 becomes 0 with one slot. Numbers sent as text count as numbers. Icons 0 and
// 21, a fraction and a missing icon all give 12. An empty object is still a readable entry.
INSTANTIATE_TEST_SUITE_P(
    Numbers, HubReadsOutOfRangeNumbers,
    ::testing::Values(
        RangeCase{"Plain", {{"level", 12}, {"star", 30}, {"coin", 400}, {"index_icon", 3}}, 12, 30, 400, 3, 13},
        RangeCase{"NumbersAsText", {{"level", "12"}, {"star", "30"}, {"coin", "400"}, {"index_icon", "3"}}, 12, 30, 400, 3, 13},
        RangeCase{"NegativeLevel", {{"level", -600}, {"star", -1}, {"coin", -50}, {"index_icon", 0}}, 0, 0, 0, 12, 1},
        RangeCase{"HugeLevel", {{"level", 2000000000}, {"index_icon", 21}}, 4000, 0, 0, 12, 4001},
        RangeCase{"BeyondInt", {{"level", 99999999999LL}, {"coin", 99999999999LL}}, 4000, 0, 2147483647, 12, 4001},
        RangeCase{"WrongKinds", {{"level", "abc"}, {"star", json::array()}, {"coin", nullptr}, {"index_icon", 2.5}}, 0, 0, 0, 12, 1},
        RangeCase{"Missing", json::object(), 0, 0, 0, 12, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// --- User-info reply -------------------------------------------------------------------------

TEST_F(HubFixture, UserInfoTakesTenRecommendedAndRandomPlayersOnlyWithoutFriends) {
    // The friends list is present but empty, which is what lets the random players in. The ranks
    // cover a number, a number as text and a negative one, which must end as 4, 7 and 0.
    json reply = {{"ListUserRecommend", Entries(15)},
                  {"ListUserFriends", json::array()},
                  {"ListUserFriends_5RandomActive", Entries(5, 100)},
                  {"ListUserWaitForAcceptFriends", Entries(2, 200)},
                  {"ListUserTopLevel", Entries(3, 300)},
                  {"ListUserTopStar", Entries(1, 310)},
                  {"ListUserTopCoin", Entries(2, 320)},
                  {"UserLevelRank", 4},
                  {"UserStarRank", "7"},
                  {"UserCoinRank", -3}};
    hub->SetPlayerInfor_All_FromJson(reply);
    EXPECT_EQ(hub->pList_UserRecommend.size(), 10u);
    // The list is cut at its end: of ids 1 to 15 the first ten stay, so the last one kept is 10.
    EXPECT_EQ(hub->pList_UserRecommend.back().iIndex_Id, 10);
    EXPECT_EQ(hub->pList_UserFriends_5RandomActive.size(), 5u);
    // Random players are read with scores, since ranking looks into their arrays: level 5 gives 5
    // + 1 slots.
    EXPECT_EQ(hub->pList_UserFriends_5RandomActive[0].arrLevelScore.size(), 6u);
    EXPECT_EQ(hub->GET_NumberWaitForAccept(), 2);
    EXPECT_EQ(hub->pList_UserTop10Level_Day.size(), 3u);
    EXPECT_EQ(hub->pList_UserTop10Star_Day.size(), 1u);
    EXPECT_EQ(hub->pList_UserTop10Coin_Day.size(), 2u);
    EXPECT_EQ(hub->m_iUserLevelRank_Day, 4);
    EXPECT_EQ(hub->m_iUserStarRank_Day, 7);
    EXPECT_EQ(hub->m_iUserCoinRank_Day, 0);
}

TEST_F(HubFixture, UserInfoWithFriendsLeavesTheRandomListEmpty) {
    json friends = Entries(2, 50);
    // Only the first friend gets a score. Level 1 lands at index 1, not 0, because an entry's
    // array is indexed by the level number itself.
    friends[0]["level_score"] = json::array({{{"level", 1}, {"score", 120}}});
    hub->SetPlayerInfor_All_FromJson({{"ListUserFriends", friends}, {"ListUserFriends_5RandomActive", Entries(5, 100)}});
    ASSERT_EQ(hub->pList_UserFriends.size(), 2u);
    EXPECT_EQ(hub->pList_UserFriends[0].arrLevelScore[1], 120);
    EXPECT_EQ(hub->pList_UserFriends[0].strId_Fb, "1111111111");
    // The reply did offer five random players; having even one friend is enough for them to be
    // passed over.
    EXPECT_TRUE(hub->pList_UserFriends_5RandomActive.empty());
}

TEST_F(HubFixture, MalformedUserInfoRepliesChangeNothing) {
    // One placeholder is put in first, since a reader that wrongly cleared the list could not be
    // noticed on an empty one.
    hub->pList_UserRecommend.push_back(PlayerBasicInfor{});
    me->iCoin = 77;
    // The replies run one after another on the same hub, so a change made by any of them shows in
    // the checks after the loop. They go from bodies that are not objects, through members of the
    // wrong kind, to a real list that has no usable entry; that last one must leave the old list
    // in place too.
    for (const json& reply : {json("<html>Login to the hotel wifi</html>"), json::array({1, 2}), json(404),
                              json{{"ListUserRecommend", "not a list"}, {"ListUserFriends", 5}, {"InforUserChange", "x"}},
                              json{{"ListUserRecommend", json::array({1, "two", nullptr})}}}) {
        hub->SetPlayerInfor_All_FromJson(reply);
    }
    EXPECT_EQ(hub->pList_UserRecommend.size(), 1u);
    EXPECT_TRUE(hub->pList_UserFriends.empty());
    EXPECT_EQ(me->iCoin, 77);
}

TEST_F(HubFixture, ServerCorrectionsApplyToPresentMembersAndIgnoreBrokenOnes) {
    me->strName = "Local";
    me->iCoin = 10;
    me->iLevelActive = 5;
    // Good and broken members are mixed on purpose: each is judged by itself, so the empty name
    // and level -800 are dropped while coin "250" and the boosters still apply. Icon 40 is no
    // avatar number and must leave 12.
    hub->SetPlayerInfor_All_FromJson({{"InforUserChange",
                                       {{"name", ""}, {"level", -800}, {"coin", "250"}, {"index_icon", 40},
                                        {"booster_value", "1v2v3v4v5v6v7v8"}}}});
    EXPECT_EQ(me->strName, "Local");
    EXPECT_EQ(me->iLevelActive, 5);
    EXPECT_EQ(me->iCoin, 250);
    EXPECT_EQ(me->iIndex_Icon, 12);
    EXPECT_EQ(me->stringBoosterCurrentValue(), "1v2v3v4v5v6v7v8");
}

// --- A reply never takes progress away ---------------------------------------------------------

// Both readers of the player's own values: the user-info reply's corrections and the account reply.
enum class OwnValuesReply { Correction, Account };

// One member of a reply and the result for that member. The other two are not sent and must keep
// their starting values.
struct ProgressCase {
    const char* name;
    const char* member;  // "level", "star" or "coin"
    json value;          // null: the member is missing
    int expected;        // from level 5, 12 stars, 150 coins
};

// Runs each case through both readers, 2 x 24 tests, so that a rule changed in one reader and not
// in the other fails here.
class HubReadsProgressFromReplies
    : public HubFixture,
      public ::testing::WithParamInterface<std::tuple<OwnValuesReply, ProgressCase>> {};

TEST_P(HubReadsProgressFromReplies, NeverLowersLevelOrStarsAndIgnoresBrokenValues) {
    auto [kind, c] = GetParam();
    me->iLevelActive = 5;
    me->iStar = 12;
    me->iCoin = 150;
    json values = json::object();
    // A null leaves the member out of the reply altogether; it is not sent as a JSON null.
    if (!c.value.is_null()) values[c.member] = c.value;
    if (kind == OwnValuesReply::Correction) {
        hub->SetPlayerInfor_All_FromJson({{"InforUserChange", values}});
    } else {
        // The account reply needs a positive id, or it is refused as a whole and no value would be
        // tried. The correction needs none.
        values["index_id"] = 31;
        ASSERT_TRUE(hub->SetPlayerInfor_Me_FromJson(&values));
    }
    std::string m = c.member;
    // The two members that were not sent are checked as well, so a value written to the wrong
    // field is caught.
    EXPECT_EQ(me->iLevelActive, m == "level" ? c.expected : 5);
    EXPECT_EQ(me->iStar, m == "star" ? c.expected : 12);
    EXPECT_EQ(me->iCoin, m == "coin" ? c.expected : 150);
}

// Level and stars can only rise: 7 replaces 5, "0" does not. Coins follow the server both ways, so
// "0" takes 150 down to 0. Unusable numbers are ignored and not clamped, unlike in a list entry:
// coin 99999999999 leaves 150 here, where ReadPlayer gives 2147483647. An empty text is no number
// either and must not be read as 0.
const ProgressCase kProgressCases[] = {
    {"LevelHigher", "level", 7, 7},          {"LevelLower", "level", "0", 5},
    {"LevelMissing", "level", nullptr, 5},   {"LevelNotANumber", "level", "abc", 5},
    {"LevelHuge", "level", 1e300, 5},        {"LevelBeyondInt", "level", 99999999999LL, 5},
    {"LevelNegative", "level", -4, 5},       {"LevelPastTheLast", "level", 4001, 5},
    {"LevelFraction", "level", 6.5, 5},      {"StarsHigher", "star", "15", 15},
    {"StarsLower", "star", 3, 12},           {"StarsMissing", "star", nullptr, 12},
    {"StarsNotANumber", "star", "abc", 12},  {"StarsHuge", "star", 1e300, 12},
    {"StarsBeyondInt", "star", 99999999999LL, 12}, {"StarsNegative", "star", -1, 12},
    {"CoinsHigher", "coin", 200, 200},       {"CoinsLower", "coin", "0", 0},
    {"CoinsMissing", "coin", nullptr, 150},  {"CoinsNotANumber", "coin", "abc", 150},
    {"CoinsHuge", "coin", 1e300, 150},       {"CoinsBeyondInt", "coin", 99999999999LL, 150},
    {"CoinsNegative", "coin", -5, 150},      {"CoinsEmptyText", "coin", "", 150},
};

INSTANTIATE_TEST_SUITE_P(Values, HubReadsProgressFromReplies,
                         ::testing::Combine(::testing::Values(OwnValuesReply::Correction, OwnValuesReply::Account),
                                            ::testing::ValuesIn(kProgressCases)),
                         [](const auto& info) {
                             // The reader's name goes in front because both readers share the case
                             // names and GoogleTest wants each generated name to be unique, as in
                             // CorrectionLevelLower and AccountLevelLower.
                             return std::string(std::get<0>(info.param) == OwnValuesReply::Correction ? "Correction"
                                                                                                       : "Account") +
                                    std::get<1>(info.param).name;
                         });

TEST_F(HubFixture, EveryChangeAReplyMakesToTheRecordIsLogged) {
    me->iLevelActive = 5;
    me->iStar = 12;
    me->iCoin = 150;
    me->strName = "Local";
    std::vector<std::string> lines;
    // The sink writes into a local vector through a reference, so it has to be removed before the
    // test returns.
    int sink = Log::AddSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    // Covers each outcome a line can report: level 7 is taken, 3 stars are below 12 and refused,
    // coins fall to 90, and the name and avatar change.
    hub->SetPlayerInfor_All_FromJson(
        {{"InforUserChange", {{"level", 7}, {"star", 3}, {"coin", 90}, {"name", "Quentin"}, {"index_icon", 4}}}});
    Log::RemoveSink(sink);
    auto logged = [&](const std::string& part) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(logged("level 5 -> 7"));
    EXPECT_TRUE(logged("coins 150 -> 90"));
    EXPECT_TRUE(logged("kept stars 12"));
    EXPECT_TRUE(logged("name changed"));
    EXPECT_TRUE(logged("avatar 12 -> 4"));
    lines.clear();
    sink = Log::AddSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    // Level 7 is what the record already holds by now, so the news in this reply is the boosters
    // and one level result.
    json account = {{"index_id", 31}, {"level", 7}, {"booster_value", "1v0v0v0v0v0v0v2"},
                    {"json_levels", json::array({{{"Level", 2}, {"Score", 150}}})}};
    ASSERT_TRUE(hub->SetPlayerInfor_Me_FromJson(&account));
    Log::RemoveSink(sink);
    EXPECT_TRUE(logged("boosters 0v0v0v0v0v0v0v0 -> 1v0v0v0v0v0v0v2"));
    EXPECT_TRUE(logged("results of 1 levels taken"));
    EXPECT_FALSE(logged("Quentin")) << "the name itself stays out of the log";
}

TEST_F(HubFixture, ServerCorrectionNeverUndoesAChangeMadeWhileTheRequestWasOut) {
    me->iCoin = 100;
    me->iStar = 9;
    // Taken before the coins change, as a caller would when sending its request. The reader
    // compares this copy with the record to see which values moved in the meantime.
    ClientGameController::CorrectableValues sent = hub->CurrentCorrectableValues();
    me->iCoin = 160;  // a win paid coins while the fetch was in flight
    // Coins were 100 when sent and are 160 now, so the server's 100 is out of date and dropped.
    // Stars are still the 9 that was sent, so 12 is taken. The check works value by value, not on
    // the reply as a whole.
    hub->SetPlayerInfor_All_FromJson({{"InforUserChange", {{"coin", 100}, {"star", 12}}}}, &sent);
    EXPECT_EQ(me->iCoin, 160);
    EXPECT_EQ(me->iStar, 12);
}

// --- Top-10, accept and conflict replies -----------------------------------------------------

TEST_F(HubFixture, TopTenRepliesReplaceTheirListsAndKeepThemOnABadBody) {
    // Two old entries are put in so that the three from the reply can be seen to replace them and
    // not to be appended, which would give five.
    hub->pList_UserTop10Level_Week = {PlayerBasicInfor{}, PlayerBasicInfor{}};
    hub->ProgressData_Top10Week_FromJson({{"ListUserTopLevel_Week", Entries(3)}, {"ListUserTopCoin_Week", Entries(1)},
                                          {"UserLevelRank_Week", 2}, {"UserCoinRank_Week", 9}});
    EXPECT_EQ(hub->pList_UserTop10Level_Week.size(), 3u);
    // The reply has neither a star list nor a star rank; the list is empty and the rank 0
    // afterwards.
    EXPECT_TRUE(hub->pList_UserTop10Star_Week.empty());
    EXPECT_EQ(hub->pList_UserTop10Coin_Week.size(), 1u);
    EXPECT_EQ(hub->m_iUserLevelRank_Week, 2);
    EXPECT_EQ(hub->m_iUserStarRank_Week, 0);
    EXPECT_EQ(hub->m_iUserCoinRank_Week, 9);
    EXPECT_EQ(hub->pList_UserTop10Level_Week[0].strId_Fb, "");  // rule B

    // A body that is bare text is no reply, so the three entries read above must survive it.
    hub->ProgressData_Top10Week_FromJson(json("Internal Server Error"));
    EXPECT_EQ(hub->pList_UserTop10Level_Week.size(), 3u);
    // Day and all-time replies have their own member names and fill their own lists, so the weekly
    // ones are not involved.
    hub->ProgressData_Top10Day_FromJson({{"ListUserTopStar_Day", Entries(2)}, {"UserStarRank_Day", 1}});
    hub->ProgressData_Top10AllTime_FromJson({{"ListUserTopStar_AllTime", Entries(4)}, {"UserStarRank_AllTime", 8}});
    EXPECT_EQ(hub->pList_UserTop10Star_Day.size(), 2u);
    EXPECT_EQ(hub->m_iUserStarRank_Day, 1);
    EXPECT_EQ(hub->pList_UserTop10Star_AllTime.size(), 4u);
    EXPECT_EQ(hub->m_iUserStarRank_AllTime, 8);
}

TEST_F(HubFixture, AcceptReplyAppendsNewFriendsAndRefreshesKnownOnes) {
    // Starts with friend 1 at level 2, which the next reply brings again at level 4.
    hub->SetPlayerInfor_FriendsList_FromJson({{"ListUserFriends", json::array({Entry(1, 2)})}});
    json again = Entry(1, 4);
    hub->SetPlayerInfor_FriendsList_FromJson({{"ListUserFriends", json::array({again, Entry(2, 1)})}});
    ASSERT_EQ(hub->pList_UserFriends.size(), 2u);
    // The known friend is matched by id and replaced in its place. Its score array grows with it,
    // from 3 slots to 5, so ranking can reach the new levels. The new friend goes to the end.
    EXPECT_EQ(hub->pList_UserFriends[0].iLevelActive, 4);
    EXPECT_EQ(hub->pList_UserFriends[0].arrLevelScore.size(), 5u);
    EXPECT_EQ(hub->pList_UserFriends[1].iIndex_Id, 2);
}

TEST_F(HubFixture, ConflictReplyFillsTheCloudCopyWithItsScores) {
    // The copy carries id_fb and index_icon as well, to show that these two are not taken over
    // from it.
    json data = {{"index_id", 55}, {"name", "Cloud"}, {"level", 2}, {"star", 6}, {"coin", 90},
                 {"booster_value", "0v1v0v0v0v0v0v0"}, {"id_fb", "999"}, {"index_icon", 3},
                 {"level_score", json::array({{{"level", 2}, {"score", 310}}})}};
    EXPECT_TRUE(hub->SetPlayerInfor_ServerDataUser_FromJson({{"code", "5011.2"}, {"server_data", data}}));
    ASSERT_TRUE(hub->pServerDataUser);
    EXPECT_EQ(hub->pServerDataUser->iIndex_Id, 55);
    EXPECT_EQ(hub->pServerDataUser->strBoosterValue, "0v1v0v0v0v0v0v0");
    // Level 2 gives three slots and its score lands at index 2; levels without a result read 0.
    EXPECT_EQ(hub->pServerDataUser->arrLevelScore, (std::vector<int>{0, 0, 310}));
    EXPECT_EQ(hub->pServerDataUser->strId_Fb, "1111111111");  // keeps its default
    EXPECT_EQ(hub->pServerDataUser->iIndex_Icon, 12);

    // Here one broken number refuses the whole copy, where a correction would drop just that
    // value. An id must be a positive number, and level, coin and star must be in range. A refused
    // copy returns false and leaves the earlier one, id 55, untouched.
    for (const json& bad : {json("oops"), json::object(), json{{"index_id", 0}}, json{{"index_id", "abc"}},
                            json{{"index_id", 9}, {"level", 99999999999LL}}, json{{"index_id", 9}, {"coin", 1e300}},
                            json{{"index_id", 9}, {"star", -1}}, json{{"index_id", 9}, {"level", "lots"}}}) {
        EXPECT_FALSE(hub->SetPlayerInfor_ServerDataUser_FromJson({{"code", "5011.2"}, {"server_data", bad}})) << bad;
        EXPECT_EQ(hub->pServerDataUser->iIndex_Id, 55) << bad;
    }
    EXPECT_FALSE(hub->SetPlayerInfor_ServerDataUser_FromJson({{"code", "5011.2"}}));
    EXPECT_EQ(hub->pServerDataUser->iIndex_Id, 55);
}

// --- Account reply ---------------------------------------------------------------------------

class HubRefusesAccountRepliesWithoutAnId : public HubFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(HubRefusesAccountRepliesWithoutAnId, AndKeepsTheRecord) {
    me->strName = "Keeper";
    me->iCoin = 42;
    // The third argument turns exceptions off: text that is not JSON gives a discarded value,
    // which is handed to the reader like any other body.
    json reply = json::parse(GetParam(), nullptr, false);
    EXPECT_FALSE(hub->SetPlayerInfor_Me_FromJson(&reply));
    EXPECT_FALSE(me->bIsCreateOnServer);
    EXPECT_EQ(me->iIndex_Id, 0);
    EXPECT_EQ(me->strName, "Keeper");
    EXPECT_EQ(me->iCoin, 42);
}

// Covers bodies that are no object, objects without an id, and ids that are zero, negative, text
// or too large for an int. The coin beside id 0 must not slip through: the record keeps its 42.
INSTANTIATE_TEST_SUITE_P(Bodies, HubRefusesAccountRepliesWithoutAnId,
                         ::testing::Values("not json at all", "404", "{}", "[]", R"({"index_id": 0, "coin": 5})",
                                           R"({"index_id": -3})", R"({"index_id": "abc"})",
                                           R"({"index_id": 99999999999})"));

TEST_F(HubFixture, AccountReplyWithoutDataStillMakesTheLevelArrays) {
    // The array is emptied first so that its size afterwards proves the call made it. Even without
    // data the 4000 slots must exist, because other code indexes them by level.
    me->arrLevelScore.clear();
    EXPECT_FALSE(hub->SetPlayerInfor_Me_FromJson(nullptr));
    EXPECT_EQ(me->arrLevelScore.size(), 4000u);
}

TEST_F(HubFixture, AccountReplyFillsTheRecordAndIgnoresOutOfRangeNumbers) {
    // The id comes as text and is still accepted. The empty id_fb leads to the "1111111111" marker
    // and icon 0 to avatar 12, while star -2 is ignored and leaves 0.
    json reply = {{"index_id", "1001"}, {"id_fb", ""}, {"name", "Ann & Bo"}, {"level", 4500}, {"star", -2},
                  {"coin", 320}, {"index_icon", 0}, {"booster_value", "1v0v0v2v0v0v0v3"}};
    ASSERT_TRUE(hub->SetPlayerInfor_Me_FromJson(&reply));
    EXPECT_EQ(me->iIndex_Id, 1001);
    EXPECT_TRUE(me->bIsCreateOnServer);
    EXPECT_EQ(me->strId_Fb(), "1111111111");
    EXPECT_EQ(me->strName, "Ann & Bo");
    EXPECT_EQ(me->iLevelActive, 0);  // 4500 is no level count: neither clamped nor read as 0
    EXPECT_EQ(me->iStar, 0);
    EXPECT_EQ(me->iCoin, 320);
    EXPECT_EQ(me->iIndex_Icon, 12);
    EXPECT_EQ(me->stringBoosterCurrentValue(), "1v0v0v2v0v0v0v3");
}

TEST_F(HubFixture, AccountLevelsNeverLowerABetterLocalScore) {
    me->arrLevelScore[0] = 250;  // level 1: local better than the server's 150
    me->arrStar[0] = 2;
    me->arrLevelScore[1] = 120;  // level 2: server better
    me->arrBonusMark[1] = 1;
    // Scores are merged level by level. Level 1 keeps its better 250; level 2 rises from 120 to
    // 300. Level "1500" is text and lands at index 1499. Levels 0 and 4001 are out of range, and
    // "lots" and -5 are no scores, so those four entries are skipped without spoiling the others.
    json reply = {{"index_id", 7},
                  {"json_levels", json::array({{{"Level", "1"}, {"Score", "150"}},
                                               {{"Level", 2}, {"Score", 300}},
                                               {{"Level", "1500"}, {"Score", "210"}},
                                               {{"Level", "0"}, {"Score", "10"}},
                                               {{"Level", "4001"}, {"Score", "10"}},
                                               {{"Level", "3"}, {"Score", "lots"}},
                                               {{"Level", "4"}, {"Score", "-5"}}})}};
    ASSERT_TRUE(hub->SetPlayerInfor_Me_FromJson(&reply));
    EXPECT_EQ(me->arrLevelScore[0], 250);
    EXPECT_EQ(me->arrSynchMark[0], 0);  // the better local score still has to go out
    EXPECT_EQ(me->arrStar[0], 2);
    EXPECT_EQ(me->arrLevelScore[1], 300);
    // The score now equals the server's, so the level is marked as synchronised and its stars are
    // worked out anew: 300 points give 3.
    EXPECT_EQ(me->arrSynchMark[1], 1);
    EXPECT_EQ(me->arrStar[1], 3);
    // The bonus mark is local knowledge that the reply does not carry, so taking over the score
    // must not reset it.
    EXPECT_EQ(me->arrBonusMark[1], 1);
    EXPECT_EQ(me->arrLevelScore[1499], 210);
    EXPECT_EQ(me->arrStar[1499], 2);
    EXPECT_EQ(me->arrBonusMark[1499], 0);
    EXPECT_EQ(me->arrLevelScore[2], 0);
    EXPECT_EQ(me->arrLevelScore[3], 0);
    EXPECT_EQ(me->arrSynchMark[2], 0);
    // Level 1500 lies outside the current world pair: its block is written too.
    EXPECT_TRUE(XMLParser::FileExistsInDirectory("UserLevelsScore2000.xml", me->names.strXML_PathToSave, true));
    // No level of the reply belongs to the 3000 block, so no file is written for it.
    EXPECT_FALSE(XMLParser::FileExistsInDirectory("UserLevelsScore3000.xml", me->names.strXML_PathToSave, true));
}

TEST_F(HubFixture, AccountLevelsThatAreNotAnArrayAreSkipped) {
    // An object, a text, a number and a null in place of the array. The id is valid, so the reply
    // as a whole is still accepted and only the levels are left out.
    for (const char* levels : {"{}", "\"{}\"", "5", "null"}) {
        json reply = {{"index_id", 7}, {"json_levels", json::parse(levels)}};
        EXPECT_TRUE(hub->SetPlayerInfor_Me_FromJson(&reply)) << levels;
    }
    EXPECT_EQ(hub->GET_pMeJsonLevelsNotSynch(), "");
}

// --- Synchronisation marks -------------------------------------------------------------------

TEST_F(HubFixture, UnsynchronisedLevelsListOnlyScoredUnmarkedLevelsInOrder) {
    // With nothing to send the result is an empty string, not "[]", so a caller can test it for
    // emptiness.
    EXPECT_EQ(hub->GET_pMeJsonLevelsNotSynch(), "");
    me->arrLevelScore[8] = 900;
    me->arrLevelScore[2] = 300;
    me->arrLevelScore[4] = 500;
    me->arrSynchMark[4] = 1;
    // Index 2 goes out as level "3" and index 8 as "9", with numbers written as text. Level 5 has
    // a score too but is already marked, so it is left out. The order is by level, although level
    // 9 was set first.
    EXPECT_EQ(hub->GET_pMeJsonLevelsNotSynch(), R"([{"Level":"3","Score":"300"},{"Level":"9","Score":"900"}])");
}

// The server's list as it arrives and the full set of levels marked after it, so a mark too many
// fails as well as one too few.
struct SynchCase {
    const char* text;
    std::vector<int> marked;  // 1-based levels expected marked afterwards
};

class HubMarksSynchronisedLevels : public HubFixture, public ::testing::WithParamInterface<SynchCase> {};

TEST_P(HubMarksSynchronisedLevels, FromTheServersList) {
    // Levels 3, 7 and 9 have a score.
    me->arrLevelScore[2] = 300;
    me->arrLevelScore[6] = 700;
    me->arrLevelScore[8] = 900;
    hub->SET_pMeLevelSynchedFromString(GetParam().text);
    std::vector<int> marked;
    // Walks over all 4000 marks and turns each index back into a level number.
    for (int k = 0; k < 4000; ++k)
        if (me->arrSynchMark[k]) marked.push_back(k + 1);
    EXPECT_EQ(marked, GetParam().marked) << GetParam().text;
}

// A number alone in its list is marked even without a score, as ",5," and "4000" show. In "5,7"
// level 5 has no score and stays unmarked, while 7 is marked. Spaces and line ends around a number
// are dropped, but "5 6", "5;6" and "5.0" are no numbers. Numbers outside 1..4000 are passed over,
// and a bad item does not stop the good ones beside it.
INSTANTIATE_TEST_SUITE_P(Lists, HubMarksSynchronisedLevels,
                         ::testing::Values(SynchCase{",5,", {5}}, SynchCase{"5,7", {7}}, SynchCase{"7", {7}},
                                           SynchCase{"", {}}, SynchCase{",,", {}}, SynchCase{"0", {}},
                                           SynchCase{"4001", {}}, SynchCase{"-3,7", {7}},
                                           SynchCase{"abc", {}}, SynchCase{"7,x,99999999999", {7}},
                                           SynchCase{"4000", {4000}}, SynchCase{"3, 9", {3, 9}},
                                           SynchCase{" 5", {5}}, SynchCase{"5\n", {5}}, SynchCase{"\t5 \r\n", {5}},
                                           SynchCase{" 3 ,\n9 , ", {3, 9}}, SynchCase{", 5 ,", {5}},
                                           SynchCase{"5 6", {}}, SynchCase{"5;6", {}}, SynchCase{"5.0", {}},
                                           SynchCase{" \n ", {}}));

// --- Place, world and small operations -------------------------------------------------------

TEST_F(HubFixture, RankAmongFriendsPutsThePlayerFirstAmongEqualScores) {
    PlayerBasicInfor a, b;
    // The friends' score for level 3 sits at index 3, the player's own at index 2.
    a.arrLevelScore = {0, 0, 0, 500};
    b.arrLevelScore = {0, 0, 0, 300};
    hub->pList_UserFriends = {a, b};
    me->arrLevelScore[2] = 300;
    // One friend with 500 is ahead. The other has the same 300 as the player and does not push the
    // player down, so the place is 2.
    EXPECT_EQ(hub->getRankMeOnLevel(3), 2);
    me->arrLevelScore[2] = 0;
    // A score of 0 means the level has no result, and then there is no place; 0 is also the answer
    // for a level outside 1..4000.
    EXPECT_EQ(hub->getRankMeOnLevel(3), 0);
    me->arrLevelScore[2] = 600;
    EXPECT_EQ(hub->getRankMeOnLevel(3), 1);
    EXPECT_EQ(hub->getRankMeOnLevel(0), 0);
    EXPECT_EQ(hub->getRankMeOnLevel(4001), 0);
}

TEST_F(HubFixture, RankAmongRandomPlayersSkipsUnplayedAndShortEntries) {
    PlayerBasicInfor unplayed, shortOne, better;
    unplayed.arrLevelScore = {-1, -1, -1};
    shortOne.arrLevelScore = {-1};
    better.arrLevelScore = {-1, -1, 900};
    // There are no friends here, so the random players are ranked against. On level 2 the first
    // has -1 and the second has no index 2 at all; both are skipped without reading past the short
    // array. Only 900 beats 50, which gives place 2.
    hub->pList_UserFriends_5RandomActive = {unplayed, shortOne, better};
    me->arrLevelScore[1] = 50;
    EXPECT_EQ(hub->getRankMeOnLevel(2), 2);
}

TEST_F(HubFixture, WorldOfTheCurrentLevelIsStoredUnlessAllLevelsAreCleared) {
    // A world has 500 levels, and the count of cleared levels is also the index of the current
    // one: 499 / 500 + 1 is world 1, 500 gives world 2, and 3999 gives world 8. A negative count
    // is treated as the start.
    struct Case {
        int cleared;
        const char* world;
    } cases[] = {{0, "2.MapScene_World1"}, {499, "2.MapScene_World1"}, {500, "2.MapScene_World2"},
                 {999, "2.MapScene_World2"}, {3999, "2.MapScene_World8"}, {-700, "2.MapScene_World1"}};
    for (const Case& c : cases) {
        me->iLevelActive = c.cleared;
        hub->CheckLevelAtWorld();
        EXPECT_EQ(Prefs::GetString("LAST-WORLD"), c.world) << c.cleared;
    }
    // With 4000 cleared there is no current level, and 4000 / 500 + 1 would name a ninth world.
    // The preference still reads world 1, the value the -700 case left.
    me->iLevelActive = 4000;
    hub->CheckLevelAtWorld();
    EXPECT_EQ(Prefs::GetString("LAST-WORLD"), "2.MapScene_World1");
}

TEST_F(HubFixture, StarsOfAScoreFollowTheLevelThresholds) {
    struct Case {
        // A star is won on reaching a threshold, not on passing it: at index 0 a score of 99 gives
        // none, 100 one, 200 two and 300 three. Thresholds depend on the level, since the same 200
        // gives no star at index 2999. Indexes -1 and 4000 lie just outside the table and give 0.
        int levelIndex, score, stars;
    } cases[] = {{0, 0, 0}, {0, 99, 0}, {0, 100, 1}, {0, 199, 1}, {0, 200, 2}, {0, 299, 2}, {0, 300, 3},
                 {0, 5000, 3}, {1, 250, 2}, {-1, 500, 0}, {4000, 500, 0}, {2999, 200, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ClientGameController::LoadLevelScoreStar(c.levelIndex, c.score), c.stars)
            << "level index " << c.levelIndex << " score " << c.score;
}

TEST_F(HubFixture, RecommendedPlayerMovesToTheQueueAndRequestsCanBeDropped) {
    // Recommended players get ids 10 to 12 and the waiting requests ids 20 and 21.
    hub->SetPlayerInfor_All_FromJson({{"ListUserRecommend", Entries(3, 10)}, {"ListUserWaitForAcceptFriends", Entries(2, 20)}});
    hub->RemoveUserFromListRecommend(11);
    // An id that is not in the list must do nothing: the queue still holds one player afterwards,
    // with no empty entry added.
    hub->RemoveUserFromListRecommend(99);
    ASSERT_EQ(hub->pList_UserAddFriends.size(), 1u);
    EXPECT_EQ(hub->pList_UserAddFriends[0].iIndex_Id, 11);
    EXPECT_EQ(hub->pList_UserRecommend.size(), 2u);
    hub->RemoveUserFromListWaitAccept(20);
    EXPECT_EQ(hub->GET_NumberWaitForAccept(), 1);
}

// Only the avatar shown is read from the art, once.
TEST_F(HubFixture, AvatarsListedByNameAreReadWhenFirstShown) {
    // Records each name the loader is asked for, so the test can count reads as well as check the
    // picture.
    std::vector<std::string> reads;
    Sprites::SetNameLoader([&](std::string_view name) {
        if (name.empty()) return;
        reads.emplace_back(name);
        // Registering the picture under its name is what lets a later lookup find it without
        // asking the loader again.
        Sprites::Register(std::string(name), std::make_shared<Sprite>());
    });
    hub->arrAvatarNamesOffline = {"Test/avatar_1", "Test/avatar_2", "Test/avatar_3"};
    // The slots exist but are empty, one per name, as when the art has been listed but not yet
    // read.
    hub->arrSpriteAvatarOffline.assign(3, nullptr);
    me->iIndex_Icon = 2;
    // Shown twice: the first time reads the picture, the second must use the one already there.
    // Icon 2 counts from 1, so it means avatar_2 at index 1.
    for (int shown = 0; shown < 2; ++shown) {
        hub->SET_AvatarFor_Me();
        ASSERT_NE(me->spriteAvata, nullptr);
        EXPECT_EQ(me->spriteAvata, Sprites::Find("Test/avatar_2"));
    }
    EXPECT_EQ(reads, std::vector<std::string>{"Test/avatar_2"});
    EXPECT_EQ(hub->arrSpriteAvatarOffline[0], nullptr);
    EXPECT_EQ(hub->arrSpriteAvatarOffline[2], nullptr);
    // The loader is shared by the whole program and refers to this test's local list, so it must
    // go before the list does. The registered pictures are cleared so that later tests do not find
    // them.
    Sprites::SetNameLoader(nullptr);
    Sprites::Clear();
}

TEST_F(HubFixture, AvatarFollowsTheRecordAndAChangeIsAnnounced) {
    auto a = std::make_shared<Sprite>();
    auto b = std::make_shared<Sprite>();
    hub->arrSpriteAvatarOffline = {a, b};
    me->iIndex_Icon = 2;
    hub->SET_AvatarFor_Me();
    EXPECT_EQ(me->spriteAvata, b);
    me->iIndex_Icon = 9;  // no such picture: falls back to the last one the scene set
    hub->SET_AvatarFor_Me();
    EXPECT_EQ(me->iIndex_Icon, 2);
    int raised = 0;
    // Adding a handler returns a token, which is the way to remove it again. The handler refers to
    // the local counter, so it is taken off before the test ends.
    auto token = ClientGameController::OnChangeAvatar += [&] { ++raised; };
    hub->changeAvataPMe(a);
    ClientGameController::OnChangeAvatar -= token;
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(me->spriteAvata, a);
}

TEST_F(HubFixture, SummaryInThePreferencesHoldsEveryValueAsText) {
    me->iIndex_Id = 31;
    me->strName = "Zoë";
    me->arrLevelScore[0] = 120;
    hub->SavePlayerInfor2Client_DataMe();
    // Numbers are stored as text, and the level scores as a single comma-separated text inside the
    // JSON, not as an array. A reader has to split it: the 4000 entries begin with level 1.
    json doc = json::parse(Prefs::GetString("JsonPlayerInforMe"));
    EXPECT_EQ(doc["index_id"], "31");
    EXPECT_EQ(doc["id_fb"], "1111111111");
    EXPECT_EQ(doc["name"], "Zoë");
    std::string scores = doc["level_score"];
    EXPECT_EQ(ClientGameController::CountElementOfStringArr(scores), 4000);
    EXPECT_EQ(scores.substr(0, 6), "120,0,");
}

TEST(HubCommaLists, ConvertBothWays) {
    // These helpers are static and need no hub, so the test runs without the fixture.
    EXPECT_EQ(ClientGameController::ArrayLevel2String({3, 0, 12}), "3,0,12");
    EXPECT_EQ(ClientGameController::ArrayLevel2String({}), "");
    EXPECT_EQ(ClientGameController::StringLevel2Array("3,0,12"), (std::vector<int>{3, 0, 12}));
    // An item that is no number and the empty one after the last comma both become 0, which keeps
    // the later items at their positions.
    EXPECT_EQ(ClientGameController::StringLevel2Array("4,x,"), (std::vector<int>{4, 0, 0}));
    // This variant leaves out the first item, so index 0 of the result is the second number in the
    // text.
    EXPECT_EQ(ClientGameController::StringLevel2Array_ForMoreMax("9,1,2"), (std::vector<int>{1, 2}));
    EXPECT_EQ(ClientGameController::CountElementOfStringArr("1,2,3"), 3);
    // The count is the number of commas plus one, so an empty text counts as one element although
    // an empty array is written as "". Check for an empty text before relying on the count.
    EXPECT_EQ(ClientGameController::CountElementOfStringArr(""), 1);
}

}  // namespace
