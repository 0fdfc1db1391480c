/*
 * Presents a won level: stars, score, record, coin bonus and an offer to multiply that bonus by
 * watching a video. Start reads the board, level loader and Configure, fills the labels and
 * launches delayed coroutines for the stars, the score count and the coin flight. The coin label
 * starts below the saved balance by the bonus, and coin particles touching the bar's collider
 * bring it up by one at a time. iBonusNumberStar holds the size of the current payout, while
 * iBonusCount is the part not yet launched. A repeating check keeps the video button in line with
 * ad readiness.
 */
#include "screens/UIWinPopup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/Board.h"
#include "board/LevelLoader.h"
#include "data/Configure.h"
#include "data/GameData.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/core/BoxCollider2D.h"
#include "platform/core/Collider2D.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/sdk/Analytics.h"
#include "platform/sys/Format.h"
#include "platform/sys/Prefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/AnimatedButton.h"
#include "screens/AudioManager.h"
#include "screens/ParticleTriggerHandler.h"
#include "screens/SceneTransition.h"
#include "screens/StarActionController.h"
#include "services/AdmobManager.h"

namespace {

AudioManager* Audio() { return AudioManager::instance.get(); }

Text* FindText(const char* path) {
    GameObject* go = GameObject::Find(path);
    return go ? go->GetComponent<Text>() : nullptr;
}

// The first level of each world after the first: the map opens those by its own world change.
bool IsFirstOfWorld(int level) { return level > 1 && level <= 4001 && (level - 1) % 500 == 0; }

}  // namespace

// Of the values 0 to 99, 76 give index 0, 13 give 1, 9 give 2 and the last 2 give 3. So 88 still
// gives 1, and 89 gives 2.
int UIWinPopup::MultiplierIndex(int r) {
    if (r < 76) return 0;
    if (r < 89) return 1;
    if (r < 98) return 2;
    return 3;
}

// The two commonest multipliers share white; green and yellow mark the rarer ones.
Color UIWinPopup::MultiplierColor(int index) {
    if (index == 2) return Color{0, 1, 0, 1};
    if (index == 3) return Color{1, 0.92f, 0.016f, 1};
    return Color{1, 1, 1, 1};
}

int UIWinPopup::PlayedLevel() { return LevelLoader::instance ? LevelLoader::instance->level : 1; }

