// The hint-request panel the hint button shows when no free hint is left: 10 more hints for a
// rewarded ad. After the ad (watched or not) only the close button stays.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Board;
class Text;

class RequestHintController : public Component {
public:
    Ref<Board> pScriptBoard;
    Ref<GameObject> objBtnNo, objBtnYes, objBtnClose;
    Ref<Text> txNotif;

    static constexpr const char* strNotif1 = "Would you like to get 10 hint time by watch a short video?";
    static constexpr const char* strNotif2 = "Sorry! The video not available!";
    static constexpr const char* strNotif3 = "Sorry! The video was skipped, you lose reward!";
    static constexpr const char* strNotif4 = "You got 10 Hint time!";

    void OnClickBtn_Watch();
    void OnClickBtn_Close();
    void ActionRewardHint();
    void ActionSkipHint();
    // The not-available results; nothing calls them today.
    void ActionVideoNotAvailable();
    void ActionRewardedNotAvailable();

    void Start() override;
    void OnEnable() override;

private:
    void ShowResult(const char* text);
};
