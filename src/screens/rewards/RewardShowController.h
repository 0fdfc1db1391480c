// The reward popup: shows up to three rewards (coins or boosters) that the payer left in the
// reward hand-over of GameData. Two slots of one kind share that kind's item; the later wins.
#pragma once

#include <array>
#include <string>

#include "data/GameData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Text;

class RewardShowController : public Component {
public:
    Ref<GameObject> objCoinsEffect;
    // 0 coins, 1 single, 2 row, 3 column, 4 rainbow, 5 oven; each holds one text.
    std::array<Ref<GameObject>, 6> arrRewardItem;
    Ref<Text> txCongrature;
    Ref<GameObject> objGroupReward;
    std::string strTextReward = "Congrats you got Reward!";

    void SetAndShowReward(RewardType eType, int iNum);
    void resetAllReward();
    void OnClick_OK();
    void ButtonClickAudio();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