void UIWinPopup::Start() {
    m_iRandX = MultiplierIndex(Random::Range(0, 100));
    if (txCoinX) {
        // The index counts from 0 and the factor from 1, so index 2 reads "x3". The payout in
        // OnSuccess_WatchVideo_X2Coins uses the same index + 1 and must stay in step with this
        // label.
        txCoinX->text = "x" + std::to_string(m_iRandX + 1);
        txCoinX->color = MultiplierColor(m_iRandX);
    }

    Board* board = Board::Instance.get();
    if (board) {
        board->ShowCoinBar();
        m_iCurScore = board->score;
        m_iBestScore = board->m_iCurBestScore;
    }
    // The play screen's coin bar; its icon carries the collider the flying coins' particles touch.
    GameObject* icon = GameObject::Find("CoinBar/Bg/CoinIcon");
    if (!icon) icon = GameObject::Find("CoinBar/Bg/Coin");
    objTargetCoin = icon;
    coinText = FindText("CoinBar/Bg/Coin Amount");
    if (icon) {
        Collider2D* collider = icon->GetComponent<Collider2D>();
        // The coin particles need a collider to touch, or the landing handler would have nothing
        // to react to. An icon without one gets a box as large as its rect.
        if (!collider) {
            auto* box = icon->AddComponent<BoxCollider2D>();
            if (auto* rect = icon->GetComponent<RectTransform>()) box->size = rect->sizeDelta;
            collider = box;
        }
        pCoinCollider = collider;
    }

    const int level = PlayedLevel();
    const std::string levelLine = "Level " + std::to_string(level);
    if (levelText) levelText->text = levelLine;
    if (levelText1) levelText1->text = levelLine;

    if (board && board->IsShowRateAtLevel()) board->ShowMenuRate(kRateDelay);

    StartCoroutine(IEStars());

    Configure* c = Configure::instance.get();
    const int stars = board ? board->star : 0;
    // Without a board the status is -1, which leads to the branch with no bonus.
    const int status = board ? board->m_iBonusStatus : -1;
    if (stars >= 1 && status == 0) {
        // Three stars or more take the three-star bonus; without Configure the bonus is 0 and no
        // coins fly.
        const int bonus = !c ? 0 : stars == 1 ? c->bonus1Star : stars == 2 ? c->bonus2Star : c->bonus3Star;
        iBonusNumberStar = iBonusCount = bonus;
        // The star bonus is not saved here, only held back from the label. With a balance of 120
        // and a bonus of 20 the label starts at 100, and twenty landings bring it to 120.
        ShowCoins(GameData::GetPlayerCoin() - bonus);
        if (bonusText) {
            bonusText->text = std::to_string(bonus);
            bonusText->gameObject()->SetActive(true);
        }
        StartCoroutine(IECoinFlight(kCoinFlightDelay, false));
    } else {
        if (bonusText) {
            bonusText->text = "0";
            bonusText->gameObject()->SetActive(true);
        }
        ShowCoins(GameData::GetPlayerCoin());
    }

    if (txBestScore) txBestScore->text = Format::N0(m_iBestScore);
    // Only a strictly higher score counts as a record; equalling the best shows both groups and no
    // fireworks.
    if (m_iBestScore < m_iCurScore) {
        if (objGroupBestScore) objGroupBestScore->SetActive(false);
        if (objGroupCurScore) objGroupCurScore->SetActive(true);
        StartCoroutine(IERecord());
    } else {
        if (objGroupBestScore) objGroupBestScore->SetActive(true);
        if (objGroupCurScore) objGroupCurScore->SetActive(true);
    }
    // Both coroutines wait the same delay, so the starting order matters: the desired number has
    // to be zeroed before the score is added to it. The other way round the label would end at 0.
    StartCoroutine(IECountTo0());
    StartCoroutine(IECountAdd());

    if (level == Configure::MAX_LEVEL && buttonText) buttonText->text = "Close";

    Analytics::LogEvent("plv_level_youwin", {{"level_name", "level_" + std::to_string(level)}});

    int openCount = Prefs::GetInt("OPEN_GAME_COUNT", 1);
    // The flag lives on Configure rather than on the popup, so another win popup does not count
    // the same opening again while it is set.
    if (c && !c->bIsCheckOpenGameCount) {
        c->bIsCheckOpenGameCount = true;
        ++openCount;
        Prefs::SetInt("OPEN_GAME_COUNT", openCount);
        Prefs::Save();
    }

    if (objBtnX2Coins) {
        // With no star bonus there is nothing to multiply, so the offer is hidden from the start.
        if (iBonusNumberStar <= 0) objBtnX2Coins->SetActive(false);
        else ReCheckInternet();
    }
    startedOnce_ = true;
    // The flag allows one repeating check at a time, shared between here and OnEnable.
    if (!recheckRunning_) {
        recheckRunning_ = true;
        InvokeRepeating("ReCheckInternet", [this] { ReCheckInternet(); }, 0, 1);
    }

    // The progression service takes no value: the score rides as the last part.
    Analytics::NewProgressionEvent("Complete", "WIN_LEVEL_" + std::to_string(level) + ":OPEN_GAME_COUNT_" +
                                                   std::to_string(openCount) + ":" + std::to_string(m_iCurScore));
}

void UIWinPopup::OnEnable() {
    if (AdmobManager* hub = AdmobManager::WhenReachable()) hub->ShowBanner(false);
    // Back from a disable: the once-a-second re-check resumes (Start begins it the first time).
    if (startedOnce_ && !recheckRunning_) {
        recheckRunning_ = true;
        InvokeRepeating("ReCheckInternet", [this] { ReCheckInternet(); }, 0, 1);
    }
}

void UIWinPopup::OnDisable() {
    // The timer and its flag are cleared together; a flag left set would keep OnEnable from
    // starting the check again.
    CancelInvoke("ReCheckInternet");
    recheckRunning_ = false;
    if (Board* board = Board::Instance.get()) board->HideCoinBar();
}

