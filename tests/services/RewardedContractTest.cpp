/*
 * Requests rewarded ads from the hub, moves virtual time on and counts which of the two callbacks
 * came back, and how often. A table covers watching, closing early, failing and late rewards; the
 * plain tests cover timing, overlapping requests, reloading and the choice between formats. The
 * behaviour of the ads network is set in its options before the hub is made. An Outcome has to
 * outlive the stepping, since the callbacks write into it.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/render/Screen.h"

#include "services/AdsHubFixture.h"

namespace {

// Counts the two callbacks of one request and notes the thread they ran on.
struct Outcome {
    int ok = 0, skip = 0;
    bool offMainThread = false;
    std::function<void()> Ok() {
        // The main thread is whichever thread asks for the callback, here the test's own; its id
        // is stored now and compared when the callback runs. A copy of this Outcome would not see
        // the counts.
        return [this, main = std::this_thread::get_id()] {
            ++ok;
            offMainThread |= std::this_thread::get_id() != main;
        };
    }
    std::function<void()> Skip() {
        return [this, main = std::this_thread::get_id()] {
            ++skip;
            offMainThread |= std::this_thread::get_id() != main;
        };
    }
};

enum class Format { Video, Interstitial };

// One request and its expected end: format, closeAfter and the options describe what happens, ok
// and skip how often each callback must have run. The two add up to 1 in each row.
struct ContractCase {
    const char* name;
    Format format;
    float closeAfter;  // seconds of play before the close button; < 0: watched to the end
    bool showFails;
    int earnedReports;
    bool earnedAfterClose;
    int ok, skip;
};

// A reward counts only once earned, so closing after 2 s gives 0 ok and 1 skip although
// earnedReports is 1. Two reports still pay once, and a reward that comes after the close pays in
// place of the skip.
const ContractCase kContract[] = {
    {"VideoWatchedPays", Format::Video, -1, false, 1, false, 1, 0},
    {"VideoClosedEarlySkips", Format::Video, 2, false, 1, false, 0, 1},
    {"VideoShowFailureSkips", Format::Video, -1, true, 1, false, 0, 1},
    {"VideoRewardReportedTwicePaysOnce", Format::Video, -1, false, 2, false, 1, 0},
    {"VideoRewardAfterClosePaysWithoutSkip", Format::Video, -1, false, 1, true, 1, 0},
    {"InterstitialWatchedPays", Format::Interstitial, -1, false, 1, false, 1, 0},
    {"InterstitialClosedEarlySkips", Format::Interstitial, 2, false, 1, false, 0, 1},
    {"InterstitialShowFailureSkips", Format::Interstitial, -1, true, 1, false, 0, 1},
    {"InterstitialRewardAfterClosePaysWithoutSkip", Format::Interstitial, -1, false, 1, true, 1, 0},
};

class RewardedContractTest : public AdsHubFixture, public ::testing::WithParamInterface<ContractCase> {
protected:
    void Show(Format format, Outcome& o) {
        if (format == Format::Video) ads->ShowRewardVideoAds(o.Ok(), o.Skip());
        else ads->ShowRewardedInterstitialAd(o.Ok(), o.Skip());
    }
};

TEST_P(RewardedContractTest, ExactlyOneCallbackRunsOnTheMainThread) {
    const ContractCase& c = GetParam();
    AdsNetwork::Options().showFails = c.showFails;
    AdsNetwork::Options().earnedReports = c.earnedReports;
    AdsNetwork::Options().earnedAfterClose = c.earnedAfterClose;
    MakeHubWithAds();
    // A request with nothing loaded runs neither callback, so the case would prove nothing without
    // this.
    ASSERT_TRUE(c.format == Format::Video ? ads->CheckAdmob_RewardAvailable() : ads->CheckAdmob_RewardInterstitalAvailable());

    Outcome o;
    Show(c.format, o);
    if (c.closeAfter >= 0) {
        Engine::StepSeconds(c.closeAfter);
        AdsNetwork::CloseShowing();
    }
    Engine::StepSeconds(10);

    EXPECT_EQ(o.ok, c.ok);
    EXPECT_EQ(o.skip, c.skip);
    EXPECT_FALSE(o.offMainThread);
    EXPECT_FALSE(AdsNetwork::Showing());
}

// GoogleTest needs these names to be unique and made of letters, digits or underscores, so a new
// row's name must be too.
INSTANTIATE_TEST_SUITE_P(Contract, RewardedContractTest, ::testing::ValuesIn(kContract),
                         [](const auto& info) { return std::string(info.param.name); });

class RewardedShowTest : public AdsHubFixture {};

TEST_F(RewardedShowTest, AnEarlyCloseSkipsOnlyAfterTheGraceTime) {
    MakeHubWithAds();
    Outcome o;
    ads->ShowRewardVideoAds(o.Ok(), o.Skip());
    Engine::StepSeconds(1);
    AdsNetwork::CloseShowing();
    // After 1.2 s there is no skip yet, after 1.7 s there is one, so the grace time ends between
    // the two. It lets a late reward pay, as in the rows with earnedAfterClose.
    Engine::StepSeconds(1.2f);
    EXPECT_EQ(o.skip, 0);
    Engine::StepSeconds(0.5f);
    EXPECT_EQ(o.skip, 1);
    EXPECT_EQ(o.ok, 0);
}

TEST_F(RewardedShowTest, ASecondRequestWhileOneRunsIsTurnedDownAndTheFirstStillPays) {
    MakeHubWithAds();
    Outcome first, second;
    ads->ShowRewardVideoAds(first.Ok(), first.Skip());
    Engine::StepSeconds(1);
    // The other format is asked for here, so one running ad blocks both. The refusal comes within
    // two frames, with no grace time.
    ads->ShowRewardedInterstitialAd(second.Ok(), second.Skip());
    Engine::StepFrames(2);
    EXPECT_EQ(second.skip, 1);
    EXPECT_EQ(first.ok + first.skip, 0) << "the first ad is still on screen";
    Engine::StepSeconds(8);
    EXPECT_EQ(first.ok, 1);
    EXPECT_EQ(first.skip, 0);
    EXPECT_EQ(second.ok, 0);
    EXPECT_EQ(second.skip, 1);
}

TEST_F(RewardedShowTest, RequestsInARowAfterTheFirstEndedEachGetTheirOwnCallback) {
    MakeHubWithAds();
    Outcome first, second;
    ads->ShowRewardVideoAds(first.Ok(), first.Skip());
    Engine::StepSeconds(8);
    ASSERT_TRUE(ads->CheckAdmob_RewardAvailable()) << "reloaded in place after the close";
    ads->ShowRewardVideoAds(second.Ok(), second.Skip());
    Engine::StepSeconds(2);
    AdsNetwork::CloseShowing();
    Engine::StepSeconds(3);
    EXPECT_EQ(first.ok, 1);
    EXPECT_EQ(first.skip, 0);
    EXPECT_EQ(second.ok, 0);
    EXPECT_EQ(second.skip, 1);
}

TEST_F(RewardedShowTest, NothingReadyRunsNoCallbackAndAsksForAnotherVideo) {
    AdsNetwork::Options().fill[static_cast<int>(AdFormat::RewardedVideo)] = false;
    AdsNetwork::Options().fill[static_cast<int>(AdFormat::RewardedInterstitial)] = false;
    MakeHubWithAds();
    EXPECT_FALSE(ads->CheckAdmob_RewardAvailable());
    EXPECT_FALSE(ads->CheckAdmob_RewardInterstitalAvailable());
    // Making the hub asks for ads too, so the count is taken after it and only the increase is
    // checked: one more video load.
    int videoLoads = AdsNetwork::LoadRequests(AdFormat::RewardedVideo);
    Outcome video, interstitial;
    ads->ShowRewardVideoAds(video.Ok(), video.Skip());
    ads->ShowRewardedInterstitialAd(interstitial.Ok(), interstitial.Skip());
    Engine::StepSeconds(5);
    EXPECT_EQ(video.ok + video.skip + interstitial.ok + interstitial.skip, 0);
    EXPECT_EQ(AdsNetwork::LoadRequests(AdFormat::RewardedVideo), videoLoads + 1);
}

// The one choice every paying feature makes: the video when loaded, else the held interstitial.
TEST_F(RewardedShowTest, ShowRewardedTakesTheVideoElseTheInterstitialElseNothing) {
    struct Case {
        bool video, interstitial;
        bool shown;
        AdFormat format;
    };
    // With both loaded the video wins. In the last row nothing is shown, so its format is only a
    // filler and is not compared.
    const Case cases[] = {
        {true, true, true, AdFormat::RewardedVideo},
        {false, true, true, AdFormat::RewardedInterstitial},
        {true, false, true, AdFormat::RewardedVideo},
        {false, false, false, AdFormat::Banner},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.video) + std::to_string(c.interstitial));
        // GoogleTest calls these once per test, but each case needs a hub that loads under its own
        // fill. Tearing down first and setting up again keeps the calls paired with those around
        // the test body.
        TearDown();
        SetUp();
        AdsNetwork::Options().fill[static_cast<int>(AdFormat::RewardedVideo)] = c.video;
        AdsNetwork::Options().fill[static_cast<int>(AdFormat::RewardedInterstitial)] = c.interstitial;
        MakeHubWithAds();
        EXPECT_EQ(ads->RewardedAvailable(), c.shown);
        Outcome o;
        EXPECT_EQ(ads->ShowRewarded(o.Ok(), o.Skip()), c.shown);
        Engine::StepFrames(2);
        EXPECT_EQ(AdsNetwork::Showing().has_value(), c.shown);
        if (c.shown) {
            EXPECT_EQ(AdsNetwork::ShowingFormat(), c.format);
        }
        Engine::StepSeconds(10);
        EXPECT_EQ(o.ok, c.shown ? 1 : 0) << "watched to its end";
        EXPECT_EQ(o.skip, 0);
    }
}

TEST_F(RewardedShowTest, APaidRewardedInterstitialIsDroppedAndReplaced) {
    MakeHubWithAds();
    Outcome o;
    ads->ShowRewardedInterstitialAd(o.Ok(), o.Skip());
    Engine::StepSeconds(5.2f);
    EXPECT_EQ(o.ok, 1);
    EXPECT_EQ(AdsNetwork::LoadRequests(AdFormat::RewardedInterstitial), 2);
    Engine::StepSeconds(1);
    EXPECT_TRUE(ads->CheckAdmob_RewardInterstitalAvailable());
}

TEST_F(RewardedShowTest, FreeAdCountFollowsReadinessAndTheNetwork) {
    MakeHubWithAds();
    Engine::StepSeconds(2.1f);
    EXPECT_EQ(ads->iCountFreeCoin, 2);
    // Losing the network alone takes the count to 0, though no ad was used. It is given 2.1 s to
    // follow.
    device->reachable = false;
    Engine::StepSeconds(2.1f);
    EXPECT_EQ(ads->iCountFreeCoin, 0);
}

}  // namespace

namespace {

// The placeholder's own close button, pressed like a player would.
TEST_F(RewardedShowTest, ThePlaceholdersCloseButtonEndsTheVideoUnpaid) {
    AdsNetwork::Options().visible = true;
    MakeHubWithAds();
    Outcome o;
    ads->ShowRewardVideoAds(o.Ok(), o.Skip());
    Engine::StepSeconds(1);
    ASSERT_NE(GameObject::Find("AdOverlay"), nullptr);
    // The button's place as a share of the screen: at 720 by 1280 it is about (644, 83).
    Vec2 close{0.895f * static_cast<float>(Screen::width()), 0.065f * static_cast<float>(Screen::height())};
    Input::InjectPointer(close.x, close.y, true);
    Engine::StepFrames(1);
    Input::InjectPointer(close.x, close.y, false);
    Engine::StepFrames(1);
    EXPECT_FALSE(AdsNetwork::Showing());
    EXPECT_EQ(GameObject::Find("AdOverlay"), nullptr);
    Engine::StepSeconds(2);
    EXPECT_EQ(o.ok, 0);
    EXPECT_EQ(o.skip, 1);
}

}  // namespace

namespace {

// The developer panel's banner switch must not cancel the pending skip of a closed video.
TEST_F(RewardedShowTest, HidingTheBannerKeepsTheSkipOfAClosedVideo) {
    MakeHubWithAds();
    Outcome o;
    ads->ShowRewardVideoAds(o.Ok(), o.Skip());
    Engine::StepSeconds(1);
    AdsNetwork::CloseShowing();
    // Two frames are far less than the grace time, so the skip is still pending when the banner
    // goes.
    Engine::StepFrames(2);
    ads->HideBanner();
    Engine::StepSeconds(2);
    EXPECT_EQ(o.skip, 1);
    EXPECT_FALSE(AdsNetwork::BannerVisible());
}

}  // namespace
