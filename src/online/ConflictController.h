// The local-versus-cloud popup "ConflictPopup": the player's progress beside the progress of the
// other account that already holds the Facebook id, and the choice between them.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Text;

class ConflictController : public Component {
public:
    Ref<Text> txLocal_LevelActive, txLocal_TotalStar, txLocal_Coin;
    std::array<Ref<Text>, 8> arrTxLocalBooster;
    Ref<Text> txCloud_LevelActive, txCloud_TotalStar, txCloud_Coin;
    std::array<Ref<Text>, 8> arrTxCloudBooster;

    void OnEnable() override;
    void OnClickBtn_KeepLocal();
    void OnClickBtn_UseCloud();

    // The eight booster counts a cloud booster value text shows: its pieces between "v"s as they
    // stand when there are exactly eight, else "0" eight times.
    static std::array<std::string, 8> CloudBoosterTexts(std::string_view boosterValue);

private:
    void Fill();
    void ClosePopup();
};
