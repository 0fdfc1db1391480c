/*
 * Fills the registry at wake-up and flushes the preferences when the program pauses or quits.
 * Awake asks SingletonGuard whether this copy is the first; only then is the tuning text loaded
 * and handed to ApplyTuning, which looks up JSON members by name in tables of member pointers and
 * writes the fields directly. A field the text does not name keeps what it had, so the
 * initialisers in the header act as the defaults.
 */
#include "data/Configure.h"

#include <nlohmann/json.hpp>

#include "platform/core/SingletonGuard.h"
#include "platform/sys/Log.h"
#include "platform/sys/Prefs.h"
#include "platform/sys/Resources.h"

Ref<Configure> Configure::instance;

void Configure::Awake() {
    // The answer is stored and tested only after the next assignment, so that a later copy gets
    // the encryption flag as well.
    bool first = SingletonGuard(instance, this, true);
    // Save files are always encrypted, whatever the scene says.
    bIsEncryp = true;
    if (!first) return;
    if (auto text = Resources::LoadText("Configure"))
        ApplyTuning(*text);
    else
        Log::Warning("Configure: no tuning file, the registry keeps its code defaults");
}

// A mobile system may end a paused program without a quit call, so the save happens on entering
// the pause; resuming writes nothing.
void Configure::OnApplicationPause(bool paused) {
    if (paused) Prefs::Save();
}

void Configure::OnApplicationQuit() { Prefs::Save(); }

// For "1.2-34-beta" rest is "34-beta" and the result is "VerCode_34". Without a second '-' find
// gives npos and substr takes all of rest. The views point into strAppVersion_AND; the returned
// string is a copy.
std::string Configure::GetVerisonCode() const {
    std::string_view v = strAppVersion_AND;
    auto first = v.find('-');
    if (first == std::string_view::npos) return "VerCode_";
    std::string_view rest = v.substr(first + 1);
    return "VerCode_" + std::string(rest.substr(0, rest.find('-')));
}

namespace {

// Pairs a JSON member name with the field it fills. A pointer to member is not tied to an object,
// so one static table serves whichever registry ApplyTuning runs on.
template <class T>
struct Field {
    const char* name;
    T Configure::*member;
};

}  // namespace

