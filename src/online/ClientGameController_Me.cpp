// The hub's readers and small operations over the player record.
#include "online/ClientGameController.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "data/PlayerUserInfor.h"
#include "online/FacebookController.h"
#include "platform/sys/Json.h"
#include "platform/sys/Log.h"
#include "platform/sys/Prefs.h"

namespace {

constexpr int kMaxLevel = 4000;
constexpr int kMaxStars = 3 * kMaxLevel;

// Grows the four per-level arrays to 4000 elements with zeros and never shrinks them. After this
// call an index from a checked level number (1 to 4000) is within bounds, so callers that write by
// level must run it first.
void EnsureLevelArrays(PlayerUserInfor& me) {
    if (me.arrLevelScore.size() < static_cast<std::size_t>(kMaxLevel)) me.arrLevelScore.resize(kMaxLevel, 0);
    if (me.arrStar.size() < static_cast<std::size_t>(kMaxLevel)) me.arrStar.resize(kMaxLevel, 0);
    if (me.arrBonusMark.size() < static_cast<std::size_t>(kMaxLevel)) me.arrBonusMark.resize(kMaxLevel, 0);
    if (me.arrSynchMark.size() < static_cast<std::size_t>(kMaxLevel)) me.arrSynchMark.resize(kMaxLevel, 0);
}

}  // namespace

// Copies the values out, so the result stays as it was while the record changes. The user-info
// request takes one before sending and passes it along with the reply. Without a record the
// struct's defaults come back.
ClientGameController::CorrectableValues ClientGameController::CurrentCorrectableValues() const {
    CorrectableValues v;
    if (!pMe) return v;
    v.name = pMe->strName;
    v.boosterValue = pMe->stringBoosterCurrentValue();
    v.level = pMe->iLevelActive;
    v.star = pMe->iStar;
    v.coin = pMe->iCoin;
    v.indexIcon = pMe->iIndex_Icon;
    return v;
}

bool ClientGameController::SetPlayerInfor_Me_FromJson(const json* pData) {
    if (!pMe) return false;
    EnsureLevelArrays(*pMe);
    std::optional<std::int64_t> id = pData ? OptInt(*pData, "index_id") : std::nullopt;
    // A body without an account (a captive portal's page, a server error) must not pass for one:
    // the record would be saved as created with id 0 and never synchronise again.
    if (!id || *id <= 0 || *id > INT32_MAX) {
        if (pData != nullptr) Log::Warning("Account reply without an account id; nothing changed");
        SET_AvatarFor_Me();
        return false;
    }
    const json& d = *pData;
    pMe->iIndex_Id = static_cast<int>(*id);
    pMe->bIsCreateOnServer = true;
    std::optional<std::string> idFb = RawText(d, "id_fb");
    pMe->strId_Fb((!idFb || idFb->empty()) ? std::string(PlayerUserInfor::NO_FACEBOOK_ID) : *idFb);
    pMe->strName = RawText(d, "name").value_or("");
    ApplyReplyProgress(ReadReplyProgress(d, "Account reply"), "Account reply");
    pMe->iIndex_Icon = CheckedAvatarNumber(OptInt(d, "index_icon").value_or(0));
    if (std::optional<std::string> boosters = RawText(d, "booster_value")) ApplyReplyBoosters(*boosters, "Account reply");
    SET_AvatarFor_Me();

    const json* levels = Json::Member(d, "json_levels");
    if (levels != nullptr && levels->is_array()) {
        std::vector<int> changed;
        // Every block that got a result is written, not only the current world pair's.
        if (ReadMeLevels(*levels, changed)) SaveLevelBlocks(changed);
    }
    return true;
}

bool ClientGameController::Given(const json& object, std::string_view key) {
    const json* m = Json::Member(object, key);
    return m != nullptr && !m->is_null() && !(m->is_string() && m->get_ref<const std::string&>().empty());
}

