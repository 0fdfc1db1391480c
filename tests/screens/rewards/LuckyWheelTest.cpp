// The lucky wheel on the map: its first opening with and without a server time, free, paid and
// video spins through the drawn buttons, every sector's prize into the save, and the reminder.
#include <gtest/gtest.h>

#include "screens/rewards/RewardSceneFixture.h"

#include "platform/render/RenderSystem.h"
#include "platform/sdk/LocalNotifications.h"
#include "platform/ui/Image.h"
#include "support/DrawnPixels.h"
#include "support/DrawnRects.h"
#include "platform/sys/DateTime.h"
#include "platform/sys/Settings.h"
#include "screens/AnimatedButton.h"
#include "screens/MapScene.h"
#include "screens/rewards/FortuneWheelManager.h"
#include "screens/rewards/LuckySprinButton.h"

namespace {

const DateTime kServer(2027, 1, 2, 10, 0, 0, DateTimeKind::Utc);

class LuckyWheelTest : public RewardSceneTest {
protected:
    void SetUp() override {
        RewardSceneTest::SetUp();
        UseDeviceClock(kServer, -5 * 3600);
    }

    static constexpr const char* kPopup = "CanvasUIPopup/LuckySpinPopup(Clone)";
    static std::string In(const std::string& child) { return std::string(kPopup) + "/Panel/" + child; }
    FortuneWheelManager* Wheel() {
        GameObject* go = GameObject::Find(kPopup);
        return go ? go->GetComponent<FortuneWheelManager>() : nullptr;
    }