bool Configure::ApplyTuning(std::string_view text) {
    using nlohmann::json;
    // The last two arguments turn exceptions off and comments on; a syntax error then yields a
    // discarded value, which the next test catches.
    json doc = json::parse(text.begin(), text.end(), nullptr, false, true);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Warning("Configure: the tuning file is not a JSON object");
        return false;
    }
    // A new tunable field needs a line in the table of its type, or its JSON member is reported as
    // unknown.
    static const Field<int> ints[] = {
        {"iMapScene_Show_Model", &Configure::iMapScene_Show_Model},
        {"iMapScene_ShowRate_TimeNumber", &Configure::iMapScene_ShowRate_TimeNumber},
        {"iMinLevel_ShowRate", &Configure::iMinLevel_ShowRate},
        {"iMinLevel_ShowAdsFull", &Configure::iMinLevel_ShowAdsFull},
        {"iMax_RateCount", &Configure::iMax_RateCount},
        {"iTypeTextRate", &Configure::iTypeTextRate},
        {"iLevelLoopShowRate", &Configure::iLevelLoopShowRate},
        {"scoreItem", &Configure::scoreItem},
        {"finishedScoreItem", &Configure::finishedScoreItem},
        {"encouragingPopup", &Configure::encouragingPopup},
        {"bonus1Star", &Configure::bonus1Star},
        {"bonus2Star", &Configure::bonus2Star},
        {"bonus3Star", &Configure::bonus3Star},
        {"plusMoves", &Configure::plusMoves},
        {"beginFiveMovesLevel", &Configure::beginFiveMovesLevel},
        {"beginRainbowLevel", &Configure::beginRainbowLevel},
        {"beginBombBreakerLevel", &Configure::beginBombBreakerLevel},
        {"package1Amount", &Configure::package1Amount},
        {"package2Amount", &Configure::package2Amount},
        {"singleBreakerCost1", &Configure::singleBreakerCost1},
        {"singleBreakerCost2", &Configure::singleBreakerCost2},
        {"rowBreakerCost1", &Configure::rowBreakerCost1},
        {"rowBreakerCost2", &Configure::rowBreakerCost2},
        {"columnBreakerCost1", &Configure::columnBreakerCost1},
        {"columnBreakerCost2", &Configure::columnBreakerCost2},
        {"rainbowBreakerCost1", &Configure::rainbowBreakerCost1},
        {"rainbowBreakerCost2", &Configure::rainbowBreakerCost2},
        {"ovenBreakerCost1", &Configure::ovenBreakerCost1},
        {"ovenBreakerCost2", &Configure::ovenBreakerCost2},
        {"beginFiveMovesCost1", &Configure::beginFiveMovesCost1},
        {"beginFiveMovesCost2", &Configure::beginFiveMovesCost2},
        {"beginRainbowCost1", &Configure::beginRainbowCost1},
        {"beginRainbowCost2", &Configure::beginRainbowCost2},
        {"beginBombBreakerCost1", &Configure::beginBombBreakerCost1},
        {"beginBombBreakerCost2", &Configure::beginBombBreakerCost2},
        {"keepPlayingCost", &Configure::keepPlayingCost},
        {"skipLevelCost", &Configure::skipLevelCost},
        {"admobCoin", &Configure::admobCoin},
        {"admobFullCoin", &Configure::admobFullCoin},
    };
    static const Field<float> floats[] = {
        {"swapTime", &Configure::swapTime},
        {"destroyTime", &Configure::destroyTime},
        {"dropTime", &Configure::dropTime},
        {"changingTime", &Configure::changingTime},
        {"m_fScreenWidth", &Configure::m_fScreenWidth},
        {"m_fScreenHeight", &Configure::m_fScreenHeight},
    };
    static const Field<bool> bools[] = {
        {"SHOW_DEBUG_LOG", &Configure::SHOW_DEBUG_LOG},
        {"bMapScene_Show_MenuRate", &Configure::bMapScene_Show_MenuRate},
        {"showHint", &Configure::showHint},
        {"checkSwap", &Configure::checkSwap},
    };
    static const Field<std::string> texts[] = {
        {"strAppVersion_AND", &Configure::strAppVersion_AND},
        {"strAppName", &Configure::strAppName},
    };

    // Members are applied one at a time, so a bad value neither stops nor undoes the others, and
    // the result is still true.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& key = it.key();
        const json& v = *it;
        if (!key.empty() && key[0] == '_') continue;  // notes for the people who tune
        bool known = false, ok = false;
        for (const auto& f : ints)
            if (key == f.name) {
                known = true;
                // The single = is intended: it keeps the outcome of the type test for the warning
                // below. 5 passes, 5.0 does not.
                if ((ok = v.is_number_integer())) this->*f.member = v.get<int>();
            }
        for (const auto& f : floats)
            if (key == f.name) {
                known = true;
                // is_number accepts whole numbers too, so 1 is fine for a float field.
                if ((ok = v.is_number())) this->*f.member = v.get<float>();
            }
        for (const auto& f : bools)
            if (key == f.name) {
                known = true;
                if ((ok = v.is_boolean())) this->*f.member = v.get<bool>();
            }
        for (const auto& f : texts)
            if (key == f.name) {
                known = true;
                if ((ok = v.is_string())) this->*f.member = v.get<std::string>();
            }
        if (key == "rewards") {
            known = true;
            ok = v.is_array();
            // The list is taken whole or not at all: [10, 20, "x"] leaves rewards as it was, while
            // [] passes and empties it. For a value that is not an array ok is already false and
            // stays false.
            for (const json& e : v) ok = ok && e.is_number_integer();
            if (ok) rewards = v.get<std::vector<int>>();
        }
        if (!known)
            Log::Warning("Configure: unknown tuning value \"" + key + "\"");
        else if (!ok)
            Log::Warning("Configure: tuning value \"" + key + "\" has the wrong type, kept its default");
    }
    return true;
}
