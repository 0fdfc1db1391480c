/*
 * Composes the feedback mail and handles the popup's two buttons. The send button checks the
 * configured recipient, gathers Subject and Body, and passes them to SendEmail, which escapes both
 * texts and asks the device to open the link. Body reads its values from the hub, the preferences
 * and the device at the moment of the press, and puts a substitute where the hub or the
 * configuration is missing.
 */
#include "online/TheEmailController.h"

#include <optional>

#include "data/Configure.h"
#include "data/GameData.h"
#include "data/PlayerUserInfor.h"
#include "online/ClientGameController.h"
#include "online/ServerGameController.h"
#include "online/SocialView.h"
#include "platform/core/SceneManager.h"
#include "platform/sys/Device.h"
#include "platform/sys/Prefs.h"
#include "platform/sys/Settings.h"
#include "platform/sys/Url.h"
#include "screens/AudioManager.h"

namespace {

constexpr const char* kMailSetting = "feedback_mail_to";

std::string AppName() { return Configure::instance ? Configure::instance->strAppName : std::string(); }

}  // namespace

// Form encoding writes a space as "+", which a mail link would show as a literal plus. Every "+"
// left after encoding therefore stands for a space and can be replaced: "a b+c" becomes "a+b%2Bc",
// then "a%20b%2Bc". Replacing before the encoding would escape the percent sign again.
std::string TheEmailController::MyEscapeURL(std::string_view text) {
    std::string form = Url::EscapeForm(text);  // a "+" in the text is already "%2B" here
    std::string out;
    out.reserve(form.size());
    for (char c : form) {
        if (c == '+') out += "%20";
        else out += c;
    }
    return out;
}

std::string TheEmailController::Subject() { return "[PLV Feedback] " + AppName() + " - Report Error"; }

std::string TheEmailController::Body() {
    ClientGameController* hub = ClientGameController::Instance.get();
    // Non-null only when the hub is there, so the block below that tests me can use hub without a
    // check of its own.
    const PlayerUserInfor* me = hub ? hub->pMe.get() : nullptr;
    const std::string id = hub ? hub->GetMeIndexID() : "0";
    // Ten line breaks put the diagnostic lines below an empty area at the top of the mail. The
    // parentheses matter: with braces the string would hold two characters, 10 and the line break.
    std::string b(10, '\n');
    b += "Current Level: " + std::to_string(GameData::GetLevelActive()) + "\n";
    b += "Current IndexID: " + id + "\n";
    b += "Open Game Count: " + std::to_string(Prefs::GetInt("OPEN_GAME_COUNT", 1)) + "\n";
    b += "Current Scene: " + SceneManager::activeSceneName() + "\n";
    b += "Game Name: " + AppName() + "\n";
    b += "Game package: " + Device::Instance().PackageIdentifier() + "\n";
    b += "Version: " + (Configure::instance ? Configure::instance->strAppVersion_AND : std::string()) + "\n";
    b += "Model: " + Device::Instance().DeviceModel() + "\n";
    b += "System Version: " + Device::Instance().OperatingSystem() + "\n";
    // The longer report is added only when a record exists and its iIndex_Id is 0. A player with
    // another id, or a game without a hub, sends just the lines above.
    if (me && me->iIndex_Id == 0) {
        b += "--------------------- Log bug ---------------------- \n";
        b += "iIndex_Id = " + std::to_string(me->iIndex_Id) + "; Coins = " + std::to_string(me->iCoin) +
             "; iLevel = " + std::to_string(me->iLevelActive) + "; iStar = " + std::to_string(me->iStar) +
             "; iIndex_Icon = " + std::to_string(me->iIndex_Icon) + "; strName = " + me->strName + "\n";
        b += "pList_UserFriends.Count = " + std::to_string(hub->pList_UserFriends.size()) + "\n";
        b += "pList_UserRecommend.Count = " + std::to_string(hub->pList_UserRecommend.size()) + "\n";
        b += "pList_UserWaitForAccept.Count = " + std::to_string(hub->pList_UserWaitForAccept.size()) + "\n";
        // The three top-10 counts come from the _Day lists, although the printed labels do not say
        // so.
        b += "pList_UserTop10Level.Count = " + std::to_string(hub->pList_UserTop10Level_Day.size()) + "\n";
        b += "pList_UserTop10Star.Count = " + std::to_string(hub->pList_UserTop10Star_Day.size()) + "\n";
        b += "pList_UserTop10Coin.Count = " + std::to_string(hub->pList_UserTop10Coin_Day.size()) + "\n";
        // The client may be absent even when the hub exists; the line is then written with an
        // empty value, so the report keeps its layout.
        const ServerGameController* client = ServerGameController::Instance.get();
        b += "strLogDirect: " + (client ? client->strLogDirect : std::string()) + "\n";
        b += "----------------------------------------------------- \n";
    }
    return b;
}

// Only the subject and the body are escaped. The address goes into the link as given, so a caller
// must pass a plain mailbox: a "?" in it would already begin the header fields.
bool TheEmailController::SendEmail(const std::string& address, const std::string& subject, const std::string& body) {
    return Device::Instance().OpenURL("mailto:" + address + "?subject=" + MyEscapeURL(subject) + "&body=" + MyEscapeURL(body));
}

void TheEmailController::OnClickBtn_SendFeedback() {
    if (AudioManager::instance) AudioManager::instance->ButtonClickAudio();
    // A recipient that is not a plain mailbox could add parts to the link: the button stays dead
    // (the setting was reported when the game started).
    std::optional<std::string> to = Settings::CheckedMailAddress(kMailSetting);
    // Leaves before anything is composed, so without an accepted recipient the press gives only
    // the click sound.
    if (!to) return;
    SendEmail(*to, Subject(), Body());
}

// Hides the popup at once, without the slide that SlideAwayAndDeactivate adds.
void TheEmailController::OnClickBtn_Close() {
    if (AudioManager::instance) AudioManager::instance->ButtonClickAudio();
    SocialView::DeactivateWithBackdrop(gameObject());
}
