/*
 * Runs a developer panel that sets the level, coins and moves, wins the board, jumps to a world,
 * dumps save files as text and schedules a test notification; it also maps languages to string
 * file names. Actions that change the game first ask Enabled(), and those that need game data or a
 * board return when it is absent. The panel object registers itself on wake and outlives scene
 * loads. Its button stays hidden until the settings screen raises OnShowCrack, and OnClickBtn_Show
 * then opens the panel.
 */
#include "screens/CrackController.h"

#include <charconv>
#include <optional>

#include "board/Board.h"
#include "data/Configure.h"
#include "data/GameData.h"
#include "data/GameDataLink.h"
#include "data/PlayerUserInfor.h"
#include "data/XMLParser.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/sdk/LocalNotifications.h"
#include "platform/sys/DateTime.h"
#include "platform/sys/Log.h"
#include "platform/sys/Prefs.h"
#include "platform/sys/Settings.h"
#include "platform/sys/Xml.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "screens/SceneTransition.h"
#include "screens/UISettingMap.h"
#include "screens/rewards/Reminder.h"
#include "services/AdmobManager.h"

Ref<CrackController> CrackController::Instance;
Ref<LanguageHelp> LanguageHelp::Instance;

namespace {

constexpr int kLevelsPerWorld = 500;
constexpr int kDumpedLevels = 100;

std::string TextOf(const Ref<InputField>& input) { return input ? input->text() : std::string(); }

// A toggle that is not wired up counts as off.
bool On(const Ref<Toggle>& t) { return t && t->isOn(); }

// Reads a save file without touching it: a dump must never move a file aside.
std::unique_ptr<pugi::xml_document> ReadForDump(const std::string& fileName, const SaveFileNames& names) {
    return XMLParser::ParseXML(fileName, XMLParser::FileLocation::PersistantResource, names.bIsEncryp,
                               names.strXML_PathToSave);
}

}  // namespace

bool CrackController::Enabled() { return Settings::GetBool(kSetting); }

// The whole text must be one int. from_chars takes no leading space or plus sign and reports
// overflow, and the end check refuses trailing characters: "12" gives 12, while "", " 12", "+12",
// "12a" and "99999999999" give nullopt, on which the callers change nothing.
std::optional<int> CrackController::WholeNumber(std::string_view text) {
    int v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || p != end) return std::nullopt;
    return v;
}

void CrackController::Awake() {
    // A build without the setting has no developer powers, whatever object a scene holds.
    if (!Enabled() || (Instance && Instance.get() != this)) {
        // A second copy ends here too, so Instance stays with the first; the return keeps the
        // discarded object from registering or being kept across scenes.
        Destroy(gameObject());
        return;
    }
    Instance = this;
    DontDestroyOnLoad(gameObject());
}

void CrackController::Start() {
    if (objBtnCrack) objBtnCrack->SetActive(false);
    if (objUICrack) objUICrack->SetActive(false);
}

void CrackController::OnEnable() {
    // The handler tests its Ref before the call, in case the component is gone by then. The token
    // is kept so that OnDisable can remove this very subscription; otherwise each new enable would
    // add another handler.
    Ref<CrackController> self(this);
    tokSettings_ = UISettingMap::OnShowCrack.Subscribe([self] {
        if (self) self->ShowButton_Crack();
    });
}

void CrackController::OnDisable() { UISettingMap::OnShowCrack.Unsubscribe(tokSettings_); }

void CrackController::ShowButton_Crack() {
    if (!Enabled()) return;
    if (objBtnCrack) objBtnCrack->SetActive(true);
}

void CrackController::OnClickBtn_Show() {
    if (Enabled() && objUICrack) objUICrack->SetActive(true);
}

void CrackController::OnClickBtn_Close() {
    if (objUICrack) objUICrack->SetActive(false);
}

void CrackController::clickCrack() {
    if (!Enabled() || !GameData::instance) return;
    // Out-of-range levels are pulled to the nearest end, so -5 is saved as 0 and anything above
    // MAX_LEVEL as MAX_LEVEL.
    if (std::optional<int> level = WholeNumber(TextOf(pInputLevel)))
        GameData::SaveLevelActive(std::clamp(*level, 0, Configure::MAX_LEVEL));
}

void CrackController::ClickSetCoin() {
    if (!Enabled() || !GameData::instance) return;
    if (std::optional<int> coins = WholeNumber(TextOf(pInputCoin))) GameData::SavePlayerCoin(std::max(*coins, 0));
}

