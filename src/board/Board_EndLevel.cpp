// How a level opens and closes around the play: the target popup, the extra-moves flight, the
// encouragement, the bonus sweep of the moves left, the result and the win popup.
#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

#include "board/Board.h"
#include "board/FlightPath.h"
#include "board/Item.h"
#include "board/LevelLoader.h"
#include "board/Node.h"
#include "data/Configure.h"
#include "data/GameData.h"
#include "data/GameDataLink.h"
#include "data/PlayerUserInfor.h"
#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/core/Tween.h"
#include "platform/sys/Format.h"
#include "platform/sys/Log.h"
#include "platform/sys/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/sys/Device.h"
#include "screens/AudioManager.h"
#include "screens/CanvasGuiController.h"
#include "screens/ComboActionController.h"
#include "screens/NewHelpController.h"
#include "screens/Popup.h"
#include "screens/PopupOpener.h"
#include "screens/UITop.h"
#include "services/AdmobManager.h"

namespace {

// Points credited for each unused move when the player skips the sweep.
constexpr int kSkipPointsPerMove = 200;


Configure* Registry() { return Configure::instance.get(); }

AudioManager* Audio() { return AudioManager::instance.get(); }

}  // namespace

// ---- opening the level ----------------------------------------------------------------------

// Through the popup's own close, so its closing animation plays and its backdrop fades first.
void Board::ClosePopupCopy(const char* name, bool openedConvention) {
    // A missing copy is normal and ignored. A copy without a Popup component has no close of its
    // own and is destroyed directly; otherwise the flag picks which of the two silent closes runs.
    GameObject* copy = GameObject::Find(name);
    if (!copy) return;
    Popup* popup = copy->GetComponent<Popup>();
    if (!popup) ::Destroy(copy);
    else if (openedConvention) popup->ClosedNoSound();
    else popup->CloseNoSound();
}

void Board::TargetPopup() {
    // The opening runs once per board; a repeated call ends here and starts no second coroutine.
    if (m_bIsOpenTargetPopup) return;
    m_bIsOpenTargetPopup = true;
    if (GameObject* leftover = GameObject::Find("TransitionCanvas")) ::Destroy(leftover);
    if (CanvasGuiController::Instance) CanvasGuiController::Instance->HideImageGui();
    StartCoroutine(IETargetPopup());
}

Routine Board::IETargetPopup() {
    // The state stays OPENING_POPUP until the popup has been shown and closed, about 3 s in all (1
    // + 1.5 + 0.5), and then changes to WAITING_USER_SWAP.
    state = GAME_STATE::OPENING_POPUP;
    co_await WaitForSeconds{1.0f};
    if (Audio()) Audio()->PopupTargetAudio();
    if (targetPopup) targetPopup->OpenPopup(false);
    co_await WaitForSeconds{1.5f};
    ClosePopupCopy("TargetPopup(Clone)", false);
    co_await WaitForSeconds{0.5f};
    state = GAME_STATE::WAITING_USER_SWAP;
    NewHelpController* help = NewHelpController::instance.get();
    // A running tutorial takes the place of the no-match check and also keeps the banner from
    // being shown.
    bool tutorial = help && help->bIsHelp;
    if (tutorial) help->ShowOnGamePlay();
    else CheckNoMatch();
    // BeginBooster has already added the extra moves; these coroutines only show them. When both
    // the booster and the gift apply, the second flight starts 0.3 s after the first, so the two
    // do not cover each other completely.
    if (Configure* reg = Registry()) {
        if (reg->beginFiveMoves) StartCoroutine(Plus5MovesPopup(0));
        if (reg->beginGiftVideo == 1) {
            StartCoroutine(Plus5MovesPopup(0.3f));
            // Cleared here and not in BeginBooster, because the value 1 has to last until this
            // flight is started.
            reg->beginGiftVideo = 0;
        }
    }
    AdmobManager* hub = AdmobManager::instance.get();
    if (hub && Device::Instance().IsNetworkReachable() && !tutorial) hub->ShowBanner(true);
}