std::optional<int> ClientGameController::WholeInRange(const json& object, std::string_view key, long long lo,
                                                      long long hi, std::string_view reply) {
    if (!Given(object, key)) return std::nullopt;
    std::optional<std::int64_t> v = OptInt(object, key);
    if (v && *v >= lo && *v <= hi) return static_cast<int>(*v);
    // Neither read as 0 nor clamped: a broken value must not wipe or unlock anything.
    Log::Warning(std::string(reply) + ": ignored " + std::string(key) + ", not a whole number from " +
                 std::to_string(lo) + " to " + std::to_string(hi));
    return std::nullopt;
}

ClientGameController::ReplyProgress ClientGameController::ReadReplyProgress(const json& object, std::string_view reply) {
    return {WholeInRange(object, "level", 0, kMaxLevel, reply), WholeInRange(object, "star", 0, kMaxStars, reply),
            WholeInRange(object, "coin", 0, INT32_MAX, reply)};
}

// A server that lost or never had the player's latest results must not take them away: levels and
// stars are earned here and only ever rise, while coins are the server's to correct either way.
void ClientGameController::ApplyReplyProgress(const ReplyProgress& progress, std::string_view reply) {
    if (!pMe) return;
    auto take = [&](const char* what, int& field, std::optional<int> value, bool mayLower) {
        if (!value || *value == field) return;
        if (*value < field && !mayLower) {
            Log::Info(std::string(reply) + ": kept " + what + " " + std::to_string(field) + " over the server's " +
                      std::to_string(*value));
            return;
        }
        Log::Info(std::string(reply) + ": " + what + " " + std::to_string(field) + " -> " + std::to_string(*value));
        field = *value;
    };
    take("level", pMe->iLevelActive, progress.level, false);
    take("stars", pMe->iStar, progress.star, false);
    take("coins", pMe->iCoin, progress.coin, true);
}

void ClientGameController::ApplyReplyBoosters(std::string_view text, std::string_view reply) {
    if (!pMe) return;
    std::string before = pMe->stringBoosterCurrentValue();
    pMe->read_BoosterValueFromString(text);
    if (pMe->stringBoosterCurrentValue() != before)
        Log::Info(std::string(reply) + ": boosters " + before + " -> " + pMe->stringBoosterCurrentValue());
}

// Server results never replace a better local one: the better score is kept, and a level is
// marked synchronised only when the server holds at least the local score (else it goes out again).
bool ClientGameController::ReadMeLevels(const json& levels, std::vector<int>& changedIndexes) {
    int taken = 0;
    for (const json& e : levels) {
        std::optional<std::int64_t> level = OptInt(e, "Level"), score = OptInt(e, "Score");
        if (!level || !score || *level < 1 || *level > kMaxLevel || *score < 0) {
            Log::Warning("Account reply: skipped a level result that is not a level number and score");
            continue;
        }
        int k = static_cast<int>(*level - 1);
        int serverScore = ClampInt(*score, 0, INT32_MAX);
        if (serverScore > pMe->arrLevelScore[k]) ++taken;
        int kept = std::max(pMe->arrLevelScore[k], serverScore);
        if (serverScore >= pMe->arrLevelScore[k]) pMe->arrSynchMark[k] = 1;
        pMe->arrLevelScore[k] = kept;
        int stars = LoadLevelScoreStar(k, kept);
        pMe->arrStar[k] = static_cast<std::uint8_t>(std::max<int>(pMe->arrStar[k], stars));
        // A paid first-clear bonus stays paid.
        if (pMe->arrStar[k] == 3) pMe->arrBonusMark[k] = 1;
        changedIndexes.push_back(k);
    }
    if (taken > 0) Log::Info("Account reply: the server's better results of " + std::to_string(taken) + " levels taken");
    return !changedIndexes.empty();
}

// Writes each block touched by the given indexes. A failed write is only logged, and the remaining
// blocks are still tried.
void ClientGameController::SaveLevelBlocks(const std::vector<int>& changedIndexes) {
    for (int block : BlocksOf(changedIndexes)) {
        bool ok = block == 1   ? pMe->new_save_UserLevelToXml_1000()
                  : block == 2 ? pMe->new_save_UserLevelToXml_2000()
                  : block == 3 ? pMe->new_save_UserLevelToXml_3000()
                               : pMe->new_save_UserLevelToXml_4000();
        if (!ok) Log::Warning("Level file " + std::to_string(block * 1000) + " could not be written");
    }
}