void UIWinPopup::Update() {
    if (fCurrentNumber == fDesiredNumber) return;
    // The step is a share of the whole distance, so the count runs at an even speed. With
    // fAnimationTime at 2, a distance of 1000 and a 0.1 s frame, it moves by 200. The min and max
    // then stop it exactly on the desired number, which lets the equality test above end the work.
    const float step = fAnimationTime * Time::deltaTime();
    if (fInitialNumber < fDesiredNumber)
        fCurrentNumber = std::min(fDesiredNumber, fCurrentNumber + step * (fDesiredNumber - fInitialNumber));
    else
        fCurrentNumber = std::max(fDesiredNumber, fCurrentNumber - step * (fInitialNumber - fDesiredNumber));
    const std::string shown = Format::N0(static_cast<std::int64_t>(fCurrentNumber));
    if (txCurScore1) txCurScore1->text = shown;
    if (txCurScore2) txCurScore2->text = shown;
}

Routine UIWinPopup::IEStars() {
    co_await WaitForSeconds{kStarDelay};
    Board* board = Board::Instance.get();
    const int stars = board ? board->star : 0;
    AudioManager* audio = Audio();
    if (stars >= 1) {
        if (audio) audio->Star1Audio();
        if (scriptStarAction) scriptStarAction->runStarAction(std::min(stars, 3));
        for (int i = 2; i <= std::min(stars, 3); ++i) {
            co_await WaitForSeconds{kStarStep};
            // The audio manager is fetched again after the wait, since it may have gone in the
            // meantime.
            if ((audio = Audio())) i == 2 ? audio->Star2Audio() : audio->Star3Audio();
        }
    }
    co_await WaitForSeconds{kStarTail};
    // Set after the closing wait with zero stars as well, so it marks the end of the sequence and
    // not that a star was shown.
    starsDone_ = true;
}

Routine UIWinPopup::IECountTo0() {
    co_await WaitForSeconds{kCountUpDelay};
    fDesiredNumber = 0;
    // Update measures its step from the initial number, so this must be refreshed whenever the
    // desired number changes.
    fInitialNumber = fCurrentNumber;
}

Routine UIWinPopup::IECountAdd() {
    co_await WaitForSeconds{kCountUpDelay};
    fDesiredNumber += static_cast<float>(m_iCurScore);
    fInitialNumber = fCurrentNumber;
}

Routine UIWinPopup::IERecord() {
    co_await WaitForSeconds{kRecordDelay};
    if (objFireWork) objFireWork->SetActive(true);
    if (objKylucmoi) {
        objKylucmoi->SetActive(true);
        if (auto* animator = objKylucmoi->GetComponent<Animator>()) animator->Play("Kylucmoi");
    }
}

// Launches one coin per unit of the payout. With countIn the bonus label first counts up from 0 to
// the payout, as after a watched video; the delay before the first coin applies in both cases.
Routine UIWinPopup::IECoinFlight(float delay, bool countIn) {
    if (countIn) {
        co_await WaitForSeconds{kCountInStart};
        // Paced by the clock, not by one wait a number: a wait ends on a frame, which would stretch
        // each 0.085 s step.
        const float from = Time::time();
        for (int shown = 0; shown < iBonusNumberStar;) {
            co_await NextFrame{};
            // After 0.5 s at 0.085 s a number, 5.88 is cut to 5. A slow frame may skip numbers,
            // but the cap makes the last one exact.
            const int due = std::min(iBonusNumberStar, static_cast<int>((Time::time() - from) / kCountInStep));
            if (due == shown) continue;
            shown = due;
            if (bonusText) bonusText->text = std::to_string(shown);
        }
    }
    co_await WaitForSeconds{delay};
    // The number is copied so that a payout changed during the launches does not alter this run.
    const int coins = iBonusNumberStar;
    for (int i = 0; i < coins; ++i) {
        if (i > 0) co_await WaitForSeconds{kCoinInterval};
        StartCoroutine(IECoin());
    }
}