Vec3 Board::MovesLabelPosition() const {
    // Flights need some target: the Moves label if it is found, else the top bar itself, else the
    // origin.
    if (!UITop) return Vec3::zero();
    if (Transform* label = UITop->transform()->Find("Moves")) return label->position();
    return UITop->transform()->position();
}

Routine Board::Plus5MovesPopup(float fTimeDelay) {
    co_await WaitForSeconds{fTimeDelay};
    if (Configure* reg = Registry()) reg->beginFiveMoves = false;
    StartCoroutine(FlyPlus5moveToTopBar(MovesLabelPosition()));
    // The flight waits about 0.5 s and travels 0.6 s, so it lands near 1.1 s; the top bar reacts
    // at 1.2 s, just after the landing.
    co_await WaitForSeconds{1.2f};
    if (UITop) UITop->InsCrease(true);
}

Routine Board::FlyPlus5moveToTopBar(Vec3 target) {
    if (!objPlus5MovesPopup) co_return;
    // Held as a Ref because the copy can be destroyed during the waits, so it is checked again
    // after them.
    Ref<GameObject> copy = Instantiate(objPlus5MovesPopup.get(), m_canvas ? m_canvas->gameObject() : nullptr, false);
    if (!copy) co_return;
    copy->SetActive(true);
    co_await WaitForFixedUpdate{};
    co_await WaitForSeconds{0.5f};
    if (!copy) co_return;
    // The start is read only after the waits, so the path begins where the copy really stands.
    Vec3 start = copy->transform()->position();
    const FlightPath path = FlightPath::Wobbling(start, target, 1);
    float startTime = Time::time();
    for (;;) {
        // Progress comes from the clock and not from counting steps, so the flight lasts 0.6 s at
        // any step rate. For example, 0.3 s after the start t is 0.5.
        float t = (Time::time() - startTime) / 0.6f;
        if (!copy) co_return;
        copy->transform()->SetPosition(path.At(t));
        // Checked after the position is set, so the last step is still shown before the loop ends.
        if (t >= 1) break;
        co_await WaitForFixedUpdate{};
    }
    if (auto* landing = copy->GetComponent<Animation>()) landing->Play();
    co_await WaitForSeconds{2.0f};
    if (copy) ::Destroy(copy.get());
}

// ---- encouragement --------------------------------------------------------------------------

void Board::ShowInspiringPopup() { ShowInspiring(Random::Cosmetic().Range(0, 8)); }

void Board::ShowInspiring(int r) {
    // The bounds guard the tables below: kCombos has entries for 0..4 and kClips for 0..7.
    if (r < 0 || r > 7) return;
    // 0..4 are the combo animations, which leave the showing flag alone.
    static const ComboType kCombos[] = {ComboType::COMBO_1, ComboType::COMBO_2, ComboType::COMBO_3, ComboType::COMBO_4,
                                        ComboType::COMBO_5};
    static AudioManager::Clip AudioManager::*const kClips[] = {
        &AudioManager::combo_cool,     &AudioManager::combo_good,     &AudioManager::combo_great,
        &AudioManager::combo_exellent, &AudioManager::combo_perfect,  &AudioManager::combo_great,
        &AudioManager::combo_exellent, &AudioManager::combo_amazing};
    // 0..4 play a combo animation, 5..7 open a popup in the switch, and both groups play the clip
    // at their index. So r = 6 opens the excellent popup with combo_exellent.
    if (r <= 4 && scriptComboAction) scriptComboAction->runComboAction(kCombos[r]);
    switch (r) {
    case 5: StartCoroutine(InspiringPopup(greatPopup, "GreatPopup(Clone)")); break;
    case 6: StartCoroutine(InspiringPopup(excellentPopup, "ExcellentPopup(Clone)")); break;
    case 7: StartCoroutine(InspiringPopup(amazingPopup, "AmazingPopup(Clone)")); break;
    default: break;
    }
    if (AudioManager* audio = Audio()) audio->PlaySingleSound(audio->*kClips[r]);
}