// Collects levels with a score above 0 and no synchronised mark. Index 6 with score 1200 becomes
// {"Level":"7","Score":"1200"}: the number is 1-based and both values are text.
std::string ClientGameController::GET_pMeJsonLevelsNotSynch() const {
    if (!pMe) return {};
    json levels = json::array();
    // A const method cannot grow the arrays as the writers do, so the loop stops at the shortest
    // one.
    std::size_t n = std::min({pMe->arrLevelScore.size(), pMe->arrSynchMark.size(), static_cast<std::size_t>(kMaxLevel)});
    for (std::size_t k = 0; k < n; ++k) {
        if (pMe->arrLevelScore[k] > 0 && pMe->arrSynchMark[k] == 0)
            levels.push_back({{"Level", std::to_string(k + 1)}, {"Score", std::to_string(pMe->arrLevelScore[k])}});
    }
    if (levels.empty()) return {};
    return levels.dump();
}

void ClientGameController::SET_pMeLevelSynchedFromString(std::string_view strValue) {
    if (!pMe || strValue.empty()) return;
    EnsureLevelArrays(*pMe);
    // Commas at either end go, and with them the white space a server puts around its items.
    auto edge = [](char c) { return c == ',' || std::isspace(static_cast<unsigned char>(c)); };
    while (!strValue.empty() && edge(strValue.front())) strValue.remove_prefix(1);
    while (!strValue.empty() && edge(strValue.back())) strValue.remove_suffix(1);
    if (strValue.empty()) return;

    auto levelOf = [](std::string_view piece) -> int {
        std::optional<std::int64_t> n = Json::AsInt64(json(std::string(TrimSpace(piece))));
        if (!n || *n < 1 || *n > kMaxLevel) {
            Log::Warning("Synchronised level \"" + std::string(piece.substr(0, 16)) + "\" skipped: not a level number");
            return 0;
        }
        return static_cast<int>(*n);
    };
    std::vector<int> changed;
    if (strValue.find(',') != std::string_view::npos) {
        std::size_t start = 0;
        while (start <= strValue.size()) {
            std::size_t comma = strValue.find(',', start);
            if (comma == std::string_view::npos) comma = strValue.size();
            int n = levelOf(strValue.substr(start, comma - start));
            if (n > 0 && pMe->arrLevelScore[n - 1] > 0 && pMe->arrSynchMark[n - 1] == 0) {
                pMe->arrSynchMark[n - 1] = 1;
                changed.push_back(n - 1);
            }
            start = comma + 1;
        }
    } else if (int n = levelOf(strValue); n > 0) {
        pMe->arrSynchMark[n - 1] = 1;
        changed.push_back(n - 1);
    }
    SaveLevelBlocks(changed);
}

void ClientGameController::CheckLevelAtWorld() const {
    if (!pMe || pMe->iLevelActive >= kMaxLevel) return;
    // Worlds hold 500 levels. With 499 cleared the result is world 1, with 500 it is world 2, and
    // with 3999 it is world 8. At 4000 the early return leaves the stored world alone.
    int world = std::clamp(pMe->iLevelActive / 500 + 1, 1, 8);
    Prefs::SetString("LAST-WORLD", pMe->names.worlds[world - 1]);
    Prefs::Save();
}

// Ranks the player's score among friends who played the level, best first; 0 means no rank. Ties
// share the better place: own 500 against 700 and 500 sorts to 700, 500, 500 and gives 2.
int ClientGameController::getRankMeOnLevel(int iLevel) {
    if (!pMe || iLevel < 1 || iLevel > static_cast<int>(pMe->arrLevelScore.size())) return 0;
    int own = pMe->arrLevelScore[iLevel - 1];
    if (own == 0) return 0;
    listRank.clear();
    const auto& source = pList_UserFriends.empty() ? pList_UserFriends_5RandomActive : pList_UserFriends;
    for (const PlayerBasicInfor& p : source) {
        // Friends' scores are indexed by the level number itself, unlike the player's own. The
        // size is cast before subtracting, so an empty list gives -1 and is skipped instead of
        // wrapping round.
        if (static_cast<int>(p.arrLevelScore.size()) - 1 < iLevel) continue;
        if (p.arrLevelScore[iLevel] == -1) continue;
        listRank.push_back(p.arrLevelScore[iLevel]);
    }
    listRank.push_back(own);
    std::sort(listRank.begin(), listRank.end(), std::greater<>());
    auto first = std::find(listRank.begin(), listRank.end(), own);
    return 1 + static_cast<int>(first - listRank.begin());
}

