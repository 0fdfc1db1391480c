// The sound player: one operation per effect, each played once on the effects source while the
// preference "sound_on" is on. The board's busy effects keep quiet for 0.3 s after they start, so
// a cascade that breaks twenty pieces in one frame is heard as one burst, not twenty.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AudioManager : public Component {
public:
    static Ref<AudioManager> instance;

    using Clip = std::shared_ptr<AudioClip>;
    // The source every effect is played on, overlapping the ones still sounding; made on wake
    // when the object has none.
    Ref<AudioSource> efxSource;

    Clip swap, swapBack, cookieBurst, bomb, bombExplode, colRowBreaker;
    Clip colRowBreakerExplode, rainbow, rainbowExplode, drop, coinPay, coinAdd;
    Clip coinBonus, coinCollect, UIPopupLevelSkipped, waffleExplode, collectTarget, cageExplode;
    Clip gingerbreadExplode, gingerbread, marshmallowExplode, collectibleExplode, chocolateExplode, rockCandyExplode;
    Clip combo_amazing, combo_exellent, combo_great, combo_good, combo_perfect, combo_cool;
    Clip star1, star2, star3, buttonClick, buttonClose, UIPopupTarget;
    Clip UIPopupCompleted, UIPopupWin, UIPopupLose, UIPopupNoMatches, UIOpenLevelActive, singleBooster;
    Clip rowBooster, columnBooster, rainbowBooster, ovenBooster;

    // The clip fields by their own names, in declaration order (the content binds clips by them).
    struct ClipField {
        const char* name;
        Clip AudioManager::*field;
    };
    static std::span<const ClipField> ClipFields();

    // True while the throttled effect is in its quiet period.
    bool playingCookieBurst = false, playingBomb = false, playingBombExplode = false;
    bool playingColRowBreaker = false, playingColRowBreakerExplode = false;
    bool playingRainbow = false, playingRainbowExplode = false, playingDrop = false;
    bool playingWaffleExplode = false, playingCageExplode = false, playingMarshmallowExplode = false;
    bool playingChocolateExplode = false, playingRockCandyExplode = false;

    // Names of the operations asked for, in order, heard or not ("SwapAudio"; the clip's name for
    // PlaySingleSound, "PlaySingleSound" for a missing clip). Kept short: only the recent ones stay.
    std::vector<std::string> requested;

    void PlaySingleSound(const Clip& clip);

    void SwapAudio();
    void SwapBackAudio();
    void CookieBurstAudio();
    void CookieBurstAudioBonus();
    void BombBreakerAudio();
    void BombExplodeAudio();
    void ColRowBreakerAudio();
    void ColRowBreakerExplodeAudio();
    void RainbowAudio();
    void RainbowExplodeAudio();
    void DropAudio();
    void WaffleExplodeAudio();
    void CageExplodeAudio();
    void MarshmallowExplodeAudio();
    void ChocolateExplodeAudio();
    void RockCandyExplodeAudio();
    void CollectTargetAudio();
    void GingerbreadExplodeAudio();
    void GingerbreadAudio();
    void CollectibleExplodeAudio();
    void ButtonClickAudio();
    void ButtonCloseAudio();
    void OpenLevelActiveAudio();
    void PopupTargetAudio();
    void PopupCompletedAudio();
    void PopupWinAudio();
    void PopupLoseAudio();
    void PopupNoMatchesAudio();
    void PopupLevelSkippedAudio();
    void CoinPayAudio();
    void CoinAddAudio();
    void CoinBonusAudio();
    void CoinCollectAudio();
    void Star1Audio();
    void Star2Audio();
    void Star3Audio();
    void SingleBoosterAudio();
    void RowBoosterAudio();
    void ColumnBoosterAudio();
    void RainbowBoosterAudio();
    void OvenBoosterAudio();
    void ComboAmazingAudio();
    void ComboExellentAudio();
    void ComboGreatAudio();
    void ComboGoodAudio();
    void ComboCoolAudio();
    void ComboPerfectAudio();

    void Awake() override;
    void OnDestroy() override;

private:
    float delay = 0.3f;

    void Record(const char* name);
    void Play(const Clip& clip);
    void Effect(const char* name, const Clip& clip);
    void Throttled(const char* name, bool AudioManager::*flag, const Clip& clip);
    Routine EndQuietPeriod(bool AudioManager::*flag);
};
