// The sound player. The board names the effect it wants; the clips and their playing come with
// the sound subsystem, so for now a call only records its name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AudioManager : public Component {
public:
    static Ref<AudioManager> instance;

    using Clip = std::shared_ptr<AudioClip>;
    Clip swap, swapBack, cookieBurst, bomb, bombExplode, colRowBreaker;
    Clip colRowBreakerExplode, rainbow, rainbowExplode, drop, coinPay, coinAdd;
    Clip coinBonus, coinCollect, UIPopupLevelSkipped, waffleExplode, collectTarget, cageExplode;
    Clip gingerbreadExplode, gingerbread, marshmallowExplode, collectibleExplode, chocolateExplode, rockCandyExplode;
    Clip combo_amazing, combo_exellent, combo_great, combo_good, combo_perfect, combo_cool;
    Clip star1, star2, star3, buttonClick, buttonClose, UIPopupTarget;
    Clip UIPopupCompleted, UIPopupWin, UIPopupLose, UIPopupNoMatches, UIOpenLevelActive, singleBooster;
    Clip rowBooster, columnBooster, rainbowBooster, ovenBooster;

    // Names of the effects asked for, in order; nothing is played yet.
    std::vector<std::string> requested;

    void PlaySingleSound(const Clip& clip) { Record(clip ? clip->name.c_str() : "PlaySingleSound"); }
    void SwapAudio() { Record("SwapAudio"); }
    void SwapBackAudio() { Record("SwapBackAudio"); }
    void CookieBurstAudio() { Record("CookieBurstAudio"); }
    void CookieBurstAudioBonus() { Record("CookieBurstAudioBonus"); }
    void BombBreakerAudio() { Record("BombBreakerAudio"); }
    void BombExplodeAudio() { Record("BombExplodeAudio"); }
    void ColRowBreakerAudio() { Record("ColRowBreakerAudio"); }
    void ColRowBreakerExplodeAudio() { Record("ColRowBreakerExplodeAudio"); }
    void RainbowAudio() { Record("RainbowAudio"); }
    void RainbowExplodeAudio() { Record("RainbowExplodeAudio"); }
    void DropAudio() { Record("DropAudio"); }
    void WaffleExplodeAudio() { Record("WaffleExplodeAudio"); }
    void CageExplodeAudio() { Record("CageExplodeAudio"); }
    void MarshmallowExplodeAudio() { Record("MarshmallowExplodeAudio"); }
    void ChocolateExplodeAudio() { Record("ChocolateExplodeAudio"); }
    void RockCandyExplodeAudio() { Record("RockCandyExplodeAudio"); }
    void CollectTargetAudio() { Record("CollectTargetAudio"); }
    void GingerbreadExplodeAudio() { Record("GingerbreadExplodeAudio"); }
    void GingerbreadAudio() { Record("GingerbreadAudio"); }
    void CollectibleExplodeAudio() { Record("CollectibleExplodeAudio"); }
    void ButtonClickAudio() { Record("ButtonClickAudio"); }
    void ButtonCloseAudio() { Record("ButtonCloseAudio"); }
    void OpenLevelActiveAudio() { Record("OpenLevelActiveAudio"); }
    void PopupTargetAudio() { Record("PopupTargetAudio"); }
    void PopupCompletedAudio() { Record("PopupCompletedAudio"); }
    void PopupWinAudio() { Record("PopupWinAudio"); }
    void PopupLoseAudio() { Record("PopupLoseAudio"); }
    void PopupNoMatchesAudio() { Record("PopupNoMatchesAudio"); }
    void PopupLevelSkippedAudio() { Record("PopupLevelSkippedAudio"); }
    void CoinPayAudio() { Record("CoinPayAudio"); }
    void CoinAddAudio() { Record("CoinAddAudio"); }
    void CoinBonusAudio() { Record("CoinBonusAudio"); }
    void CoinCollectAudio() { Record("CoinCollectAudio"); }
    void Star1Audio() { Record("Star1Audio"); }
    void Star2Audio() { Record("Star2Audio"); }
    void Star3Audio() { Record("Star3Audio"); }
    void SingleBoosterAudio() { Record("SingleBoosterAudio"); }
    void RowBoosterAudio() { Record("RowBoosterAudio"); }
    void ColumnBoosterAudio() { Record("ColumnBoosterAudio"); }
    void RainbowBoosterAudio() { Record("RainbowBoosterAudio"); }
    void OvenBoosterAudio() { Record("OvenBoosterAudio"); }
    void ComboAmazingAudio() { Record("ComboAmazingAudio"); }
    void ComboExellentAudio() { Record("ComboExellentAudio"); }
    void ComboGreatAudio() { Record("ComboGreatAudio"); }
    void ComboGoodAudio() { Record("ComboGoodAudio"); }
    void ComboCoolAudio() { Record("ComboCoolAudio"); }
    void ComboPerfectAudio() { Record("ComboPerfectAudio"); }

    void Awake() override;
    void OnDestroy() override;

private:
    void Record(const char* name);
};
