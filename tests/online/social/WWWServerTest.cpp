// The dormant score-service client against a loopback score service.
#include <gtest/gtest.h>

#include "data/GameData.h"
#include "online/WWWServer.h"
#include "online/support/HubFixture.h"
#include "online/support/Pump.h"
#include "online/support/ScoreServiceDouble.h"
#include "platform/net/Http.h"
#include "platform/sys/Crypto.h"
#include "platform/sys/Log.h"
#include "platform/sys/Settings.h"
#include "support/RecordLink.h"

namespace {

// The client's coroutines run against a loopback service, and each test then looks at three
// things: the requests that arrived, the scores the client holds and the local record. SetUp
// points the settings at the service and links the record, and Run starts a coroutine and waits
// for its replies. A reply is set before Run, because the request is answered inside it. After
// every test of the fixture, TearDown also searches the collected log for the key.
constexpr const char* kKey = "Zq4Lp8Rt2W";

class WWWServerTest : public HubFixture {
protected:
    // The base fixture comes first because the record it provides is linked here. Settings are
    // overridden before any client exists, since Client creates it on first use.
    void SetUp() override {
        HubFixture::SetUp();
        Http::AttachToEngine();
        Settings::Override("score_service_url", service.BaseUrl() + "/");
        Settings::Override("score_service_secret", kKey);
        link.record = me;
        link.loadedLevel = 5;
        GameData::link = &link;
        me->iLevelActive = 9;  // level 10 is being played
        logSink = Log::AddSink([this](LogLevel, std::string_view line) { logged += std::string(line) + "\n"; });
    }
    // The sink is removed before the log is searched, so nothing is written to the string
    // meanwhile. The link is reset because it points into this fixture, which is about to go away.
    void TearDown() override {
        Log::RemoveSink(logSink);
        EXPECT_EQ(logged.find(kKey), std::string::npos) << "the key reached the log";
        GameData::link = nullptr;
        Http::AbortAll();
        Settings::ClearOverrides();
        HubFixture::TearDown();
    }
    // Creating the client late lets a test replace the address or the key first, as the settings
    // tests do.
    WWWServer* Client() {
        if (!client) client = GameObject::Create("WWWServer")->AddComponent<WWWServer>();
        return client;
    }
    void Run(Routine routine) {
        Client()->StartCoroutine(std::move(routine));
        SettleHttp();
        SettleHttp();  // a post the reply started
    }
    // Writes the record directly, with level 1 at index 0. The star total is left alone, so a test
    // that checks the total has to set it too.
    void Local(int level, int score, int star) {
        me->arrLevelScore[level - 1] = score;
        me->arrStar[level - 1] = star;
    }

    ScoreServiceDouble service;
    RecordLink link;
    WWWServer* client = nullptr;
    std::string logged;
    int logSink = 0;
};

TEST_F(WWWServerTest, PostsAreSignedOverIdLevelAndScoreButNotStars) {
    // The two posts differ in their stars alone, so equal hashes show that the star count is not
    // part of the signed text.
    Run(Client()->PostScoreStar("1234567890", 12, 4500, 2));
    Run(Client()->PostScoreStar("1234567890", 12, 4500, 3));
    auto posts = service.Requests("addscore.php");
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].path, "/zorvelina/score/addscore.php");
    EXPECT_EQ(posts[0].Param("fb_id"), "1234567890");
    EXPECT_EQ(posts[0].Param("level"), "12");
    EXPECT_EQ(posts[0].Param("score"), "4500");
    EXPECT_EQ(posts[0].Param("star"), "2");
    // The parts are joined without separators, "1234567890124500" and then the key, in exactly
    // this order.
    EXPECT_EQ(posts[0].Param("hash"), Crypto::Md5Hex(std::string("1234567890") + "12" + "4500" + kKey));
    EXPECT_EQ(posts[0].Param("hash").size(), 32u);
    EXPECT_EQ(posts[1].Param("star"), "3");
    EXPECT_EQ(posts[0].Param("hash"), posts[1].Param("hash"));
}

