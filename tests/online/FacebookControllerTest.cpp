// The Facebook adapter against the SDK stand-in: start with and without a remembered login, the
// login answers, the one retry, log-out, the picture, LoginFB and the Facebook-id request.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/PlayerUserInfor.h"
#include "online/support/FacebookFixture.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/sys/Files.h"
#include "platform/sys/Prefs.h"

namespace {

using V = std::vector<std::string>;

// The first two flags are the inputs: what the SDK remembers and what the player's record says.
// The last two are the results: flag is the controller's login state, fetched whether the name and
// picture arrived. Of the four combinations, only the one with both inputs true expects either
// result.
struct StartCase {
    const char* name;
    bool sdkRemembers;
    bool recordLoggedIn;
    bool flag;
    bool fetched;
};

class FacebookStart : public FacebookFixture, public ::testing::WithParamInterface<StartCase> {};

TEST_P(FacebookStart, FollowsTheRememberedLoginOnlyWhenTheRecordAgrees) {
    const StartCase& c = GetParam();
    Script().rememberedLogin = c.sdkRemembers;
    if (c.recordLoggedIn) {
        // The link has to be in the record before MakeFacebook, so that the controller finds it
        // when it starts. The reading flag is up around the setter because this test expects no
        // Facebook-id request at all, and a changed id would otherwise count as a new link.
        me->bReadingDataFromFile = true;  // as the save file sets it
        me->strId_Fb(Script().id);
        me->bReadingDataFromFile = false;
    }
    MakeFacebook();
    Settle();
    EXPECT_EQ(fb->bIsLoginSucess(), c.flag);
    EXPECT_EQ(fb->strFbUserName, c.fetched ? "Sam Player" : "");
    EXPECT_EQ(fb->spriteFbAvatar != nullptr, c.fetched);
    // The record must share the controller's sprite object, not hold an equal one. The null check
    // matters in the rows that fetch nothing: there both pointers may be null, and a bare
    // comparison would call that a match.
    EXPECT_EQ(me->spriteAvata != nullptr && me->spriteAvata == fb->spriteFbAvatar, c.fetched);
    // The record already held this id: nothing to send.
    EXPECT_EQ(FacebookIdRequests(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, FacebookStart,
                         ::testing::Values(StartCase{"RememberedAndLinked", true, true, true, true},
                                           StartCase{"RememberedButNotLinked", true, false, false, false},
                                           StartCase{"LinkedButNotRemembered", false, true, false, false},
                                           StartCase{"Neither", false, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FacebookFixture, InitThatNeverCompletesFetchesNothingAndALoginWaitsForEver) {
    Script().init = FacebookScript::Init::Never;
    MakeFacebook();
    Settle();
    int calls = 0;
    // The callback only counts, so zero calls after Settle means that the caller has been told
    // neither success nor failure. The login is simply still waiting for the init.
    fb->LoginWithReadPermission([&](bool) { ++calls; });
    Settle();
    EXPECT_FALSE(FacebookSdk::IsInitialized());
    EXPECT_FALSE(fb->bIsLoginSucess());
    EXPECT_EQ(calls, 0);
    // No status, avatar or name event may come from a login that has not started.
    EXPECT_EQ(seen, V{});
}

// One scripted login and what must follow from it. An empty callbacks list means that the callback
// is not called at all, which is a different result from {false}.
struct LoginCase {
    const char* name;
    // Answers are used up in order, one for each login call. More answers than expected calls
    // leaves the rest unused.
    std::vector<std::string> answers;
    std::vector<bool> callbacks;  // what the caller's callback received, in order
    bool linked;
    int logins;  // login calls the SDK saw
};

class FacebookLogin : public FacebookFixture, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(FacebookLogin, AnswersAsTheResultSays) {
    const LoginCase& c = GetParam();
    // The script keeps its answers in a deque, so the vector is copied through its iterators. This
    // comes before MakeFacebook, so the controller never runs with the default answers.
    Script().logins = {c.answers.begin(), c.answers.end()};
    MakeFacebook();
    Settle();
    std::vector<bool> got;
    fb->LoginWithReadPermission([&](bool ok) { got.push_back(ok); });
    Settle();
    EXPECT_EQ(got, c.callbacks);
    EXPECT_EQ(fb->bIsLoginSucess(), c.linked);
    EXPECT_EQ(me->bIsLoginFacebook, c.linked);
    // An unlinked record does not hold an empty id but the NO_FACEBOOK_ID marker, so a test for
    // "not linked" must compare with that.
    EXPECT_EQ(me->strId_Fb(), c.linked ? Script().id : PlayerUserInfor::NO_FACEBOOK_ID);
    EXPECT_EQ(me->strName, c.linked ? "Sam Player" : "Player_00000");
    EXPECT_EQ(fb->spriteFbAvatar != nullptr, c.linked);
    // A change of login state goes to the server once, from the record's setter.
    EXPECT_EQ(FacebookIdRequests(), c.linked ? 1u : 0u);
    // Login calls are counted from the SDK's own log, because the callback cannot show a retry:
    // "different_user" then "ok" gives one callback but two calls. The search text must match the
    // log exactly, without a space after the colon, and each search starts one character past the
    // last match so that the loop moves on.
    std::size_t logins = 0;
    std::optional<std::string> log = Files::ReadAll(folder / "sdk" / "facebook.jsonl");
    ASSERT_TRUE(log);
    for (std::size_t at = log->find("\"kind\":\"login\""); at != std::string::npos;
         at = log->find("\"kind\":\"login\"", at + 1))
        ++logins;
    EXPECT_EQ(logins, static_cast<std::size_t>(c.logins));
}

// Two rows are easy to misread. CancelledWithAToken reports false to the caller and still links
// the account. DifferentUserTwiceIsRetriedOnce has a third answer, "ok", that must stay unused: a
// second retry would take it, giving three logins and a link instead of two logins and none.
INSTANTIATE_TEST_SUITE_P(
    Answers, FacebookLogin,
    ::testing::Values(LoginCase{"Ok", {"ok"}, {true}, true, 1},
                      LoginCase{"Cancelled", {"cancelled"}, {}, false, 1},
                      LoginCase{"CancelledWithAToken", {"cancelled_with_token"}, {false}, true, 1},
                      LoginCase{"Empty", {"empty"}, {}, false, 1},
                      LoginCase{"DifferentUserThenOk", {"different_user", "ok"}, {true}, true, 2},
                      LoginCase{"DifferentUserTwiceIsRetriedOnce", {"different_user", "different_user", "ok"}, {}, false, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FacebookFixture, LogOutRaisesStatusAvatarNameInThatOrderAndRestoresTheBuiltInAvatar) {
    auto builtIn = Sprite::Create(std::make_shared<Texture>(4, 4));
    // Slot 11 is the only one of the 20 with a sprite, so finding builtIn on the record afterwards
    // shows that log-out took the avatar from that slot.
    hub->arrSpriteAvatarOffline.assign(20, nullptr);
    hub->arrSpriteAvatarOffline[11] = builtIn;
    MakeFacebook();
    Settle();
    fb->LoginWithReadPermission();
    Settle();
    ASSERT_TRUE(fb->bIsLoginSucess());
    // The login must have replaced the avatar first, or the later check for builtIn would prove
    // nothing.
    ASSERT_NE(me->spriteAvata, builtIn);
    // Drops the events of the login, so that the comparison below sees those of the log-out alone.
    seen.clear();
    fb->SuccessLogout_ClearData();
    EXPECT_EQ(seen, (V{"status", "avatar", "name"}));
    EXPECT_EQ(me->strId_Fb(), "1111111111");
    EXPECT_FALSE(me->bIsLoginFacebook);
    EXPECT_EQ(me->spriteAvata, builtIn);
    EXPECT_EQ(fb->strFbUserName, "");
    EXPECT_EQ(fb->strFbUserID, "");
    EXPECT_EQ(fb->spriteFbAvatar, nullptr);
    EXPECT_FALSE(FacebookSdk::IsLoggedIn());
    // Everything checked so far was done inside the log-out call, with no frame in between. The
    // request count is read only after the traffic has settled.
    Settle();
    EXPECT_EQ(FacebookIdRequests(), 2u);  // linked, then unlinked
    // Logged out while logged out: the flag does not change, so no status event.
    seen.clear();
    fb->SuccessLogout_ClearData();
    EXPECT_EQ(seen, (V{"avatar", "name"}));
}

TEST_F(FacebookFixture, ALoginIsRememberedByTheStandInAcrossRuns) {
    MakeFacebook();
    Settle();
    fb->LoginWithReadPermission();
    Settle();
    ASSERT_TRUE(FacebookSdk::IsLoggedIn());
    // No login call follows the Reset, so the login seen below can only be the one made before it.
    FacebookSdk::Reset();  // a new run
    bool done = false;
    FacebookSdk::Init([&] { done = true; }, nullptr);
    Settle();
    ASSERT_TRUE(done);
    EXPECT_TRUE(FacebookSdk::IsLoggedIn());
    EXPECT_EQ(FacebookSdk::AccessTokenUserId(), Script().id);
}

// A scripted picture answer and the text that the log must then contain.
struct PictureCase {
    const char* name;
    const char* answer;
    const char* logLine;
};

class FacebookPicture : public FacebookFixture, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(FacebookPicture, ABadAnswerKeepsThePreviousPicture) {
    MakeFacebook();
    Settle();
    fb->LoginWithReadPermission();
    Settle();
    // Holding the sprite here keeps it alive, so the pointer comparison below cannot match a new
    // sprite that reuses a freed address.
    std::shared_ptr<Sprite> before = fb->spriteFbAvatar;
    ASSERT_TRUE(before);
    EXPECT_EQ(before->texture->width(), 128);
    EXPECT_EQ(before->texture->height(), 128);
    // The answer is spoiled only after the login, because the test needs a good picture to be in
    // place first. UseScript passes the changed script to the SDK.
    script.pictureAnswer = GetParam().answer;
    FacebookSdk::UseScript(script);
    int pictures = 0;
    // A failed load does not call back with a null sprite; it does not call back at all. The count
    // therefore stays at 0 and the log is the only sign of the failure.
    FBGraph::LoadImgFromID(Script().id, [&](std::shared_ptr<Sprite>) { ++pictures; });
    Settle();
    EXPECT_EQ(pictures, 0);
    EXPECT_EQ(fb->spriteFbAvatar, before);
    EXPECT_TRUE(Logged(GetParam().logLine)) << GetParam().logLine;
}

// The id in the Error row is the script's default identity, which the test requests through
// Script().id. If that default changes, this text has to change with it.
INSTANTIATE_TEST_SUITE_P(Answers, FacebookPicture,
                         ::testing::Values(PictureCase{"Error", "error", "Scripted picture error: for friend 100000000000001"},
                                           PictureCase{"NoTexture", "no_texture", "LoadFriendImg: No Texture returned"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FacebookFixture, TheStandInDrawsADifferentPictureForEachIdentity) {
    auto a = Texture::LoadImage(FacebookSdk::PicturePng("1"));
    auto b = Texture::LoadImage(FacebookSdk::PicturePng("2"));
    ASSERT_TRUE(a && b);
    // The pixel near the corner belongs to the background, so two identities must differ there and
    // not just in the face.
    EXPECT_NE(a->GetPixelRaw(4, 4), b->GetPixelRaw(4, 4));
    EXPECT_NE(a->GetPixelRaw(4, 4), a->GetPixelRaw(64, 50));  // a face on its background
}

TEST_F(FacebookFixture, ANameAnswerWithAnErrorOrNoTextChangesNothing) {
    for (const char* answer : {"error", "empty"}) {
        SCOPED_TRACE(answer);
        // Each pass starts from a reset SDK, and the new name answer is set before the next
        // controller is made. The old controller is destroyed and given one frame to go, so that
        // two of them do not answer the same login. The check on fb covers a pass with no
        // controller yet.
        FacebookSdk::Reset();
        FacebookSdk::AttachToEngine();
        script.nameAnswer = answer;
        if (fb) Destroy(fb->gameObject());
        Engine::StepFrames(1);
        MakeFacebook();
        Settle();
        seen.clear();
        fb->LoginWithReadPermission();
        Settle();
        EXPECT_EQ(fb->strFbUserName, "");
        EXPECT_EQ(me->strName, "Player_00000");
        // The login itself succeeds here, as no other answer is scripted, yet the record stays
        // unlinked: linking depends on a usable name answer.
        EXPECT_FALSE(me->bIsLoginFacebook);
        // Only name events are ruled out, so the test does not care which others the login raises.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), "name"), 0);
    }
}

// --- LoginFB --------------------------------------------------------------------------------

TEST_F(FacebookFixture, LoginFBsFirstWakeZeroesTheCoinsOnceOnly) {
    GameObject::Create("LoginFB")->AddComponent<LoginFB>();
    // The wake runs inside AddComponent, so no frame is needed before this check. The default of
    // -1 tells a stored 0 from a missing key.
    EXPECT_EQ(Prefs::GetInt("coins", -1), 0);
    EXPECT_EQ(Prefs::GetInt("firstCoins"), 1);
    // Any value but 0 would do: with firstCoins already 1, the second wake must leave it alone.
    Prefs::SetInt("coins", 7);
    GameObject::Create("LoginFB")->AddComponent<LoginFB>();
    EXPECT_EQ(Prefs::GetInt("coins"), 7);
}

TEST_F(FacebookFixture, LoginFBSendsTheFacebookIdOnceWhetherOrNotTheSetterDid) {
    MakeFacebook();
    Settle();
    GameObject* button = GameObject::Create("BtnLogin");
    auto* login = GameObject::Create("LoginFB")->AddComponent<LoginFB>();
    login->loginfbbt = button;
    // Not linked yet: the setter sends when the state changes, and LoginFB adds none.
    login->LoginFacebook();
    Settle();
    // LoginFB stores the first name, "Sam", while a login through the controller alone stores the
    // full "Sam Player".
    EXPECT_EQ(me->strName, "Sam");
    EXPECT_TRUE(me->bIsLoginFacebook);
    EXPECT_FALSE(button->activeSelf());
    EXPECT_EQ(LoginFB::userID, Script().id);
    EXPECT_EQ(Prefs::GetString("userName"), "Sam");
    EXPECT_EQ(Prefs::GetInt("loginfb"), 1);
    EXPECT_EQ(FacebookIdRequests(), 1u);
    // Linked already: the setter sends nothing, so LoginFB sends its own.
    login->LoginFacebook();
    Settle();
    // The count runs over the whole test: one from the first login and one from this one.
    EXPECT_EQ(FacebookIdRequests(), 2u);
    EXPECT_TRUE(me->spriteAvata);
}

TEST_F(FacebookFixture, LoginFBCancelledChangesNothing) {
    Script().logins = {"cancelled"};
    MakeFacebook();
    Settle();
    auto* login = GameObject::Create("LoginFB")->AddComponent<LoginFB>();
    login->LoginFacebook();
    Settle();
    EXPECT_TRUE(Logged("User cancelled login"));
    EXPECT_FALSE(me->bIsLoginFacebook);
    // A finished login sets loginfb to 1, as the test above shows, so 0 means that the cancelled
    // one left no mark.
    EXPECT_EQ(Prefs::GetInt("loginfb"), 0);
    EXPECT_EQ(FacebookIdRequests(), 0u);
}

// --- The script reader ----------------------------------------------------------------------

TEST(FacebookScriptTest, ReadsTheFacebookSectionAndKeepsDefaultsElsewhere) {
    // The unknown login answer "bogus" is read as "ok" and keeps its place in the list, and the
    // "ads" section has no effect.
    FacebookScript s = FacebookScript::FromConfigText(R"({"ads": {"x": 1}, "facebook": {
        "identity": {"id": "42", "name": "Ada Lovelace", "first_name": "Ada"},
        "remembered_login": true, "init": "never", "logins": ["cancelled", "different_user", "bogus"],
        "name_answer": "error", "picture_answer": "no_texture", "delay_frames": 1}})");
    EXPECT_EQ(s.id, "42");
    EXPECT_EQ(s.name, "Ada Lovelace");
    EXPECT_EQ(s.firstName, "Ada");
    EXPECT_TRUE(s.rememberedLogin);
    EXPECT_EQ(s.init, FacebookScript::Init::Never);
    EXPECT_EQ(s.logins, (std::deque<std::string>{"cancelled", "different_user", "ok"}));
    EXPECT_EQ(s.nameAnswer, "error");
    EXPECT_EQ(s.pictureAnswer, "no_texture");
    EXPECT_EQ(s.delayFrames, 1);

    // Empty text, broken JSON, a wrong top-level type, a wrong section type and a missing section
    // must each give the defaults.
    for (const char* text : {"", "not json", "[]", R"({"facebook": 3})", R"({"ads": {}})"}) {
        FacebookScript d = FacebookScript::FromConfigText(text);
        EXPECT_EQ(d.id, FacebookScript{}.id) << text;
        EXPECT_FALSE(d.rememberedLogin) << text;
        EXPECT_TRUE(d.logins.empty()) << text;
    }
}

}  // namespace

namespace {

// Once the save has been read the record's setter saves and sends the id itself: a login then
// sends exactly one Facebook-id request, and the saved file holds the link at once.
TEST_F(FacebookFixture, AfterTheSaveIsReadALoginSendsOneFacebookIdRequestAndSaves) {
    // Saving first gives the read a file to load. Only after that read is the reading flag down,
    // and with it up the setter would take the login's id for loaded data.
    me->save_UserDataToXml();
    ASSERT_TRUE(me->new_readUserData(false));
    ASSERT_FALSE(me->bReadingDataFromFile);
    MakeFacebook();
    Settle();
    fb->LoginWithReadPermission();
    Settle();
    auto sent = server.RequestsTo("UpdateFacebookInfor.php");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Field("id_fb"), Script().id);
    // A second record read from disk shows that the link is in the file and not just in memory.
    PlayerUserInfor reread;
    ASSERT_TRUE(reread.new_readUserData(false));
    EXPECT_TRUE(reread.bIsLoginFacebook);
    EXPECT_EQ(reread.strId_Fb(), Script().id);
}

}  // namespace
