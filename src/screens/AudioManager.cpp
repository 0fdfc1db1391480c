/*
 * Effect calls end in Play, which decides whether anything is heard, after Record has noted the
 * request. Plain effects go through Effect; the board's busy ones go through Throttled, which
 * raises one flag per effect and leaves a coroutine to lower it. The cookie burst has two entry
 * points, and the board's state decides which of them sounds. Awake claims the shared instance and
 * sees to it that there is a source, without which Play stays silent.
 */
#include "screens/AudioManager.h"

#include "board/Board.h"
#include "platform/core/SingletonGuard.h"
#include "platform/sys/Prefs.h"

Ref<AudioManager> AudioManager::instance;

namespace {

// Each row pairs a name with a member pointer, so a clip can be reached by text on a given
// instance. The order follows the header's declarations; a clip field added there needs a row here
// before ClipFields lists it.
constexpr AudioManager::ClipField kClipFields[] = {
    {"swap", &AudioManager::swap},
    {"swapBack", &AudioManager::swapBack},
    {"cookieBurst", &AudioManager::cookieBurst},
    {"bomb", &AudioManager::bomb},
    {"bombExplode", &AudioManager::bombExplode},
    {"colRowBreaker", &AudioManager::colRowBreaker},
    {"colRowBreakerExplode", &AudioManager::colRowBreakerExplode},
    {"rainbow", &AudioManager::rainbow},
    {"rainbowExplode", &AudioManager::rainbowExplode},
    {"drop", &AudioManager::drop},
    {"coinPay", &AudioManager::coinPay},
    {"coinAdd", &AudioManager::coinAdd},
    {"coinBonus", &AudioManager::coinBonus},
    {"coinCollect", &AudioManager::coinCollect},
    {"UIPopupLevelSkipped", &AudioManager::UIPopupLevelSkipped},
    {"waffleExplode", &AudioManager::waffleExplode},
    {"collectTarget", &AudioManager::collectTarget},
    {"cageExplode", &AudioManager::cageExplode},
    {"gingerbreadExplode", &AudioManager::gingerbreadExplode},
    {"gingerbread", &AudioManager::gingerbread},
    {"marshmallowExplode", &AudioManager::marshmallowExplode},
    {"collectibleExplode", &AudioManager::collectibleExplode},
    {"chocolateExplode", &AudioManager::chocolateExplode},
    {"rockCandyExplode", &AudioManager::rockCandyExplode},
    {"combo_amazing", &AudioManager::combo_amazing},
    {"combo_exellent", &AudioManager::combo_exellent},
    {"combo_great", &AudioManager::combo_great},
    {"combo_good", &AudioManager::combo_good},
    {"combo_perfect", &AudioManager::combo_perfect},
    {"combo_cool", &AudioManager::combo_cool},
    {"star1", &AudioManager::star1},
    {"star2", &AudioManager::star2},
    {"star3", &AudioManager::star3},
    {"buttonClick", &AudioManager::buttonClick},
    {"buttonClose", &AudioManager::buttonClose},
    {"UIPopupTarget", &AudioManager::UIPopupTarget},
    {"UIPopupCompleted", &AudioManager::UIPopupCompleted},
    {"UIPopupWin", &AudioManager::UIPopupWin},
    {"UIPopupLose", &AudioManager::UIPopupLose},
    {"UIPopupNoMatches", &AudioManager::UIPopupNoMatches},
    {"UIOpenLevelActive", &AudioManager::UIOpenLevelActive},
    {"singleBooster", &AudioManager::singleBooster},
    {"rowBooster", &AudioManager::rowBooster},
    {"columnBooster", &AudioManager::columnBooster},
    {"rainbowBooster", &AudioManager::rainbowBooster},
    {"ovenBooster", &AudioManager::ovenBooster},
};

// Without a board the answer is false, so the ordinary cookie burst remains the audible one.
bool InBonusSweep() { return Board::Instance && Board::Instance->state == GAME_STATE::PRE_WIN_AUTO_PLAYING; }

}  // namespace

// The span views a constant array of static lifetime, so a caller may keep it.
std::span<const AudioManager::ClipField> AudioManager::ClipFields() { return kClipFields; }

// Kept across scene loads, so the quiet periods span them too.
void AudioManager::Awake() {
    // A copy the guard turns down must leave here, before it looks up or adds a source.
    if (!SingletonGuard(instance, this, true)) return;
    // A source already assigned is kept; next comes one on the same object, and only then is a new
    // one added.
    if (!efxSource) {
        efxSource = GetComponent<AudioSource>();
        if (!efxSource) efxSource = gameObject()->AddComponent<AudioSource>();
    }
}

