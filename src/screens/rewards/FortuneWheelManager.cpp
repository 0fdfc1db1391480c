/*
 * Runs the wheel from the free-spin clock to the payment. One stored tick value, the last free
 * turn, gives the time of the next one, measured on the hub's server time; Update compares the two
 * each frame and sets the buttons. TurnWheel draws the final angle and charges the turn at the
 * start, Update eases the wheel towards that angle, and the resting angle picks the prize that
 * RewardCoins pays. _isStarted marks a running spin and blocks a second one and the close button.
 * While the wheel turns it is drawn as one baked picture with the prizes painted in.
 */
#include "screens/rewards/FortuneWheelManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "data/GameData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/Color.h"
#include "platform/render/Rasterizer.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/Sprite.h"
#include "platform/sdk/Analytics.h"
#include "platform/sys/Log.h"
#include "platform/sys/Prefs.h"
#include "platform/sys/Settings.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIDrawContext.h"
#include "screens/AnimatedButton.h"
#include "screens/AudioManager.h"
#include "screens/MapScene.h"
#include "screens/rewards/LuckySprinButton.h"
#include "screens/rewards/Reminder.h"
#include "services/AdmobManager.h"

namespace {

constexpr Color kWaiting = Color(0.86f, 0.16f, 0.2f, 1);
constexpr Color kReady = Color(0.2f, 0.62f, 0.16f, 1);

void Show(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// Takes the sound as a member pointer, so the check for a missing AudioManager stands in one
// place.
void Audio(void (AudioManager::*sound)()) {
    if (AudioManager* audio = AudioManager::instance.get()) (audio->*sound)();
}

MapScene* Map() {
    GameObject* go = GameObject::Find("MapScene");
    return go ? go->GetComponent<MapScene>() : nullptr;
}

std::optional<DateTime> StoredLastFreeTurn() {
    return FortuneWheelManager::ParseTicks(Prefs::GetString(FortuneWheelManager::kLastFreeTurnKey));
}

// Written as a decimal tick count, the form ParseTicks reads back, and saved at once so that a
// used free turn is not held only in memory.
void StoreLastFreeTurn(DateTime t) {
    Prefs::SetString(FortuneWheelManager::kLastFreeTurnKey, std::to_string(t.Ticks()));
    Prefs::Save();
}

void RefreshMapButton() {
    if (GameObject* go = GameObject::Find("LuckySpin"))
        if (auto* button = go->GetComponent<LuckySprinButton>()) button->OnEnableWifiNotification();
}

// The eased 0..1 of a spin: slow start, fast middle, slow stop.
float Smoother(float t) { return t * t * t * (t * (6 * t - 15) + 10); }
// The derivative of Smoother, used to get the wheel's speed. It is 0 at both ends and peaks at
// 1.875 half way.
float SmootherSlope(float t) { return 30 * t * t * (1 - t) * (1 - t); }

}  // namespace

LUCKY_SPIN_REWARDS FortuneWheelManager::PrizeAtAngle(int angle) {
    // 0 is Sector1, -330 Sector2, ..., -30 Sector12: the k-th sector rests at 30 * (k - 1) mod 360.
    const int a = ((angle % 360) + 360) % 360;
    // The remainder of a negative number is negative in C++, hence the added 360 above. A rest at
    // -30 becomes 330 and picks index 11, while -330 becomes 30 and picks index 1.
    return kSectorPrizes[(a / 30) % 12];
}

// The whole text must be one number in DateTime's range. Empty text, trailing characters such as
// "12x", a negative count or an overflow all give nullopt, which callers treat as no stored turn.
std::optional<DateTime> FortuneWheelManager::ParseTicks(const std::string& text) {
    std::int64_t ticks = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || ticks < 0 || ticks > DateTime::MaxTicks)
        return std::nullopt;
    return DateTime(ticks, DateTimeKind::Utc);
}