void CrackController::ClickSetMove() {
    if (!Enabled() || !Board::Instance) return;
    if (std::optional<int> moves = WholeNumber(TextOf(pInputMove))) Board::Instance->Crack_SetMove(std::max(*moves, 0));
}

// The highest toggle that is on wins, so 3 and 1 on together give 3. With none on, the result is 3
// as well, not 0.
int CrackController::WinStars() const {
    if (On(toggle_3Star)) return 3;
    if (On(toggle_2Star)) return 2;
    if (On(toggle_1Star)) return 1;
    if (On(toggle_0Star)) return 0;
    return 3;
}

void CrackController::OnClickBtn_WinThisLevel() {
    if (!Enabled() || !Board::Instance) return;
    Board::Instance->CrackToWin(On(toggleWithBonus), WinStars());
    OnClickBtn_Close();
}

void CrackController::OnClickBtn_GoToWorld(int iWorld) {
    if (!Enabled()) return;
    const SaveFileNames names;
    // A number outside 1 to 8 leaves the stored world and level as they were, and the steps below
    // still run with them. The names are indexed from 0, so world 1 reads entry 0.
    if (iWorld >= 1 && iWorld <= 8) {
        Prefs::SetString("LAST-WORLD", names.worlds[iWorld - 1]);
        // The first level of the chosen world: world 1 gives 1, world 3 gives 1001 and world 8
        // gives 3501.
        Prefs::SetInt("LAST-CLICK-LEVEL", kLevelsPerWorld * (iWorld - 1) + 1);
        Prefs::Save();
    }
    // Comes after the preferences are written and before the transition, so the live record is
    // refreshed with the new choice already stored.
    if (PlayerUserInfor* me = GameData::link ? GameData::link->LiveRecord() : nullptr) me->new_readUserLevelWithWorld();
    OnClickBtn_Close();
    if (auto* transition = GetComponent<SceneTransition>()) transition->PerformTransition();
}

void CrackController::OpenHomeScene() {
    if (Enabled()) SceneManager::LoadScene("1.HomeScene");
}

// Needs no Enabled() test, as it only hides things. The button comes back the next time
// OnShowCrack is raised.
void CrackController::OnClickBtn_RemoveAdsHideCrack() {
    if (AdmobManager::instance) AdmobManager::instance->HideBanner();
    OnClickBtn_Close();
    if (objBtnCrack) objBtnCrack->SetActive(false);
}

void CrackController::OnClickBtn_LoadUserData() {
    if (!Enabled()) return;
    const SaveFileNames names;
    auto doc = ReadForDump(names.strXML_UserData, names);
    // A file that cannot be read shows its name with a message, so a failed dump is not mistaken
    // for an empty save.
    if (txContain) txContain->text = doc ? Xml::ToString(*doc) : names.strXML_UserData + ": no readable file";
    StartCoroutine(IEDelayRefresh());
}

// The one-file save of older versions; once converted it is gone, and the dump says so.
void CrackController::OnClickBtn_LoadLevelData() {
    if (!Enabled()) return;
    const SaveFileNames names;
    // The loop below appends, so without this a second press would add its levels after those of
    // the first.
    if (txContain) txContain->text.clear();
    auto doc = ReadForDump(names.strXML_UserLevelsScore, names);
    if (!doc) {
        if (txContain) txContain->text = names.strXML_UserLevelsScore + ": no readable file";
    } else if (txContain) {
        // Stops after 100 levels to bound the length of the text; the rest of the save is left out
        // without a note.
        int shown = 0;
        for (pugi::xml_node level = Xml::Root(*doc).child("Level"); level && shown < kDumpedLevels;
             level = level.next_sibling("Level"), ++shown) {
            // Each level is copied into a document of its own, so the text printed holds that node
            // alone and not the whole save.
            pugi::xml_document one;
            one.append_copy(level);
            txContain->text += Xml::ToString(one) + "\n";
        }
    }
    StartCoroutine(IEDelayRefresh());
}

// Gives the new text 0.1 s to settle, then switches the fitters off and, 0.1 s later, on again, so
// they are enabled afresh with that text in place. Two presses close together overlap harmlessly:
// each run ends by switching the fitters on.
Routine CrackController::IEDelayRefresh() {
    co_await WaitForSeconds{0.1f};
    SetFitters(false);
    co_await WaitForSeconds{0.1f};
    SetFitters(true);
}