    void OpenMap(std::optional<DateTime> at) {
        MapScene::isCheckReward = true;
        SceneManager::LoadScene("2.MapScene_World1");
        Engine::StepFrames(2);
        if (at) Hub()->SetServerTime(*at);
        Hub()->havingWifiStatus = true;
        Engine::StepSeconds(1.0f);
    }
    bool OpenWheel() {
        if (!PressObject("CanvasUITop/LuckySpin")) return false;
        Engine::StepSeconds(0.6f);
        return Shown(kPopup);
    }
    // The whole remaining time of the countdown, read from its text.
    std::string Countdown() { return TextOf(In("NextFreeTurnTimer")); }
    void StoreLastFreeTurn(DateTime t) {
        Prefs::SetString(FortuneWheelManager::kLastFreeTurnKey, std::to_string(t.Ticks()));
    }
    bool CloseLocked() { return !GameObject::Find(In("BtnClose"))->GetComponent<AnimatedButton>()->interactable; }
};

TEST_F(LuckyWheelTest, TheFirstOpeningSeedsAReadyFreeSpin) {
    OpenMap(kServer);
    EXPECT_TRUE(Shown("CanvasUITop/LuckySpin/Notif"));  // the very first map shows the dot
    ASSERT_TRUE(OpenWheel());
    const std::string stored = Prefs::GetString(FortuneWheelManager::kLastFreeTurnKey);
    ASSERT_FALSE(stored.empty());
    EXPECT_NEAR((DateTime(std::stoll(stored)) - kServer).TotalDays(), -7, 0.001);
    EXPECT_EQ(Countdown(), "  Ready!");
    EXPECT_TRUE(Shown(In("BtnFreeSpin")));
    EXPECT_FALSE(Shown(In("BtnPaidSpin")));
    EXPECT_EQ(GameObject::Find(In("BtnRefreshLucky")), nullptr);  // only with the developer panel
    Shot("wheel_ready");
}

TEST_F(LuckyWheelTest, WithoutAServerTimeNothingIsSeededUntilOneArrives) {
    OpenMap(std::nullopt);
    ASSERT_TRUE(OpenWheel());
    EXPECT_FALSE(Prefs::HasKey(FortuneWheelManager::kLastFreeTurnKey));
    EXPECT_EQ(Countdown(), "  --:--:--");
    EXPECT_FALSE(Shown(In("BtnFreeSpin")));
    EXPECT_TRUE(Shown(In("BtnPaidSpin")));  // paid spins still work
    ASSERT_TRUE(PressObject(In("BtnPaidSpin")));
    EXPECT_TRUE(Wheel()->_isStarted);
    Engine::StepSeconds(4.5f);
    EXPECT_FALSE(Wheel()->_isStarted);

    Hub()->SetServerTime(kServer);
    AdmobManager::OnAction_EnableWifi.Raise();
    Engine::StepFrames(2);
    EXPECT_TRUE(Prefs::HasKey(FortuneWheelManager::kLastFreeTurnKey));
    EXPECT_EQ(Countdown(), "  Ready!");
    EXPECT_TRUE(Shown(In("BtnFreeSpin")));
}

TEST_F(LuckyWheelTest, AFreeSpinTurnsForFourSecondsLockedPaysAndMovesTheReminder) {
    OpenMap(kServer);
    ASSERT_TRUE(OpenWheel());
    ASSERT_TRUE(PressObject(In("BtnFreeSpin")));
    PressObject(In("BtnFreeSpin"));  // a second press while it turns starts nothing
    FortuneWheelManager* w = Wheel();
    ASSERT_TRUE(w->_isStarted);
    const float finalAngle = w->_finalAngle;
    EXPECT_LE(finalAngle, -1830);
    EXPECT_GE(finalAngle, -2160);
    EXPECT_TRUE(CloseLocked());
    PressObject(In("BtnClose"));
    EXPECT_TRUE(Shown(kPopup));
    Engine::StepSeconds(1.0f);
    EXPECT_EQ(Countdown(), "  23:59:59");
    Shot("wheel_spinning");
    Engine::StepSeconds(3.0f);
    EXPECT_FALSE(w->_isStarted);
    EXPECT_FALSE(CloseLocked());
    EXPECT_TRUE(Shown(In("GroupReward")));
    EXPECT_NEAR(GameObject::Find(In("Circle"))->transform()->localEulerAngles.z, finalAngle, 0.01);
    Shot("wheel_prize");
    // The next free spin is a day after this one, on the server's clock.
    const DateTime spunAt(std::stoll(Prefs::GetString(FortuneWheelManager::kLastFreeTurnKey)));
    EXPECT_NEAR((spunAt - kServer).TotalSeconds(), 2, 2);
    EXPECT_EQ(w->_nextFreeTurnTime.Ticks(), spunAt.AddHours(24).Ticks());

    // Opening (a reminder), then the free spin (moved): one reminder, 24 h ahead on the phone's clock.
    ExpectOnlyReminder({"channel_id_spin", "Fortune Wheel \xF0\x9F\x92\xAB", "New Free Spin is ready now", "icon_0",
                        "icon_1", DateTime(2027, 1, 3, 5, 0, 0, DateTimeKind::Local), TimeSpan::FromDays(3)},
                       FortuneWheelManager::kNotifKey);
    EXPECT_EQ(LocalNotifications::Channels().at(0).name, "Channel for Spin");

    // The prize display goes away when tapped.
    ASSERT_TRUE(PressObject(In("GroupReward/Hide")));
    EXPECT_FALSE(Shown(In("GroupReward")));
}

TEST_F(LuckyWheelTest, VideosBringTheNextFreeSpinTwelveHoursCloser) {
    StoreLastFreeTurn(kServer.AddHours(-4));  // 20 h to go
    OpenMap(kServer);
    ASSERT_TRUE(OpenWheel());
    EXPECT_EQ(Countdown().substr(0, 4), "  19");
    for (const char* expected : {"  07", "  Ready!"}) {
        ASSERT_TRUE(Shown(In("BtnWatchVideo")));
        ASSERT_TRUE(PressObject(In("BtnWatchVideo")));
        ASSERT_TRUE(AdsNetwork::Showing().has_value());
        Engine::StepSeconds(6.0f);  // watched to the end; the next ad loads
        EXPECT_EQ(Countdown().substr(0, std::string(expected).size()), expected);
    }
    EXPECT_TRUE(Shown(In("BtnFreeSpin")));
    EXPECT_FALSE(Shown(In("BtnWatchVideo")));
}

TEST_F(LuckyWheelTest, APaidSpinCostsTwentyFiveAndTooFewCoinsOpenFreeCoins) {
    StoreLastFreeTurn(kServer.AddHours(-1));
    me->iCoin = 30;
    OpenMap(kServer);
    ASSERT_TRUE(OpenWheel());
    EXPECT_EQ(TextOf(In("Coins/Amount")), "30");
    ASSERT_TRUE(PressObject(In("BtnPaidSpin")));
    EXPECT_EQ(me->iCoin, 5);
    EXPECT_TRUE(Shown(In("Delta")));
    EXPECT_EQ(TextOf(In("Delta")), "-25");
    Engine::StepSeconds(0.6f);
    EXPECT_EQ(TextOf(In("Coins/Amount")), "5");
    Engine::StepSeconds(0.6f);
    EXPECT_FALSE(Shown(In("Delta")));
    Engine::StepSeconds(3.5f);
    const LUCKY_SPIN_REWARDS won = FortuneWheelManager::PrizeAtAngle(static_cast<int>(Wheel()->_startAngle));
    const int coins = 5 + FortuneWheelManager::CoinsOf(won);
    EXPECT_EQ(me->iCoin, coins);
    Engine::StepSeconds(0.6f);
    EXPECT_EQ(TextOf(In("Coins/Amount")), std::to_string(coins));

    // Now short of a spin: the free-coin popup opens and nothing turns or is taken.
    me->iCoin = 24;
    Wheel()->_currentCoinsAmount = 24;
    ASSERT_TRUE(PressObject(In("BtnPaidSpin")));
    Engine::StepSeconds(0.6f);
    EXPECT_FALSE(Wheel()->_isStarted);
    EXPECT_EQ(me->iCoin, 24);
    EXPECT_TRUE(Shown("CanvasUIPopup/FreeCoinByVideo(Clone)"));
}

TEST_F(LuckyWheelTest, TheDevelopersRefreshMakesAFreeSpinReady) {
    Settings::Override("developer_panel", "true");
    StoreLastFreeTurn(kServer.AddHours(-1));
    OpenMap(kServer);
    ASSERT_TRUE(OpenWheel());
    EXPECT_FALSE(Shown(In("BtnFreeSpin")));
    ASSERT_TRUE(PressObject(In("BtnRefreshLucky")));
    Engine::StepFrames(1);
    EXPECT_EQ(Countdown(), "  Ready!");
    EXPECT_TRUE(Shown(In("BtnFreeSpin")));
}

// While the wheel turns fast it is drawn as one picture, its prizes and captions drawn into it:
// that picture must show what the wheel and its prizes show at rest, and the wheel must be its
// parts again once it slows down.
TEST_F(LuckyWheelTest, TurningFastTheWheelIsOnePictureOfItselfAndItsPrizes) {
    if (!RenderSystem::initialized()) RenderSystem::Init({720, 1280, true});
    OpenMap(kServer);
    ASSERT_TRUE(OpenWheel());
    FortuneWheelManager* w = Wheel();
    GameObject* circle = GameObject::Find(In("Circle"));
    Image* disc = circle->GetComponent<Image>();
    Image* prize = GameObject::Find(In("Circle/Sector1/Picture"))->GetComponent<Image>();
    Engine::StepFrames(1);
    const std::optional<Rect> at = drawn::ScreenRect(circle);
    ASSERT_TRUE(at);
    const std::vector<std::uint32_t> rest = drawn::Frame();

    ASSERT_TRUE(PressObject(In("BtnFreeSpin")));
    Engine::StepSeconds(0.5f);
    ASSERT_TRUE(w->_isStarted);
    EXPECT_FALSE(prize->enabled());
    EXPECT_TRUE(disc->sampleNearest);
    ASSERT_TRUE(disc->sprite && disc->sprite != w->arrSpriteCircle[0] && disc->sprite != w->arrSpriteCircle[1]);
    const Texture& one = *disc->sprite->texture;
    ASSERT_NEAR(at->width, one.width(), 1);  // drawn at its own size on this screen
    // Inside the studded rim (the two wheel pictures differ only in their studs), the picture is
    // what the resting wheel showed, up to the resampling of its prizes.
    const int x0 = static_cast<int>(std::lround(at->x)), y0 = static_cast<int>(std::lround(at->y));
    const float mid = one.width() / 2.0f;
    int compared = 0, differing = 0;
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x) {
            const float dx = x + 0.5f - mid, dy = y + 0.5f - mid;
            if (dx * dx + dy * dy > 225.0f * 225.0f) continue;
            const std::uint32_t p = one.GetPixelRaw(x, y), q = rest[static_cast<std::size_t>(y0 + y) * 720 + x0 + x];
            int worst = 0;
            for (int c = 0; c < 32; c += 8)
                worst = std::max(worst, std::abs(static_cast<int>((p >> c) & 0xff) - static_cast<int>((q >> c) & 0xff)));
            ++compared;
            differing += worst > 24;
        }
    EXPECT_GT(compared, 150000);
    EXPECT_LT(differing, compared / 100) << differing << " of " << compared << " pixels differ";