Routine Board::InspiringPopup(Ref<PopupOpener> popupOpener, const char* encouraging) {
    if (showingInspiringPopup) co_await NextFrame{};
    else showingInspiringPopup = true;
    if (popupOpener) popupOpener->OpenPopup(false);
    co_await WaitForSeconds{1.0f};
    // The name must match the instantiated copy, since the popup is found again by name.
    ClosePopupCopy(encouraging, true);
    co_await WaitForSeconds{1.0f};
    showingInspiringPopup = false;
}

// ---- the bonus sweep ------------------------------------------------------------------------

std::vector<Item*> Board::GetRandomItems(int number) {
    // Draws without repeats: each picked cookie leaves the candidate list. Asking for 5 with 3
    // cookies on the board gives 3, and zero or a negative number gives none.
    std::vector<Item*> cookies;
    for (Item* piece : GetListItems())
        if (piece && piece->IsCookie() && !piece->destroying) cookies.push_back(piece);
    std::vector<Item*> picked;
    while (number-- > 0 && !cookies.empty()) {
        size_t k = static_cast<size_t>(Random::Range(0, static_cast<int>(cookies.size())));
        picked.push_back(cookies[k]);
        cookies.erase(cookies.begin() + static_cast<std::ptrdiff_t>(k));
    }
    return picked;
}

std::vector<Item*> Board::GetAllSpecialItems() const {
    std::vector<Item*> out;
    for (Item* piece : GetListItems())
        if (piece && !piece->destroying && (piece->type == ITEM_TYPE::COOKIE_RAINBOW || Item::IsBreaker(piece->type)))
            out.push_back(piece);
    return out;
}

void Board::PreWinAutoPlay() { StartCoroutine(IEPreWinAutoPlay()); }

bool Board::SweepSkipped() const { return m_bSkipedLevelCompleteProgress; }