Routine UIWinPopup::IECoin() {
    co_await WaitForFixedUpdate{};
    if (!objCoin || !objCoinTrans) co_return;
    GameObject* coin = Instantiate(objCoin.get(), objCoinTrans.get());
    if (!coin) co_return;
    coin->SetActive(true);
    if (auto* particles = coin->GetComponent<ParticleSystem>()) {
        // The trigger's first collider slot is pointed at the coin bar, replacing whatever the
        // template had there.
        if (particles->trigger.colliderCount() == 0) particles->trigger.AddCollider(pCoinCollider.get());
        else particles->trigger.SetCollider(0, pCoinCollider.get());
    }
    if (auto* handler = coin->GetComponent<ParticleTriggerHandler>())
        handler->onTriggerEvent = [owner = Ref<UIWinPopup>(this)] {
            // The handler holds a Ref to the popup and tests it, because a coin's particles may
            // still trigger after the popup is gone.
            if (owner) owner->OnParticleTriggerHandler();
        };
    // The bonus label falls as a coin leaves, while the coin label rises only on its landing.
    if (iBonusCount > 0) {
        --iBonusCount;
        if (bonusText) bonusText->text = std::to_string(iBonusCount);
    }
    const Vec3 from = coin->transform()->position();
    const Vec3 to = objTargetCoin ? objTargetCoin->transform()->position() : from;
    // The middle key at a fifth of the flight pushes the coin 1 to the right and 0.5 down, so it
    // swings out before heading for the icon. Smoothing that key rounds the turn.
    AnimationCurve x({Keyframe(0, from.x), Keyframe(0.2f, from.x + 1), Keyframe(1, to.x)});
    AnimationCurve y({Keyframe(0, from.y), Keyframe(0.2f, from.y - 0.5f), Keyframe(1, to.y)});
    x.SmoothTangents(1);
    y.SmoothTangents(1);
    const float launched = Time::time();
    Ref<GameObject> flying(coin);
    for (;;) {
        co_await WaitForFixedUpdate{};
        // The coin can be destroyed between steps, so its ref is tested before each move.
        if (!flying) co_return;
        const float p = (Time::time() - launched) / kCoinFlight;
        flying->transform()->SetPosition(Vec3{x.Evaluate(p), y.Evaluate(p), 0});
        if (p >= 1) break;
    }
}

void UIWinPopup::OnParticleTriggerHandler() {
    // Counts one coin per trigger event, even if the collider or the effect is missing and the
    // rest is skipped.
    ShowCoins(coinsShown_ + 1);
    if (AudioManager* audio = Audio()) audio->CoinBonusAudio();
    if (!pCoinCollider) return;
    GameObject* target = pCoinCollider->gameObject();
    GameObject* effectTemplate = Templates::IsRegistered(Configure::CoinExplode()) ? Templates::Load(Configure::CoinExplode()) : nullptr;
    if (!effectTemplate) return;
    const Vec3 at = target->transform()->position();
    GameObject* effect = Instantiate(effectTemplate, target->parent());
    if (!effect) return;
    effect->SetActive(true);
    // As first sibling the effect draws behind the icon it shares a parent with.
    effect->transform()->SetAsFirstSibling();
    effect->transform()->SetPosition(at);
    Destroy(effect, 1.0f);
}

void UIWinPopup::ShowCoins(int coins) {
    // The number is kept apart from the label, so the landings add up even without a coin text.
    coinsShown_ = coins;
    if (coinText) coinText->text = Format::N0(coins);
}

int UIWinPopup::CoinsShown() const { return coinsShown_; }

bool UIWinPopup::AdReady() {
    AdmobManager* hub = AdmobManager::instance.get();
    return hub && hub->havingWifiStatus && hub->RewardedAvailable();
}

void UIWinPopup::ReCheckInternet() {
    if (!objBtnX2Coins) return;
    // The offer closes for good once there is no bonus, it has been paid or it was skipped. This
    // test comes before showing the button, as the repeating check would otherwise bring it back
    // within a second.
    if (iBonusNumberStar <= 0 || bIsGotBonus || bonusDeclined_) {
        objBtnX2Coins->SetActive(false);
        return;
    }
    objBtnX2Coins->SetActive(true);
    SetButtonLook(AdReady());
}