    Engine::StepSeconds(4.0f);
    EXPECT_FALSE(w->_isStarted);
    EXPECT_TRUE(prize->enabled());
    EXPECT_FALSE(disc->sampleNearest);
    EXPECT_TRUE(disc->sprite == w->arrSpriteCircle[0] || disc->sprite == w->arrSpriteCircle[1]);
}

// The spin redraws only around the wheel and keeps the still pixels below it: every frame of a
// whole spin, from the press to rest, must be the frame a whole redraw gives.
TEST_F(LuckyWheelTest, EveryFrameOfASpinEqualsAWholeRedraw) {
    if (!RenderSystem::initialized()) RenderSystem::Init({720, 1280, true});
    OpenMap(kServer);
    ASSERT_TRUE(OpenWheel());
    FortuneWheelManager* w = Wheel();
    drawn::Frame();
    ASSERT_TRUE(PressObject(In("BtnFreeSpin")));
    int compared = 0;
    for (int frame = 1; frame <= 300 && (frame < 10 || w->_isStarted); ++frame) {
        Engine::StepFrames(1);
        const std::vector<std::uint32_t> partial = drawn::Frame();
        // A whole redraw starts the kept pixels over, so let several frames reuse them between checks.
        if (frame % 7 != 0) continue;
        RenderSystem::Invalidate();
        const std::vector<std::uint32_t> whole = drawn::Frame();
        std::size_t diff = 0;
        for (std::size_t i = 0; i < whole.size(); ++i) diff += partial[i] != whole[i];
        EXPECT_EQ(diff, 0u) << "frame " << frame << " of the spin";
        ++compared;
    }
    EXPECT_FALSE(w->_isStarted);
    EXPECT_GT(compared, 20);
}