// Runs in stages: the completed popup, one star flight per move left, then blasting special pieces
// until none remain, and last the result. Nearly every wait is followed by a skip check, and a
// skip ends in ProgressTaptoSkip instead of the normal finish.
Routine Board::IEPreWinAutoPlay() {
    HideHint();
    dropTime = 1;
    state = GAME_STATE::OPENING_POPUP;
    co_await WaitForSeconds{0.5f};

    if (completedPopup) completedPopup->OpenPopup(false);
    if (Audio()) Audio()->PopupCompletedAudio();
    co_await WaitForSeconds{1.0f};

    ClosePopupCopy("CompletedPopup(Clone)", true);
    // Taken before the sweep changes score or moveLeft, so a skip pays the same whenever it is
    // pressed. A score of 10000 with 7 moves left gives 10000 + 200 * 7 = 11400.
    m_iLevelScoreIfSkip = score + kSkipPointsPerMove * moveLeft;
    if (objTapToSkip) objTapToSkip->SetActive(true);
    co_await WaitForSeconds{0.5f};

    state = GAME_STATE::PRE_WIN_AUTO_PLAYING;
    if (LevelLoader* loader = LevelLoader::instance.get()) loader->SetFull_CookieAndCookieWeight();
    // Held as Refs, because a picked cookie can be destroyed before its turn comes; the loop then
    // passes over it without spending a move.
    std::vector<Ref<Item>> picked;
    for (Item* piece : GetRandomItems(moveLeft)) picked.emplace_back(piece);

    GameObject* starTemplate = Templates::Load(Configure::StarGold());
    float travel = 0.24f;
    // One cookie takes one move. With fewer cookies than moves the loop ends early and the
    // remaining moves stay in moveLeft.
    for (const Ref<Item>& cookie : picked) {
        if (SweepSkipped()) break;
        if (!cookie) continue;
        cookie->nextSound = false;
        cookie->SetRandomNextType();
        --moveLeft;
        if (UITop) {
            UITop->DecreaseMoves(true);
            UITop->UpdateMoveUI(moveLeft);
        }
        Vec3 from = MovesLabelPosition();
        Ref<GameObject> starCopy = starTemplate ? Instantiate(starTemplate, from, Vec3::zero()) : nullptr;
        float started = Time::time();
        // The flight also runs without a star template, so the rhythm of the sweep is the same.
        for (;;) {
            if (SweepSkipped() || !cookie) break;
            float u = std::clamp((Time::time() - started) / travel, 0.0f, 1.0f);
            // The target is read again each frame, so the star follows a cookie that moves.
            Vec3 to = cookie->transform()->position();
            // The lift is 0 at both ends and 1 halfway, which bends the straight line into an arc
            // that still starts and lands exactly.
            float lift = std::sin(u * std::numbers::pi_v<float>);
            if (starCopy) starCopy->transform()->SetPosition(from + (to - from) * u + Vec3{1, 1, 0} * lift);
            if (u >= 1) break;
            co_await NextFrame{};
        }
        // Each way out of the flight loop passes here, so a skip leaves no star behind.
        if (starCopy) ::Destroy(starCopy.get());
        // Each flight is 0.01 s shorter than the one before, from 0.24 s down to a floor of 0.05
        // s, reached after 19 stars.
        travel = std::max(0.05f, travel - 0.01f);
        if (SweepSkipped()) break;
        if (!cookie) continue;
        if (Audio()) Audio()->CookieBurstAudioBonus();
        BonusFlyEff(cookie->gameObject());
        co_await WaitForSeconds{0.01f};
        // The cookie is checked once more, since it may have gone during the short wait.
        if (cookie) cookie->Destroy(false);
    }
    if (SweepSkipped()) {
        co_await WaitForSeconds{1.0f};
        ProgressTaptoSkip();
        co_return;
    }

    co_await WaitForSeconds{0.25f};
    // One round waits for the board to settle, blasts the special pieces one at a time, and then
    // clears the matches this made. Those can create new special pieces, so the rounds repeat
    // until a settled board has none.
    for (;;) {
        // A rainbow's colour routine outlives the wait for its first pieces and ends in a cascade
        // of its own, which may make new special pieces; the board has settled only once both
        // are done, or the win would be saved with pieces still going off.
        while (!SweepSkipped() && (!Idle() || droppingItems > 0 || colourRoutines > 0)) co_await WaitForSeconds{0.1f};
        if (SweepSkipped()) {
            co_await WaitForSeconds{1.0f};
            ProgressTaptoSkip();
            co_return;
        }
        if (GetAllSpecialItems().empty()) break;
        // The list is built again after each blast, because the blast and the drop can destroy,
        // move or create special pieces and old pointers could dangle.
        for (auto specials = GetAllSpecialItems(); !specials.empty(); specials = GetAllSpecialItems()) {
            if (SweepSkipped()) {
                co_await WaitForSeconds{1.0f};
                ProgressTaptoSkip();
                co_return;
            }
            Item* pick = specials[static_cast<size_t>(Random::Range(0, static_cast<int>(specials.size())))];
            // Clearing a colour may destroy the rainbow itself, hence the check before Destroy.
            Ref<Item> held(pick);
            if (pick->type == ITEM_TYPE::COOKIE_RAINBOW) {
                LevelLoader* loader = LevelLoader::instance.get();
                pick->DestroyItemsSameColor(loader ? loader->RandomColor() : 1);
            }
            if (held && !held->destroying) held->Destroy(false);
            while (destroyingItems > 0) co_await WaitForSeconds{0.1f};
            // The drop starts only after destruction has finished, so the holes are known before
            // gravity fills them.
            co_await WaitForEndOfFrame{};
            Drop();
            while (droppingItems > 0) co_await WaitForSeconds{0.1f};
            co_await WaitForEndOfFrame{};
        }
        co_await StartCoroutine(DestroyMatches());
    }

    while (destroyingItems > 0 || droppingItems > 0) {
        if (SweepSkipped()) break;
        co_await WaitForSeconds{0.1f};
    }
    if (SweepSkipped()) {
        co_await WaitForSeconds{1.0f};
        ProgressTaptoSkip();
        co_return;
    }
    co_await WaitForSeconds{1.0f};

    state = GAME_STATE::OPENING_POPUP;
    if (objTapToSkip) objTapToSkip->SetActive(false);
    if (AudioManager::instance) AudioManager::instance->PopupWinAudio();
    // Saved before the popup is requested, so star and m_iBonusStatus are set by the time it
    // opens.
    SaveLevelInfo(false);
    ShowWinPopup(0.6f);
}