int FortuneWheelManager::CoinsOf(LUCKY_SPIN_REWARDS award) {
    switch (award) {
        case LUCKY_SPIN_REWARDS::FIVE_COINS_REWARD: return 5;
        case LUCKY_SPIN_REWARDS::TEN_COINS_REWARD: return 10;
        case LUCKY_SPIN_REWARDS::TWENTY_COINS_REWARD: return 20;
        case LUCKY_SPIN_REWARDS::THIRTY_COINS_REWARD: return 30;
        default: return 0;
    }
}

DateTime FortuneWheelManager::TimeNowServer() const {
    AdmobManager* hub = AdmobManager::instance.get();
    return hub ? hub->GetServerDateTimeNow() : DateTime::MinValue();
}

bool FortuneWheelManager::TimeKnown() const {
    AdmobManager* hub = AdmobManager::instance.get();
    return hub && hub->ServerTime() != DateTime::MinValue();
}

void FortuneWheelManager::Awake() { InitParam(); }

void FortuneWheelManager::OnEnable() {
    // A time that arrives while the wheel is open seeds it and offers the free spin then.
    onlineToken_ = AdmobManager::OnAction_EnableWifi.Subscribe([this] {
        // The event may come before the hub has a server time; seeding then would store a date
        // measured from the minimum time.
        if (TimeKnown()) SeedAndSchedule();
    });
}

void FortuneWheelManager::OnDisable() {
    AdmobManager::OnAction_EnableWifi.Unsubscribe(onlineToken_);
    // Closing in mid-spin puts the plain picture and the prize graphics back. If the spin goes on
    // later, the next Update switches to the baked picture again.
    ShowWheelTurning(false, false);
}

void FortuneWheelManager::InitParam() {
    Show(RefreshLuckyButton, Settings::GetBool("developer_panel"));
    // Both amounts start equal, so there is no pending difference for the coin label to count
    // through.
    _currentCoinsAmount = _previousCoinsAmount = GameData::GetPlayerCoin();
    _turnCost = SpinCost;
    if (CurrentCoinsText) CurrentCoinsText->text = std::to_string(_currentCoinsAmount);
    // Before any server time there is nothing to measure a day against: no seeding, no free spin.
    if (TimeKnown()) SeedAndSchedule();
    else ShowTurnButtons();
}

void FortuneWheelManager::SeedAndSchedule() {
    // Only a missing or unreadable time is seeded. Seven days back makes the first free spin due
    // at once, as long as the wait between free spins is no longer than that.
    if (!StoredLastFreeTurn()) StoreLastFreeTurn(TimeNowServer().AddDays(-7));
    SetNextFreeTime();
}

void FortuneWheelManager::SetNextFreeTime() {
    const DateTime last = StoredLastFreeTurn().value_or(TimeNowServer());
    _nextFreeTurnTime = last.AddHours(_timerMaxHours);
    // Cleared here and set again only by UpdateFreeTurnTimer, so a free turn just used cannot be
    // taken twice before the next frame.
    m_bFreeTurnAvailable = false;
    ShowTurnButtons();
    RefreshMapButton();
    // Every opening and every free spin moves the reminder to a day later.
    Notification notice;
    notice.title = "Fortune Wheel \xF0\x9F\x92\xAB";
    notice.text = "New Free Spin is ready now";
    notice.smallIcon = "icon_0";
    notice.largeIcon = "icon_1";
    // The reminder runs on the device's clock, unlike the free turn itself, which follows the
    // server time.
    notice.fireTime = DateTime::Now().AddHours(24);
    notice.repeat = TimeSpan::FromDays(3);
    Reminder::Replace({"channel_id_spin", "Channel for Spin", "Channel for Spin", NotificationImportance::High}, notice,
                      kNotifKey);
}