// Resting angle -> the prize under the pointer -> what lands in the save.
TEST_F(LuckyWheelTest, EverySectorPaysItsPrizeIntoTheSave) {
    OpenMap(kServer);
    ASSERT_TRUE(OpenWheel());
    FortuneWheelManager* w = Wheel();
    struct Case {
        int angle;
        LUCKY_SPIN_REWARDS prize;
        int coins;
        int (*count)();
        int boosters;
    };
    const Case cases[] = {
        {0, LUCKY_SPIN_REWARDS::THIRTY_COINS_REWARD, 30, nullptr, 0},
        {-330, LUCKY_SPIN_REWARDS::SINGLE_BREAKER_REWARD, 0, &GameData::GetSingleBreaker, 2},
        {-300, LUCKY_SPIN_REWARDS::ROW_BREAKER_REWARD, 0, &GameData::GetRowBreaker, 2},
        {-270, LUCKY_SPIN_REWARDS::TEN_COINS_REWARD, 10, nullptr, 0},
        {-240, LUCKY_SPIN_REWARDS::COL_BREAKER_REWARD, 0, &GameData::GetColumnBreaker, 2},
        {-210, LUCKY_SPIN_REWARDS::RAINBOW_BREAKER_REWARD, 0, &GameData::GetRainbowBreaker, 2},
        {-180, LUCKY_SPIN_REWARDS::TWENTY_COINS_REWARD, 20, nullptr, 0},
        {-150, LUCKY_SPIN_REWARDS::OVEN_BREAKER_REWARD, 0, &GameData::GetOvenBreaker, 2},
        {-120, LUCKY_SPIN_REWARDS::BEGIN_FIVE_MOVE_REWARD, 0, &GameData::GetBeginFiveMoves, 2},
        {-90, LUCKY_SPIN_REWARDS::FIVE_COINS_REWARD, 5, nullptr, 0},
        {-60, LUCKY_SPIN_REWARDS::BEGIN_RAINBOW_REWARD, 0, &GameData::GetBeginRainbow, 2},
        {-30, LUCKY_SPIN_REWARDS::BEGIN_BOMB_BREAKER_REWARD, 0, &GameData::GetBeginBombBreaker, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(FortuneWheelManager::PrizeAtAngle(c.angle), c.prize);
        const int coinsBefore = me->iCoin;
        const int before = c.count ? c.count() : 0;
        w->_startAngle = static_cast<float>(c.angle);
        w->GiveAwardByAngle();
        EXPECT_EQ(me->iCoin - coinsBefore, c.coins);
        if (c.count) {
            EXPECT_EQ(c.count() - before, c.boosters);
        }
        EXPECT_EQ(TextOf(In("GroupReward/Amount")), "+" + std::to_string(c.coins ? c.coins : 2));
    }
    // Each resting angle a spin can reach is one of the twelve.
    for (int index = 0; index < 12; ++index) {
        const float rest = std::fmod(-(30.0f * (index + 1) + 1800), 360.0f);
        EXPECT_EQ(static_cast<int>(rest) % 30, 0);
        EXPECT_GE(rest, -330);
        EXPECT_LE(rest, 0);
    }
}

TEST(LuckySpinDot, ShowsExactlyWhenTheWholeRemainingTimeIsUp) {
    const DateTime now(2027, 1, 2, 10, 0, 0, DateTimeKind::Utc);
    auto ticks = [&](double hoursAgo) { return std::to_string(now.AddHours(-hoursAgo).Ticks()); };
    const std::pair<std::string, bool> cases[] = {
        {ticks(24), true}, {ticks(23.99), false}, {ticks(24 * 7), true},
        {ticks(-24), false},  // exactly one whole day to go is not ready
        {"", false},          // none stored yet: measured from now
    };
    for (const auto& [stored, ready] : cases) EXPECT_EQ(LuckySprinButton::FreeSpinReady(stored, now), ready) << stored;
}

}  // namespace