void AudioManager::OnDestroy() {
    // The destruction of a duplicate must not clear the reference to the manager still in use.
    if (instance.get() == this) instance = nullptr;
}

// A long cascade asks for hundreds of effects; keep only the recent ones.
void AudioManager::Record(const char* name) {
    // At 256 names the oldest 128 go in one step and the new name makes 129, so the list never
    // passes 256 and its front is shifted once in 128 calls, not at each one.
    if (requested.size() >= 256) requested.erase(requested.begin(), requested.begin() + 128);
    requested.emplace_back(name);
}

// A missing preference counts as on: the first start stores 1, but a reader may come first.
void AudioManager::Play(const Clip& clip) {
    // One reason is enough for silence: no clip, no source, or a preference other than 1. The
    // preference is read at each play, so a change counts from the next effect on.
    if (!clip || !efxSource || Prefs::GetInt("sound_on", 1) != 1) return;
    efxSource->PlayOneShot(clip);
}

void AudioManager::PlaySingleSound(const Clip& clip) {
    // A null clip has no name to read, so a fixed text is logged; Play then drops the request.
    Record(clip ? clip->name.c_str() : "PlaySingleSound");
    Play(clip);
}

// No flag is consulted here, so two calls in one frame start the clip twice.
void AudioManager::Effect(const char* name, const Clip& clip) {
    Record(name);
    Play(clip);
}

// The quiet period runs whether or not sound is on, so switching sound on mid-cascade does not
// release a backlog of bursts.
void AudioManager::Throttled(const char* name, bool AudioManager::*flag, const Clip& clip) {
    // Recorded before the flag is tested: twenty calls in one frame leave twenty names but start
    // one clip.
    Record(name);
    // A call in the quiet period neither plays nor extends it; the time counts from the call that
    // opened it. With a delay of 0.3 s and calls at 0, 0.2 and 0.35 s, the first and the last get
    // through.
    if (this->*flag) return;
    // Raised before the coroutine starts, because EndQuietPeriod and the fallback below only ever
    // lower it.
    this->*flag = true;
    Play(clip);
    // An inactive owner runs no routine; better unthrottled than silenced for good.
    if (!StartCoroutine(EndQuietPeriod(flag))) this->*flag = false;
}

// Taking the flag as a member pointer lets one coroutine serve each throttled effect with a quiet
// period of its own. The pointer is passed by value, so the coroutine holds its own copy across
// the wait.
Routine AudioManager::EndQuietPeriod(bool AudioManager::*flag) {
    co_await WaitForSeconds{delay};
    this->*flag = false;
}

// The text is the method's own name written out by hand; renaming a method means changing it here
// too, or `requested` keeps the old one.
void AudioManager::SwapAudio() { Effect("SwapAudio", swap); }
void AudioManager::SwapBackAudio() { Effect("SwapBackAudio", swapBack); }

// The bonus sweep bursts pieces by the dozen: there the sweep's own call plays, unthrottled.
void AudioManager::CookieBurstAudio() {
    // The sweep leaves the flag alone: a quiet period begun just before it still ends by its own
    // timer.
    if (InBonusSweep()) {
        Record("CookieBurstAudio");
        return;
    }
    Throttled("CookieBurstAudio", &AudioManager::playingCookieBurst, cookieBurst);
}

// The counterpart of CookieBurstAudio: outside the sweep it only records. A caller may issue both
// for the same burst, and at most one of them plays.
void AudioManager::CookieBurstAudioBonus() {
    Record("CookieBurstAudioBonus");
    // Play is called directly, past the flag, so these calls neither wait for a quiet period nor
    // open one.
    if (InBonusSweep()) Play(cookieBurst);
}