void FortuneWheelManager::Update() {
    UpdateFreeTurnTimer();
    if (!_isStarted) return;
    _currentLerpRotationTime += Time::deltaTime();
    // The last frame overshoots the duration, so the time is clamped and the wheel set to its
    // exact final angle.
    if (_currentLerpRotationTime > kSpinSeconds) {
        _currentLerpRotationTime = kSpinSeconds;
        _isStarted = false;
        // fmod keeps the sign, so -1830 becomes -30. The result is both the start of the next spin
        // and the angle that GiveAwardByAngle reads, so it must be set before that call.
        _startAngle = std::fmod(_finalAngle, 360.0f);
        if (Circle) Circle->transform()->localEulerAngles = Vec3{0, 0, _finalAngle};
        ShowWheelTurning(false, false);
        GiveAwardByAngle();
        StartCoroutine(IEHideCostDisplay());
        return;
    }
    const float x = _currentLerpRotationTime / kSpinSeconds;
    const float t = Smoother(x);
    if (Circle) Circle->transform()->localEulerAngles = Vec3{0, 0, _startAngle + (_finalAngle - _startAngle) * t};
    // Degrees per second at this moment: the whole path times the slope of the easing, over the
    // duration. A path of 1830 degrees peaks at 1830 * 1.875 / kSpinSeconds. Fast frames use
    // nearest sampling, slow ones are filtered.
    const float speed = std::fabs(_finalAngle - _startAngle) * SmootherSlope(x) / kSpinSeconds;
    ShowWheelTurning(true, speed >= kFilteredBelowDegreesPerSecond);
}

void FortuneWheelManager::ShowWheelTurning(bool turning, bool nearest) {
    if (!Circle) return;
    auto* image = Circle->GetComponent<Image>();
    // Baked on the first turn and kept. It has to come before the prize graphics are switched off
    // below, because BakeSectors skips disabled ones.
    if (turning && !bakedCircle_[0]) BakeSectors();
    // If baking failed, the wheel turns with its plain picture and separate prizes, and the next
    // frame tries again.
    turning = turning && bakedCircle_[0];
    if (image) image->sampleNearest = turning && nearest;
    // The sampling above may change in each frame of a spin; the sprite and the prize graphics
    // change only when turning starts or stops.
    if (turning == wheelBaked_) return;
    // Set before CircleSprite is called, since that reads it to choose between the baked and the
    // plain picture.
    wheelBaked_ = turning;
    if (image) image->sprite = CircleSprite(m_bIsSprite0 ? 0 : 1);
    // The prizes are already part of the baked picture, so their own graphics would draw them a
    // second time. The wheel's own Image stays enabled.
    for (Graphic* g : Circle->GetComponentsInChildren<Graphic>(true))
        if (g != image) g->SetEnabled(!turning);
}

std::shared_ptr<Sprite> FortuneWheelManager::CircleSprite(int index) const {
    return wheelBaked_ && bakedCircle_[index] ? bakedCircle_[index] : arrSpriteCircle[index];
}