// Both follow the same readiness test; they are what the hub's online and offline events call.
void UIWinPopup::EnableWifi() {
    // Only the look of a visible button changes; a hidden offer stays hidden when the connection
    // returns.
    if (objBtnX2Coins && objBtnX2Coins->activeSelf()) SetButtonLook(AdReady());
}
void UIWinPopup::DisableWifi() { EnableWifi(); }

void UIWinPopup::SetButtonLook(bool ready) {
    if (objImgVideo) objImgVideo->SetActive(ready);
    if (objImgNoWifi) objImgNoWifi->SetActive(!ready);
    if (auto* button = objBtnX2Coins ? objBtnX2Coins->GetComponent<AnimatedButton>() : nullptr) button->interactable = ready;
}

void UIWinPopup::OnClickBtn_WatchVideo_X2Coins() {
    AdmobManager* hub = AdmobManager::instance.get();
    if (!hub || bIsGotBonus) return;
    // The video can outlast the popup, so the callbacks hold a Ref and do nothing once it is gone.
    Ref<UIWinPopup> owner(this);
    auto ok = [owner] { if (owner) owner->OnSuccess_WatchVideo_X2Coins(); };
    auto skip = [owner] { if (owner) owner->OnFailse_WatchVideo_X2Coins(); };
    hub->ShowRewarded(ok, skip);
}

void UIWinPopup::OnSuccess_WatchVideo_X2Coins() {
    // Paid once: a second reward callback (or a late one) adds nothing.
    if (bIsGotBonus) return;
    // The extra comes on top of the star bonus: 20 coins at index 1 add 40, making 60 in total.
    // The factor has to be applied before the next line overwrites iBonusNumberStar with the new
    // payout.
    const int extra = iBonusNumberStar * (m_iRandX + 1);
    iBonusCount = iBonusNumberStar = extra;
    // Saved before the animation starts, so closing the popup halfway through the flight loses no
    // coins.
    GameData::SavePlayerCoin(GameData::GetPlayerCoin() + extra);
    if (objBtnX2Coins) objBtnX2Coins->SetActive(false);
    bIsGotBonus = true;
    if (extra > 0) {
        // Takes the label back by the extra just saved, for the landing coins to add again.
        ShowCoins(GameData::GetPlayerCoin() - extra);
        if (bonusText) {
            bonusText->text = "0";
            bonusText->gameObject()->SetActive(true);
        }
        StartCoroutine(IECoinFlight(1.0f, true));
    }
    Configure* c = Configure::instance.get();
    Analytics::NewDesignEvent((c ? c->GetVerisonCode() : std::string()) + ":Use_Watch_Video_X2Coins:Level_" +
                              std::to_string(PlayedLevel()));
}

void UIWinPopup::OnFailse_WatchVideo_X2Coins() {
    // The once-a-second re-check must not bring the offer back after a skip.
    bonusDeclined_ = true;
    if (objBtnX2Coins) objBtnX2Coins->SetActive(false);
}

void UIWinPopup::MapAutoPopup() {
    Board* board = Board::Instance.get();
    const bool rateDue = board && board->IsShowRateAtLevel();
    // The interstitial is left out when the rating menu is due on this level.
    if (AdmobManager* hub = AdmobManager::WhenReachable(); hub && !rateDue) hub->ShowInterstitialAds(ShowAdsMenu::Win);
    if (AudioManager* audio = Audio()) audio->ButtonClickAudio();
    const int current = GameData::GetLevelActive();
    Configure* c = Configure::instance.get();
    if (!c) return;
    // Winning level 12 with 13 active opens 13 on the map; replaying level 5 fails the test and
    // leaves autoPopup as it was.
    if (PlayedLevel() >= current - 1 && current < Configure::MAX_LEVEL) c->autoPopup = current;
    // Level 501 starts a world, as 500 % 500 is 0, so its popup is cleared and left to the world
    // change.
    if (IsFirstOfWorld(c->autoPopup)) c->autoPopup = 0;
}

void UIWinPopup::OnClickBtn_Next() {
    if (AudioManager* audio = Audio()) audio->ButtonClickAudio();
    // Moves to the map without touching autoPopup, which MapAutoPopup sets.
    if (toMap) toMap->PerformTransition();
}
