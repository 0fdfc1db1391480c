// The sound player. The board names the effect it wants; the clips and their playing come with
// the sound subsystem, so for now a call only records its name.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AudioManager : public Component {
public:
    static Ref<AudioManager> instance;

    // Names of the effects asked for, in order; nothing is played yet.
    std::vector<std::string> requested;

    void SwapAudio() { Record("SwapAudio"); }
    void SwapBackAudio() { Record("SwapBackAudio"); }
    void PopupWinAudio() { Record("PopupWinAudio"); }
    void PopupLoseAudio() { Record("PopupLoseAudio"); }
    void WaffleExplodeAudio() { Record("WaffleExplodeAudio"); }
    void CageExplodeAudio() { Record("CageExplodeAudio"); }
    void CookieBurstAudio() { Record("CookieBurstAudio"); }
    void GingerbreadExplodeAudio() { Record("GingerbreadExplodeAudio"); }
    void MarshmallowExplodeAudio() { Record("MarshmallowExplodeAudio"); }
    void ChocolateExplodeAudio() { Record("ChocolateExplodeAudio"); }
    void RockCandyExplodeAudio() { Record("RockCandyExplodeAudio"); }
    void CollectibleExplodeAudio() { Record("CollectibleExplodeAudio"); }
    void RainbowExplodeAudio() { Record("RainbowExplodeAudio"); }
    void BombExplodeAudio() { Record("BombExplodeAudio"); }
    void ColRowBreakerExplodeAudio() { Record("ColRowBreakerExplodeAudio"); }
    void BombBreakerAudio() { Record("BombBreakerAudio"); }
    void ColRowBreakerAudio() { Record("ColRowBreakerAudio"); }
    void RainbowAudio() { Record("RainbowAudio"); }
    void DropAudio() { Record("DropAudio"); }
    void CollectTargetAudio() { Record("CollectTargetAudio"); }
    void GingerbreadAudio() { Record("GingerbreadAudio"); }

    void Awake() override;
    void OnDestroy() override;

private:
    void Record(const char* name);
};