// Paints the prize graphics onto a copy of each of the two wheel pictures, so that a turning wheel
// is one textured quad.
void FortuneWheelManager::BakeSectors() {
    auto* image = Circle ? Circle->GetComponent<Image>() : nullptr;
    RectTransform* rt = image ? image->rectTransform() : nullptr;
    if (!rt) return;
    // From the world to the wheel picture's pixels: the inverse of where its quad lies.
    const Affine2D circleQuad = image->QuadToScreen(rt->rect(), Affine2D{});
    // A quad squeezed to no area has no inverse, so there is no way to map the prizes onto the
    // picture.
    if (std::fabs(circleQuad.Determinant()) < 1e-9f) return;
    for (int i = 0; i < 2; ++i) {
        const std::shared_ptr<Sprite>& plain = arrSpriteCircle[i];
        if (!plain || !plain->texture || plain->rect.Empty()) return;
        const Texture& from = *plain->texture;
        const RectInt pr = plain->rect;
        // The prizes are drawn into a new texture that holds only the sprite's rectangle, so the
        // source texture, which other sprites may share, stays unchanged.
        auto picture = std::make_shared<Texture>(pr.width, pr.height);
        for (int y = 0; y < pr.height; ++y)
            std::copy(from.row(pr.y + y) + pr.x, from.row(pr.y + y) + pr.xMax(), picture->pixels() + static_cast<std::size_t>(y) * pr.width);
        picture->Changed();
        picture->name = from.name + " with prizes";
        RenderQueue queue;
        RenderPass pass;
        pass.queue = &queue;
        UIDrawContext ctx;
        ctx.pass = &pass;
        // The inverse takes a world point to 0..1 across the wheel's quad, and the scale takes
        // that to pixels: the centre (0.5, 0.5) of a 512 by 512 picture lands on (256, 256).
        // Because it starts from where the quad lies now, the wheel may already be rotated when it
        // is baked.
        ctx.worldToScreen = Affine2D{static_cast<float>(pr.width), 0, 0, static_cast<float>(pr.height), 0, 0} *
                            circleQuad.Inverse();
        // The wheel's own image is left out because its pixels were copied above; disabled
        // graphics are left out so they do not appear in the picture.
        for (Graphic* g : Circle->GetComponentsInChildren<Graphic>())
            if (g != image && g->enabled()) g->Draw(ctx);
        Rasterizer raster(*picture);
        queue.Execute(raster);
        // Copied from the plain sprite to keep its other settings; only the texture and the
        // rectangle inside it are new.
        auto baked = std::make_shared<Sprite>(*plain);
        baked->texture = picture;
        baked->rect = RectInt(0, 0, pr.width, pr.height);
        bakedCircle_[i] = baked;
    }
}

void FortuneWheelManager::UpdateFreeTurnTimer() {
    if (!TimeKnown()) {
        m_bFreeTurnAvailable = false;
        // Compared first so that the text is not assigned again on each frame without a server
        // time.
        if (NextFreeTurnTimerText && NextFreeTurnTimerText->text != "  --:--:--") NextFreeTurnTimerText->text = "  --:--:--";
        ShowTurnButtons();
        return;
    }
    const double remaining = (_nextFreeTurnTime - TimeNowServer()).TotalSeconds();
    // Rounded up, so 0.2 seconds still read as 1 and the label goes from 00:00:01 straight to
    // ready.
    const auto whole = static_cast<long long>(std::ceil(remaining));
    // An overdue turn gives a negative number, hence the floor at 0. For 90061 seconds the parts
    // are 1, 1 and 1, since the hours wrap at 24; the label below uses the unwrapped hours and
    // reads 25:01:01.
    _timerRemainingHours = static_cast<int>(std::max(0LL, whole) / 3600 % 24);
    _timerRemainingMinutes = static_cast<int>(std::max(0LL, whole) / 60 % 60);
    _timerRemainingSeconds = static_cast<int>(std::max(0LL, whole) % 60);
    // The total time left decides, not its parts: a spin due in exactly one day is not ready.
    const bool ready = remaining <= 0;
    m_bFreeTurnAvailable = ready;
    // -1 stands for ready and cannot clash with a countdown, which is at least 1 here. The label
    // and colours are therefore touched only when the second or the readiness changes.
    const long long shown = ready ? -1 : whole;
    if (shown != shownSeconds_) {
        shownSeconds_ = shown;
        for (Text* t : {NextFreeTurnText.get(), NextFreeTurnTimerText.get()})
            if (t) t->color = ready ? kReady : kWaiting;
        if (NextFreeTurnTimerText) {
            char buf[40];
            std::snprintf(buf, sizeof buf, "  %02lld:%02d:%02d", std::max(0LL, whole) / 3600, _timerRemainingMinutes,
                          _timerRemainingSeconds);
            NextFreeTurnTimerText->text = ready ? "  Ready!" : buf;
        }
    }
    // Called even when the text stays the same, because a rewarded ad or the end of a spin can
    // change the buttons at any moment.
    ShowTurnButtons();
}

