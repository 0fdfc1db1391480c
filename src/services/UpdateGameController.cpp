/*
 * Compares the installed version code with the server's at start and shows the update notice when
 * the server's is higher. Start copies the server's name and code from ControllerServer and does
 * not look again, so values that arrive there later are not seen. An installed version that is up
 * to date ends Start early with the button hidden. Otherwise the button appears, and the popup too
 * if its key can be built and is not yet marked in the preferences. Both update buttons lead to
 * the app's own store page.
 */
#include "services/UpdateGameController.h"

#include <cctype>
#include <climits>
#include <cstdint>

#include "data/Configure.h"
#include "platform/core/GameObject.h"
#include "platform/sys/Json.h"
#include "platform/sys/Prefs.h"
#include "platform/ui/Text.h"
#include "services/ControllerServer.h"
#include "services/Rate.h"
#include "services/StorePage.h"

namespace {

std::string Trim(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    std::size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return s.substr(i);
}

void SetText(const Ref<Text>& label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace

int UpdateGameController::InstalledCode(const std::string& installed) {
    std::size_t dash = installed.find('-');
    if (dash == std::string::npos) return 0;
    // "2.9 - 45 - beta" leaves " 45 - beta" here; the next line cuts it at the second dash and
    // trims it to "45".
    std::string piece = installed.substr(dash + 1);
    piece = Trim(piece.substr(0, piece.find('-')));
    bool digits = !piece.empty();
    for (std::size_t i = 0; i < piece.size(); ++i)
        digits = digits && (std::isdigit(static_cast<unsigned char>(piece[i])) || (i == 0 && piece[i] == '-'));
    std::optional<std::int64_t> n = digits ? Json::AsInt64(piece) : std::nullopt;
    // A number outside the int range counts as unreadable too, so the cast cannot change its
    // value.
    return n && *n >= INT32_MIN && *n <= INT32_MAX ? static_cast<int>(*n) : 0;
}

std::optional<std::string> UpdateGameController::ShownKey(const std::string& name, int code) {
    if (name.empty()) return std::nullopt;
    for (char c : name)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.') return std::nullopt;
    // Name "3.0" with code 47 gives "UPDATE_SHOWN_3.0_47".
    return "UPDATE_SHOWN_" + name + "_" + std::to_string(code);
}

void UpdateGameController::Start() {
    const std::string installed = Configure::instance ? Configure::instance->strAppVersion_AND : "";
    m_iCurVersionCode_AND = InstalledCode(installed);
    if (ControllerServer* client = ControllerServer::Instance.get()) {
        m_strServerVersion_AND = client->m_strServerVersion_AND;
        m_iServerVersionCode_AND = client->m_iServerVersionCode_AND;
    }
    const std::string serverText = m_strServerVersion_AND + " - " + std::to_string(m_iServerVersionCode_AND);
    if (m_iCurVersionCode_AND >= m_iServerVersionCode_AND) {
        if (objBtnUpdateGame) objBtnUpdateGame->SetActive(false);
        return;
    }
    SetText(txCurVersion, installed);
    SetText(txLastVersion, serverText);
    // Widened first, because the difference of two ints can overflow; 47 against 45 shows "2".
    SetText(txNumberUpdate, std::to_string(static_cast<long long>(m_iServerVersionCode_AND) - m_iCurVersionCode_AND));
    if (objBtnUpdateGame) objBtnUpdateGame->SetActive(true);

    std::optional<std::string> key = ShownKey(m_strServerVersion_AND, m_iServerVersionCode_AND);
    // A name that gives no key means no popup, though the button is already on: without a mark the
    // popup would come back at each start.
    if (!key || Prefs::GetInt(*key, 0) != 0) return;
    SetText(txPUCurVersion, installed);
    SetText(txPULastVersion, serverText);
    if (objPopupUpdate) objPopupUpdate->SetActive(true);
    Prefs::SetInt(*key, 1);
    Prefs::Save();
}

void UpdateGameController::OnClickBtn_UPDATEGAME() {
    Rate::ClickSound();
    StorePage::OpenOwn();
}

void UpdateGameController::OnClickBtnPopup_UpdateNow() {
    Rate::ClickSound();
    StorePage::OpenOwn();
    if (objPopupUpdate) objPopupUpdate->SetActive(false);
}

void UpdateGameController::OnClickBtnPopup_NoThanks() {
    Rate::ClickSound();
    if (objPopupUpdate) objPopupUpdate->SetActive(false);
}