void CrackController::SetFitters(bool on) {
    // Covers the text's own object and its container; either may be missing, and one without a
    // fitter is skipped.
    for (GameObject* go : {txContain ? txContain->gameObject() : nullptr, objContain.get()})
        if (auto* fitter = go ? go->GetComponent<ContentSizeFitter>() : nullptr) fitter->SetEnabled(on);
}

void CrackController::setTestNotification() {
    if (!Enabled()) return;
    Notification n;
    n.title = "--- Test Notif ---";
    n.text = "This is test notification";
    n.smallIcon = "icon_0";
    n.largeIcon = "icon_1";
    // Due three seconds from now, with a repeat interval of three seconds as well;
    // cancelAllNotification is the panel's way to stop it.
    n.fireTime = DateTime::Now().AddSeconds(3);
    n.repeat = TimeSpan::FromSeconds(3);
    Reminder::Replace({"channel_id_test", "Channel for Test", "Channel for Test", NotificationImportance::High}, n,
                      "ID_NOTIF_TEST");
}

void CrackController::cancelAllNotification() {
    if (Enabled()) LocalNotifications::CancelAll();
}

bool CrackController::getCrackStatus() const {
    // Asks Instance and not this object, so the answer does not depend on which copy is called. It
    // is false when there is no panel or no button.
    return Instance && Instance->objBtnCrack && Instance->objBtnCrack->activeSelf();
}

// --- LanguageHelp ---------------------------------------------------------------------------

void LanguageHelp::Awake() {
    // The first copy stays for the whole run and later ones remove themselves. The developer
    // setting plays no part here.
    if (Instance && Instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
    DontDestroyOnLoad(gameObject());
}

// Builds "values", a language suffix and "/strings": French gives "values-fr/strings" and English
// "values/strings". Chinese without a script shares the simplified file.
std::string LanguageHelp::ConvertToLangugeFileName(SystemLanguage l) {
    using L = SystemLanguage;
    const char* suffix = "";
    switch (l) {
    case L::Afrikaans: suffix = "-af"; break;
    case L::Arabic: suffix = "-ar"; break;
    case L::Basque: suffix = "-eu"; break;
    case L::Belarusian: suffix = "-be"; break;
    case L::Bulgarian: suffix = "-bg"; break;
    case L::Catalan: suffix = "-ca"; break;
    case L::Chinese: suffix = "-zh-rcn"; break;
    case L::Czech: suffix = "-cs"; break;
    case L::Danish: suffix = "-da"; break;
    case L::Dutch: suffix = "-nl"; break;
    case L::Estonian: suffix = "-et"; break;
    case L::Finnish: suffix = "-fi"; break;
    case L::French: suffix = "-fr"; break;
    case L::German: suffix = "-de"; break;
    case L::Greek: suffix = "-el"; break;
    case L::Hungarian: suffix = "-hu"; break;
    case L::Icelandic: suffix = "-is"; break;
    case L::Indonesian: suffix = "-id"; break;
    case L::Italian: suffix = "-it"; break;
    case L::Japanese: suffix = "-ja"; break;
    case L::Korean: suffix = "-ko"; break;
    case L::Latvian: suffix = "-lv"; break;
    case L::Lithuanian: suffix = "-lt"; break;
    case L::Norwegian: suffix = "-no"; break;
    case L::Polish: suffix = "-pl"; break;
    case L::Portuguese: suffix = "-pt"; break;
    case L::Romanian: suffix = "-ro"; break;
    case L::Russian: suffix = "-ru"; break;
    // Uses the Croatian code, hr.
    case L::SerboCroatian: suffix = "-hr"; break;
    case L::Slovak: suffix = "-sk"; break;
    case L::Slovenian: suffix = "-sl"; break;
    case L::Spanish: suffix = "-es"; break;
    case L::Swedish: suffix = "-sv"; break;
    case L::Thai: suffix = "-th"; break;
    case L::Turkish: suffix = "-tr"; break;
    case L::Ukrainian: suffix = "-uk"; break;
    case L::Vietnamese: suffix = "-vi"; break;
    case L::ChineseSimplified: suffix = "-zh-rcn"; break;
    case L::ChineseTraditional: suffix = "-zh-rtw"; break;
    case L::English:
    case L::Faroese:
    case L::Hebrew:
    // These keep the empty suffix and so take the plain "values/strings"; a value that matches no
    // case ends up there too.
    case L::Unknown: break;
    }
    return std::string("values") + suffix + "/strings";
}