void FortuneWheelManager::FixedUpdate() {
    m_fTimeCircleChange -= Time::fixedDeltaTime();
    if (m_fTimeCircleChange > 0) return;
    m_fTimeCircleChange = MAX_TIME_CIRCLE_CHANGE;
    m_bIsSprite0 = !m_bIsSprite0;
    // Goes through CircleSprite so that the alternation during a spin stays between the baked
    // pictures and does not bring back one without prizes.
    if (auto* image = Circle ? Circle->GetComponent<Image>() : nullptr) image->sprite = CircleSprite(m_bIsSprite0 ? 0 : 1);
}

// A free turn shows the free button alone; otherwise the paid button is shown, joined by the video
// button when the server time is known and an ad is ready. During a spin the paid and video
// buttons are hidden, and since starting a free spin clears the flag, the free one is too.
void FortuneWheelManager::ShowTurnButtons() {
    if (m_bFreeTurnAvailable) {
        ShowFreeTurnButton();
        Show(PaidTurnButton, false);
        Show(WatchVideoTurnButton, false);
    } else {
        ShowPaidTurnButton();
        Show(FreeTurnButton, false);
        AdmobManager* hub = AdmobManager::instance.get();
        Show(WatchVideoTurnButton, TimeKnown() && hub && hub->RewardedAvailable());
        if (_isStarted) {
            Show(PaidTurnButton, false);
            Show(WatchVideoTurnButton, false);
        }
    }
    if (m_bFreeTurnAvailable) EnableFreeTurnButton();
    const bool free = FreeTurnButton && FreeTurnButton->activeSelf(), paid = PaidTurnButton && PaidTurnButton->activeSelf();
    // Locked during a spin: the prize is paid when the wheel stops.
    if (btnClose) btnClose->interactable = !_isStarted && (free || paid);
    // Comes last so that it overrides the enabling above while a spin is running.
    if (_isStarted) DisableFreeTurnButton();
}

void FortuneWheelManager::ShowFreeTurnButton() { Show(FreeTurnButton, true); }
void FortuneWheelManager::ShowPaidTurnButton() { Show(PaidTurnButton, true); }
void FortuneWheelManager::EnablePaidTurnButton() { EnableButton(PaidTurnButton.get()); }
void FortuneWheelManager::DisablePaidTurnButton() { DisableButton(PaidTurnButton.get()); }
void FortuneWheelManager::EnableFreeTurnButton() { EnableButton(FreeTurnButton.get()); }
void FortuneWheelManager::DisableFreeTurnButton() { DisableButton(FreeTurnButton.get()); }

void FortuneWheelManager::EnableButton(GameObject* button) {
    if (auto* b = button ? button->GetComponent<AnimatedButton>() : nullptr) b->interactable = true;
}

void FortuneWheelManager::DisableButton(GameObject* button) {
    if (auto* b = button ? button->GetComponent<AnimatedButton>() : nullptr) b->interactable = false;
}

void FortuneWheelManager::TurnWheelButtonClick_Free() {
    // Tested again at the press, so a second tap in the same frame does not start another spin.
    if (_isStarted || !m_bFreeTurnAvailable) return;
    Analytics::LogEvent("plv_spin_free");
    TurnWheel(true);
    if (btnClose) btnClose->interactable = false;
}

void FortuneWheelManager::TurnWheelButtonClick_Paid() {
    if (_isStarted) return;
    if (_currentCoinsAmount >= _turnCost) {
        Analytics::LogEvent("plv_spin_cost");
        TurnWheel(false);
    } else if (MapScene* map = MapScene::Instance.get()) {
        // With too few coins the press goes to the map's coin button and no spin starts. The close
        // button locked below is then released by the next Update.
        map->CoinButtonClick();
    }
    if (btnClose) btnClose->interactable = false;
}