int ClientGameController::GetTotalStar() const {
    if (!pMe) return 0;
    // Counts the cleared levels plus the next one: with 10 cleared, levels 1 to 11 are summed.
    int current = std::clamp(pMe->iLevelActive + 1, 1, kMaxLevel);
    int total = 0;
    for (int level = 1; level <= current && level <= static_cast<int>(pMe->arrStar.size()); ++level)
        total += pMe->arrStar[level - 1];
    return total;
}

// Copies the player's current totals into their own row of the three day rankings, matched by
// account id. Rows keep their places, and a list without the player is left alone.
void ClientGameController::UPDATE_pMeRankIfExist() {
    if (!pMe) return;
    for (auto* list : {&pList_UserTop10Level_Day, &pList_UserTop10Star_Day, &pList_UserTop10Coin_Day}) {
        auto it = std::find_if(list->begin(), list->end(),
                               [&](const PlayerBasicInfor& p) { return p.iIndex_Id == pMe->iIndex_Id; });
        if (it == list->end()) continue;
        it->iLevelActive = pMe->iLevelActive;
        it->iStar = pMe->iStar;
        it->iCoin = pMe->iCoin;
    }
}

std::string ClientGameController::GetMeIndexID() const { return std::to_string(pMe ? pMe->iIndex_Id : 0); }

void ClientGameController::SET_AvatarFor_Me() {
    if (!pMe) return;
    // The number is corrected first, so the picture looked up next belongs to the number that is
    // stored.
    pMe->iIndex_Icon = CheckedAvatarNumber(pMe->iIndex_Icon);
    pMe->spriteAvata = AvatarSprite(pMe->iIndex_Icon);
}

// Changes only the picture, not the avatar number. The event comes last so that listeners find the
// new picture in place.
void ClientGameController::changeAvataPMe(std::shared_ptr<Sprite> pSprite) {
    if (!pMe) return;
    pMe->spriteAvata = std::move(pSprite);
    OnChangeAvatar.Raise();
}

void ClientGameController::LoadAvataSprite_pMe_fb() {
    if (!pMe) return;
    Ref<ClientGameController> self(this);
    FBGraph::LoadImgFromID(pMe->strId_Fb(), [self](std::shared_ptr<Sprite> picture) {
        if (self && self->pMe) self->pMe->spriteAvata = std::move(picture);
    });
}

void ClientGameController::SavePlayerInfor2Client_DataMe() const {
    if (!pMe) return;
    const std::string& id = pMe->strId_Fb();
    std::string idFb = (id.empty() || id == PlayerUserInfor::NO_FACEBOOK_ID) ? PlayerUserInfor::NO_FACEBOOK_ID : id;
    // Removes one pair of surrounding quotes, which would otherwise be stored as part of the id.
    if (idFb.size() >= 2 && idFb.front() == '"' && idFb.back() == '"') idFb = idFb.substr(1, idFb.size() - 2);
    json doc = {{"index_id", std::to_string(pMe->iIndex_Id)},
                {"id_fb", idFb},
                {"name", pMe->strName},
                {"level", std::to_string(pMe->iLevelActive)},
                {"star", std::to_string(pMe->iStar)},
                {"coin", std::to_string(pMe->iCoin)},
                {"index_icon", std::to_string(pMe->iIndex_Icon)},
                {"level_score", ArrayLevel2String(pMe->arrLevelScore)}};
    Prefs::SetString("JsonPlayerInforMe", Json::Dump(doc));
    Prefs::Save();
}