// A score set outright (not piece by piece) still reaches the star bar, so the bar ends with the
// stars the win popup gives.
void Board::ShowScore() {
    // Both the bar and the number are set from the same score, so they cannot disagree.
    if (!UITop) return;
    UITop->UpdateProgressBar(score);
    UITop->UpdateScoreAmount(score);
}

void Board::ProgressTaptoSkip() {
    state = GAME_STATE::OPENING_POPUP;
    // Replaces whatever the sweep had earned so far with the total fixed at its start. The score
    // must be set before ShowScore and SaveLevelInfo, which both read it.
    score = m_iLevelScoreIfSkip;
    ShowScore();
    if (AudioManager* audio = Audio()) audio->PlaySingleSound(audio->UIPopupWin);
    SaveLevelInfo(false);
    ShowWinPopup(0.6f);
}

void Board::BonusFlyEff(GameObject* target) {
    if (!objEffBonus || !target) return;
    GameObject* spark = Instantiate(objEffBonus.get(), MovesLabelPosition(), Vec3::zero());
    if (!spark) return;
    spark->SetActive(true);
    // The spark arrives after 0.1 s and is destroyed at 0.5 s, which leaves it visible at the
    // target for a moment.
    Tween::MoveTo(spark, target->transform()->position(), 0.1f, {});
    ::Destroy(spark, 0.5f);
}

// ---- the win popup and the result -------------------------------------------------------------

void Board::ShowWinPopup(float fTime) { StartCoroutine(IEShowWinPopup(fTime)); }

Routine Board::IEShowWinPopup(float fTime) {
    if (GameObject::Find("CanvasUIPopup/WinPopup(Clone)") || winPopupRequested) co_return;
    // Two win paths can meet in the same frames (the skip and the sweep's own end); only the first opens.
    winPopupRequested = true;
    if (objTimeLineEnd) objTimeLineEnd->SetActive(true);
    // The popup opens about 0.9 s after the call with the usual 0.6: that delay plus the 0.3 s
    // below.
    co_await WaitForSeconds{fTime};
    if (objBackGround) objBackGround->layer = 5;
    co_await WaitForSeconds{0.3f};
    if (winPopup) winPopup->OpenPopup(true);
}

void Board::SaveLevelInfo(bool bIsLose) {
    LevelLoader* loader = LevelLoader::instance.get();
    int s1 = loader ? loader->score1Star : 0, s2 = loader ? loader->score2Star : 0, s3 = loader ? loader->score3Star : 0;
    // Reaching a threshold counts. With thresholds 1000, 2000 and 3000, a score of 999 gives no
    // star, 1000 gives one and 3000 gives three.
    star = score < s1 ? 0 : score < s2 ? 1 : score < s3 ? 2 : 3;

    const int level = LevelName;
    // The debug level and anything outside the level space has no record slot to pay or save into.
    if (level < 1 || level > Configure::MAX_LEVEL) {
        m_iBonusStatus = 1;
        return;
    }

    PlayerUserInfor* me = GameData::link ? GameData::link->LiveRecord() : nullptr;
    // The star bonus is paid once per level: a win with a star sets the stored status to 1, and
    // later wins take the else branch. A win without a star leaves it at 0, so a later one can
    // still be paid.
    if (!bIsLose && me && me->get_BonusStatus(level) == 0) {
        if (star > 0) {
            Configure* reg = Registry();
            int bonus = !reg ? 0 : star == 1 ? reg->bonus1Star : star == 2 ? reg->bonus2Star : reg->bonus3Star;
            me->set_BonusStatus(level, 1);
            GameData::SavePlayerCoin(GameData::GetPlayerCoin() + bonus);
            m_iBonusStatus = 0;
        }
    } else {
        m_iBonusStatus = 1;
    }

    try {
        // Only a higher score is written, so a weaker replay keeps the old score and stars. A
        // failure is logged and raised as an event, and the caller goes on to the win popup.
        if (GameData::GetLevelScore(level) < score) GameData::SaveLevelStatistics(level, score, static_cast<std::uint8_t>(star));
    } catch (const std::exception& e) {
        std::string version = Registry() ? Registry()->GetVerisonCode() : std::string();
        Log::Warning(std::string("Level result not saved: ") + e.what());
        GameData::OnSystemError.Raise(version + ":SYSTEM_ERROR:SaveLevelInfo_GetLevelScore:LEVEL_" + std::to_string(level));
    }
}