void FortuneWheelManager::TurnWheel(bool isFree) {
    _currentLerpRotationTime = 0;
    // The upper bound is exclusive, so the index is 0 to 11. The prize is settled by this draw;
    // the animation only leads to it.
    const int index = Random::Range(0, 12);
    const float angle = 30.0f * (index + 1);
    // Five full turns plus the drawn sector. Index 0 gives -1830, which rests at -30 (Sector12);
    // index 11 gives -2160, which rests at 0 (Sector1). As the start lies between -330 and 0, the
    // wheel always travels at least 1500 degrees.
    _finalAngle = -(angle + 1800);
    _isStarted = true;
    // Remembered before the charge, so the label can count down from the old amount.
    _previousCoinsAmount = _currentCoinsAmount;
    if (isFree) TurnWheelForFree();
    else TurnWheelForCoins();
}

void FortuneWheelManager::TurnWheelForFree() {
    // Stored first, because SetNextFreeTime works out the next turn from the stored value.
    StoreLastFreeTurn(TimeNowServer());
    SetNextFreeTime();
}

void FortuneWheelManager::TurnWheelForCoins() {
    _currentCoinsAmount -= _turnCost;
    if (DeltaCoinsText) {
        DeltaCoinsText->text = "-" + std::to_string(_turnCost);
        DeltaCoinsText->gameObject()->SetActive(true);
    }
    if (CoinsDeltaImage) {
        if (!awardImage.empty()) CoinsDeltaImage->sprite = awardImage[0];
        CoinsDeltaImage->gameObject()->SetActive(true);
    }
    // The cost is taken from the saved balance read afresh, not from this popup's own count, so
    // coins saved elsewhere in the meantime are kept.
    GameData::SavePlayerCoin(GameData::GetPlayerCoin() - _turnCost);
    Audio(&AudioManager::CoinAddAudio);
    if (MapScene* map = Map()) map->UpdateCoinAmountLabel();
    StartCoroutine(IEHideCostDisplay());
    StartCoroutine(IEUpdateCoinsAmount());
}

void FortuneWheelManager::GiveAwardByAngle() {
    // _startAngle already holds the resting angle here. It is a whole multiple of 30, so the cast
    // loses nothing.
    RewardCoins(PrizeAtAngle(static_cast<int>(_startAngle)));
}

void FortuneWheelManager::RewardCoins(LUCKY_SPIN_REWARDS award) {
    const int value = static_cast<int>(award);
    // Values 0 to 3 are coin prizes and 4 to 11 are boosters; anything else is only logged and
    // pays nothing.
    if (value >= 0 && value <= 3) {
        const int amount = CoinsOf(award);
        if (txNumberReward) txNumberReward->text = "+" + std::to_string(amount);
        if (imgReward && !awardImage.empty()) imgReward->sprite = awardImage[0];
        Show(objGroupReward, true);
        // The old amount is kept before the prize is added, as the starting point of the count-up.
        _previousCoinsAmount = _currentCoinsAmount;
        _currentCoinsAmount += amount;
        StartCoroutine(IEUpdateCoinsAmount());
        GameData::SavePlayerCoin(GameData::GetPlayerCoin() + amount);
        Audio(&AudioManager::CoinAddAudio);
        if (MapScene* map = Map()) map->UpdateCoinAmountLabel();
        return;
    }
    if (value < 4 || value > 11) {
        Log::Info("Default award");
        return;
    }
    if (txNumberReward) txNumberReward->text = "+" + std::to_string(boosterRewardCount);
    Show(objGroupReward, true);
    // Image 0 is the coin, so booster 4 uses image 1 and booster 11 uses image 8. With a shorter
    // list the picture shown before stays.
    if (imgReward && static_cast<int>(awardImage.size()) > value - 3) imgReward->sprite = awardImage[value - 3];
    const int n = boosterRewardCount;
    switch (award) {
        case LUCKY_SPIN_REWARDS::SINGLE_BREAKER_REWARD: GameData::SaveSingleBreaker(GameData::GetSingleBreaker() + n); break;
        case LUCKY_SPIN_REWARDS::ROW_BREAKER_REWARD: GameData::SaveRowBreaker(GameData::GetRowBreaker() + n); break;
        case LUCKY_SPIN_REWARDS::COL_BREAKER_REWARD: GameData::SaveColumnBreaker(GameData::GetColumnBreaker() + n); break;
        case LUCKY_SPIN_REWARDS::RAINBOW_BREAKER_REWARD: GameData::SaveRainbowBreaker(GameData::GetRainbowBreaker() + n); break;
        case LUCKY_SPIN_REWARDS::OVEN_BREAKER_REWARD: GameData::SaveOvenBreaker(GameData::GetOvenBreaker() + n); break;
        case LUCKY_SPIN_REWARDS::BEGIN_FIVE_MOVE_REWARD: GameData::SaveBeginFiveMoves(GameData::GetBeginFiveMoves() + n); break;
        case LUCKY_SPIN_REWARDS::BEGIN_RAINBOW_REWARD: GameData::SaveBeginRainbow(GameData::GetBeginRainbow() + n); break;
        case LUCKY_SPIN_REWARDS::BEGIN_BOMB_BREAKER_REWARD: GameData::SaveBeginBombBreaker(GameData::GetBeginBombBreaker() + n); break;
        default: break;
    }
    Audio(&AudioManager::CoinAddAudio);
}