// Each throttled effect has a flag to itself. BombBreakerAudio and BombExplodeAudio can therefore
// sound together, while a shared flag would let one mute the other.
void AudioManager::BombBreakerAudio() { Throttled("BombBreakerAudio", &AudioManager::playingBomb, bomb); }
void AudioManager::BombExplodeAudio() { Throttled("BombExplodeAudio", &AudioManager::playingBombExplode, bombExplode); }
void AudioManager::ColRowBreakerAudio() {
    Throttled("ColRowBreakerAudio", &AudioManager::playingColRowBreaker, colRowBreaker);
}
void AudioManager::ColRowBreakerExplodeAudio() {
    Throttled("ColRowBreakerExplodeAudio", &AudioManager::playingColRowBreakerExplode, colRowBreakerExplode);
}
void AudioManager::RainbowAudio() { Throttled("RainbowAudio", &AudioManager::playingRainbow, rainbow); }
void AudioManager::RainbowExplodeAudio() {
    Throttled("RainbowExplodeAudio", &AudioManager::playingRainbowExplode, rainbowExplode);
}
// A further effect of this kind needs a flag that starts false. One that starts true would stay
// silent, since Throttled returns before it starts the coroutine that lowers it.
void AudioManager::DropAudio() { Throttled("DropAudio", &AudioManager::playingDrop, drop); }
void AudioManager::WaffleExplodeAudio() {
    Throttled("WaffleExplodeAudio", &AudioManager::playingWaffleExplode, waffleExplode);
}
void AudioManager::CageExplodeAudio() { Throttled("CageExplodeAudio", &AudioManager::playingCageExplode, cageExplode); }
void AudioManager::MarshmallowExplodeAudio() {
    Throttled("MarshmallowExplodeAudio", &AudioManager::playingMarshmallowExplode, marshmallowExplode);
}
void AudioManager::ChocolateExplodeAudio() {
    Throttled("ChocolateExplodeAudio", &AudioManager::playingChocolateExplode, chocolateExplode);
}
void AudioManager::RockCandyExplodeAudio() {
    Throttled("RockCandyExplodeAudio", &AudioManager::playingRockCandyExplode, rockCandyExplode);
}

// From here on no flag is involved, so calls that coincide are each played.
void AudioManager::CollectTargetAudio() { Effect("CollectTargetAudio", collectTarget); }
void AudioManager::GingerbreadExplodeAudio() { Effect("GingerbreadExplodeAudio", gingerbreadExplode); }
void AudioManager::GingerbreadAudio() { Effect("GingerbreadAudio", gingerbread); }
void AudioManager::CollectibleExplodeAudio() { Effect("CollectibleExplodeAudio", collectibleExplode); }
void AudioManager::ButtonClickAudio() { Effect("ButtonClickAudio", buttonClick); }
void AudioManager::ButtonCloseAudio() { Effect("ButtonCloseAudio", buttonClose); }
void AudioManager::OpenLevelActiveAudio() { Effect("OpenLevelActiveAudio", UIOpenLevelActive); }
void AudioManager::PopupTargetAudio() { Effect("PopupTargetAudio", UIPopupTarget); }
void AudioManager::PopupCompletedAudio() { Effect("PopupCompletedAudio", UIPopupCompleted); }
void AudioManager::PopupWinAudio() { Effect("PopupWinAudio", UIPopupWin); }
void AudioManager::PopupLoseAudio() { Effect("PopupLoseAudio", UIPopupLose); }
void AudioManager::PopupNoMatchesAudio() { Effect("PopupNoMatchesAudio", UIPopupNoMatches); }
void AudioManager::PopupLevelSkippedAudio() { Effect("PopupLevelSkippedAudio", UIPopupLevelSkipped); }
void AudioManager::CoinPayAudio() { Effect("CoinPayAudio", coinPay); }
void AudioManager::CoinAddAudio() { Effect("CoinAddAudio", coinAdd); }
void AudioManager::CoinBonusAudio() { Effect("CoinBonusAudio", coinBonus); }
void AudioManager::CoinCollectAudio() { Effect("CoinCollectAudio", coinCollect); }
void AudioManager::Star1Audio() { Effect("Star1Audio", star1); }
void AudioManager::Star2Audio() { Effect("Star2Audio", star2); }
void AudioManager::Star3Audio() { Effect("Star3Audio", star3); }
void AudioManager::SingleBoosterAudio() { Effect("SingleBoosterAudio", singleBooster); }
void AudioManager::RowBoosterAudio() { Effect("RowBoosterAudio", rowBooster); }
void AudioManager::ColumnBoosterAudio() { Effect("ColumnBoosterAudio", columnBooster); }
void AudioManager::RainbowBoosterAudio() { Effect("RainbowBoosterAudio", rainbowBooster); }
void AudioManager::OvenBoosterAudio() { Effect("OvenBoosterAudio", ovenBooster); }
// An unset combo clip is still logged under the method's name, unlike in PlaySingleSound, where
// the name comes from the clip.
void AudioManager::ComboAmazingAudio() { Effect("ComboAmazingAudio", combo_amazing); }
void AudioManager::ComboExellentAudio() { Effect("ComboExellentAudio", combo_exellent); }
void AudioManager::ComboGreatAudio() { Effect("ComboGreatAudio", combo_great); }
void AudioManager::ComboGoodAudio() { Effect("ComboGoodAudio", combo_good); }
void AudioManager::ComboCoolAudio() { Effect("ComboCoolAudio", combo_cool); }
void AudioManager::ComboPerfectAudio() { Effect("ComboPerfectAudio", combo_perfect); }