TEST_F(WWWServerTest, FriendIdsGoAsOneEscapedValueSignedOverTheLevel) {
    service.Reply("");
    // The ids are joined with underscores into one value and then escaped: the space becomes "+",
    // "&" becomes "%26" and "=" becomes "%3D". Without that, the third id would end the value and
    // add a parameter named x, which the last check rules out.
    Run(Client()->GetFriendScoresStars({"111", "2 2", "3&x=1"}, 7));
    auto reads = service.Requests("getscore.php");
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_NE(reads[0].target.find("fb_ids=111_2+2_3%26x%3D1&level=7&hash="), std::string::npos) << reads[0].target;
    EXPECT_EQ(reads[0].Param("fb_ids"), "111_2 2_3&x=1");
    EXPECT_EQ(reads[0].Param("hash"), Crypto::Md5Hex(std::string("7") + kKey));
    EXPECT_EQ(reads[0].params.count("x"), 0u);
}

TEST(WWWServerDigest, IsLowerCaseHexOfTheUtf8Bytes) {
    EXPECT_EQ(WWWServer::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(WWWServer::Md5Sum("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // One letter outside ASCII, given as its two UTF-8 bytes, shows that bytes and not characters
    // are hashed.
    EXPECT_EQ(WWWServer::Md5Sum("\xC3\xA9"), Crypto::Md5Hex("\xC3\xA9"));
}

// A service reply and a local best for level 4, with what the client and the record should hold
// afterwards.
struct ReconcileCase {
    const char* name;
    const char* reply;
    int status;
    int localScore, localStar;
    int myScore;                 // after the request
    int keptScore, keptStar;     // the local best afterwards
    const char* posted;          // the score posted back, "" for none
};

class WWWServerReconcile : public WWWServerTest, public ::testing::WithParamInterface<ReconcileCase> {};

// The higher score wins: a better service result is stored locally, a better local one is posted
// back, and a tie does neither. For "555_900_3" against 500 the record becomes 900 with 3 stars
// and nothing is posted; for "555_100_1" it stays at 500, and 500 is posted.
TEST_P(WWWServerReconcile, ReadsTheServicesResultAndKeepsTheBetterOne) {
    const ReconcileCase& c = GetParam();
    Local(4, c.localScore, c.localStar);
    // The total is made equal to this level's stars, so it must move with them, from 2 to 3 when
    // the service is better.
    me->iStar = c.localStar;
    service.Reply(c.reply, c.status);
    Run(Client()->GetMyScoreStar("555", 4));
    EXPECT_EQ(Client()->myScore, c.myScore);
    EXPECT_EQ(GameData::GetLevelScore(4), c.keptScore);
    EXPECT_EQ(GameData::GetLevelStar(4), c.keptStar);
    EXPECT_EQ(me->iStar, c.keptStar);
    auto posts = service.Requests("addscore.php");
    ASSERT_EQ(posts.size(), std::string(c.posted).empty() ? 0u : 1u);
    if (!posts.empty()) {
        EXPECT_EQ(posts[0].Param("score"), c.posted);
    }
    EXPECT_EQ(me->iLevelActive, 9) << "a result from the service never unlocks a level";
}

// Stars are held to 3, so 7 is stored as 3, and -50 counts as 0 and loses to the local score. An
// empty reply means the service has no score, so a local one is posted. A malformed reply leaves
// myScore at 0 and posts nothing, so broken text does not pass for a missing score; a failed
// request leaves myScore at the local 500.
INSTANTIATE_TEST_SUITE_P(
    Replies, WWWServerReconcile,
    ::testing::Values(ReconcileCase{"ServiceBetter", "555_900_3", 200, 500, 2, 900, 900, 3, ""},
                      ReconcileCase{"StarsClamped", "555_900_7", 200, 500, 2, 900, 900, 3, ""},
                      ReconcileCase{"Equal", "555_500_2", 200, 500, 2, 500, 500, 2, ""},
                      ReconcileCase{"LocalBetter", "555_100_1", 200, 500, 2, 500, 500, 2, "500"},
                      ReconcileCase{"NegativeScoreIsZero", "555_-50_1", 200, 500, 2, 500, 500, 2, "500"},
                      ReconcileCase{"EmptyWithLocal", "", 200, 500, 2, 500, 500, 2, "500"},
                      ReconcileCase{"EmptyWithoutLocal", " \n", 200, 0, 0, 0, 0, 0, ""},
                      ReconcileCase{"ScoreNoNumber", "555_lots_3", 200, 500, 2, 0, 500, 2, ""},
                      ReconcileCase{"StarsMissing", "555_900", 200, 500, 2, 0, 500, 2, ""},
                      ReconcileCase{"StarsNoNumber", "555_900_x", 200, 500, 2, 0, 500, 2, ""},
                      ReconcileCase{"NoParts", "nothing", 200, 500, 2, 0, 500, 2, ""},
                      ReconcileCase{"Failed", "555_900_3", 500, 500, 2, 500, 500, 2, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WWWServerTest, AResultForALevelNotReachedIsNotKept) {
    service.Reply("555_900_3");
    // With 9 stored, level 10 is the highest reached, so level 30 is out of range and its 900 is
    // dropped.
    Run(Client()->GetMyScoreStar("555", 30));
    EXPECT_EQ(GameData::GetLevelScore(30), 0);
    EXPECT_EQ(me->iLevelActive, 9);
}

TEST_F(WWWServerTest, AResultOnTheCurrentLevelDoesNotUnlockTheNext) {
    link.loadedLevel = 10;  // the popup of the level being played is open
    service.Reply("555_900_3");
    Run(Client()->GetMyScoreStar("555", 10));
    EXPECT_EQ(GameData::GetLevelScore(10), 900);
    EXPECT_EQ(me->iLevelActive, 9);
    // The stored value counts from 0 and this one from 1, so 9 and 10 both mean level 10.
    EXPECT_EQ(GameData::GetLevelActive(), 10);
}

TEST_F(WWWServerTest, FriendScoresAreReadPerRequestSkippingBrokenEntries) {
    // Entries are split at white space, and a double space is harmless. "222_x_2" has no numeric
    // score, "_7_1" no id and "333" no score at all, so each is skipped alone. The last id is the
    // largest unsigned 64-bit value and must survive whole.
    service.Reply("111_50_1 222_x_2  _7_1 333 444_70_3 18446744073709551615_9_0\n");
    Run(Client()->GetFriendScoresStars({"111", "222", "333", "444"}, 3));
    using P = std::vector<std::pair<std::uint64_t, std::uint64_t>>;
    EXPECT_EQ(Client()->friendScores, (P{{111, 50}, {444, 70}, {18446744073709551615ull, 9}}));
    service.Reply("999_1_1");
    Run(Client()->GetFriendScoresStars({"999"}, 3));
    EXPECT_EQ(Client()->friendScores, (P{{999, 1}}));
    // A failed request empties the list as well, so the previous friend's score does not linger.
    service.Reply("", 503);
    Run(Client()->GetFriendScoresStars({"999"}, 3));
    EXPECT_TRUE(Client()->friendScores.empty());
}

struct SettingCase {
    const char* name;
    const char* url;
    const char* secret;
};

class WWWServerSettings : public WWWServerTest, public ::testing::WithParamInterface<SettingCase> {};

// Both a post and a read are tried, so neither path can skip the check of the settings.
TEST_P(WWWServerSettings, WithoutAUsableAddressAndKeyNothingIsSent) {
    const SettingCase& c = GetParam();
    Settings::Override("score_service_url", c.url);
    Settings::Override("score_service_secret", c.secret);
    Run(Client()->PostScoreStar("1", 1, 10, 1));
    Run(Client()->GetMyScoreStar("1", 1));
    EXPECT_FALSE(Client()->configured());
    EXPECT_TRUE(service.Requests("").empty());
}

// Each case breaks one thing. The address cases use the good key and the key cases a good https
// address; the key outside ASCII has ten characters like the good one, so its length is not what
// gets it refused.
INSTANTIATE_TEST_SUITE_P(Refused, WWWServerSettings,
                         ::testing::Values(SettingCase{"NoAddress", "", kKey},
                                           SettingCase{"PlainHttpElsewhere", "http://scores.example", kKey},
                                           SettingCase{"NoKey", "https://scores.example", ""},
                                           SettingCase{"ShortKey", "https://scores.example", "abc"},
                                           SettingCase{"KeyNotAscii", "https://scores.example", "ключ567890"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WWWServerTest, ALaterCopyDestroysItself) {
    WWWServer* first = Client();
    // The reference turns false once its object is destroyed, which is checked a frame later,
    // while the first client stays the instance.
    Ref<WWWServer> second(GameObject::Create("WWWServer")->AddComponent<WWWServer>());
    Engine::StepFrames(1);
    EXPECT_EQ(WWWServer::instance.get(), first);
    EXPECT_FALSE(second);
}

}  // namespace