Routine FortuneWheelManager::IEUpdateCoinsAmount() {
    constexpr float kSeconds = 0.5f;
    float elapsed = 0;
    while (elapsed < kSeconds) {
        elapsed += Time::deltaTime();
        const float t = std::min(1.0f, elapsed / kSeconds);
        // Moves in a straight line from the old to the new amount, up or down: from 100 to 80 the
        // label reads 90 half way.
        const int shown = static_cast<int>(_previousCoinsAmount + (_currentCoinsAmount - _previousCoinsAmount) * t);
        if (CurrentCoinsText) CurrentCoinsText->text = std::to_string(shown);
        co_await NextFrame{};
    }
    // Closes the gap, so that the next count starts from the true amount.
    _previousCoinsAmount = _currentCoinsAmount;
    if (CurrentCoinsText) CurrentCoinsText->text = std::to_string(_currentCoinsAmount);
}

// Started after a charge and again when a spin stops; hiding what is already hidden changes
// nothing.
Routine FortuneWheelManager::IEHideCostDisplay() {
    co_await WaitForSeconds{1.0f};
    if (DeltaCoinsText) DeltaCoinsText->gameObject()->SetActive(false);
    if (CoinsDeltaImage) CoinsDeltaImage->gameObject()->SetActive(false);
}

void FortuneWheelManager::OnClick_BtnWatchVideoForNextFreeTurn() {
    ButtonClickAudio();
    AdmobManager* hub = AdmobManager::instance.get();
    if (!hub) return;
    // The ad ends much later, perhaps after this popup is gone, so the callbacks hold a Ref and
    // test it instead of capturing this.
    Ref<FortuneWheelManager> self(this);
    hub->ShowRewarded([self] { if (self) self->SetDiscreaseNextFreeTime(); },
                      [self] { if (self) self->FailToWatchVideo(); });
}

void FortuneWheelManager::SetDiscreaseNextFreeTime() {
    // Moving the last turn back by 12 hours shortens the wait by as much: 20 hours left become 8,
    // and 10 hours left make the spin ready at the next Update. Storing the shifted time keeps the
    // gain after the popup is closed.
    const DateTime last = StoredLastFreeTurn().value_or(TimeNowServer()).AddHours(-12);
    StoreLastFreeTurn(last);
    _nextFreeTurnTime = last.AddHours(_timerMaxHours);
    RefreshMapButton();
}

void FortuneWheelManager::FailToWatchVideo() { Log::Info("The video for a sooner free spin was not watched"); }

void FortuneWheelManager::ResetLucky() {
    if (!TimeKnown()) return;
    // The same seven days back as the first seeding; InitParam then rereads the balance and
    // recomputes the free turn.
    StoreLastFreeTurn(TimeNowServer().AddDays(-7));
    InitParam();
}

void FortuneWheelManager::ButtonClickAudio() { Audio(&AudioManager::ButtonClickAudio); }