// ---- rate prompt, coin bar, reward popups, developer's win ----------------------------------

bool Board::IsShowRateAtLevel() const {
    Configure* reg = Registry();
    // Without the registry the limit is 5 and the interval 30.
    int maxCount = reg ? reg->iMax_RateCount : 5;
    int loop = reg ? reg->iLevelLoopShowRate : 30;
    // The comparison is strict: with a limit of 5, a count of 5 still allows the prompt and 6
    // stops it.
    if (Prefs::GetInt("RATE_COUNT", 0) > maxCount) return false;
    if (LevelName == 20) return true;
    if (LevelName <= 40) return false;
    // With an interval of 30 the prompt comes at levels 60, 90 and so on, besides level 20. The
    // test for a positive interval comes first, because a remainder by zero is undefined.
    return loop > 0 && LevelName % loop == 0;
}

void Board::ShowMenuRate(float fTimeDelay) { StartCoroutine(IEShowMenuRate(fTimeDelay)); }

Routine Board::IEShowMenuRate(float fTimeDelay) {
    co_await WaitForSeconds{fTimeDelay};
    if (!objMenuRate) co_return;
    // Moved last among its siblings, so a canvas draws it over them.
    objMenuRate->transform()->SetAsLastSibling();
    objMenuRate->SetActive(true);
}

void Board::ShowCoinBar() {
    if (!objCoinBar) return;
    objCoinBar->SetActive(true);
    objCoinBar->transform()->SetAsLastSibling();
    UpdateCoinAmountLabel();
}

void Board::HideCoinBar() {
    if (objCoinBar) objCoinBar->SetActive(false);
}

void Board::ShowRewardShowPopup() {
    // Opens only if no copy is found by name, so repeated calls do not stack popups.
    if (!GameObject::Find("RewardShowing(Clone)") && rewardShowPopup) rewardShowPopup->OpenPopup(true);
}

void Board::ShowFreeVideoCoinsPopup() {
    if (!GameObject::Find("FreeCoinByVideo(Clone)") && freeVideoCoinsPopup) freeVideoCoinsPopup->OpenPopup(true);
}

void Board::CrackToWin(bool bWithBonus, int iStar) {
    // The targets are cleared first, so the level counts as met whatever was still left to
    // collect.
    target1Left = target2Left = target3Left = target4Left = 0;
    LevelLoader* loader = LevelLoader::instance.get();
    if (loader) {
        switch (iStar) {
        // The score is placed just past the wanted threshold, or 500 below the first for no star.
        // With score2Star at 2000, iStar 2 sets 2100; other values of iStar leave the score alone.
        case 0: score = loader->score1Star - 500; break;
        case 1: score = loader->score1Star + 100; break;
        case 2: score = loader->score2Star + 100; break;
        case 3: score = loader->score3Star + 100; break;
        default: break;
        }
        ShowScore();
    }
    // The sweep does its own saving and popup, so this path must return before the lines below.
    if (bWithBonus) {
        PreWinAutoPlay();
        return;
    }
    state = GAME_STATE::OPENING_POPUP;
    if (objTapToSkip) objTapToSkip->SetActive(false);
    if (AudioManager* audio = Audio()) audio->PlaySingleSound(audio->UIPopupWin);
    SaveLevelInfo(false);
    ShowWinPopup(0.6f);
}
