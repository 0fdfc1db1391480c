// The hub's side of the local-versus-cloud choice.
#include "online/ClientGameController.h"

#include <algorithm>
#include <filesystem>

#include "data/PlayerUserInfor.h"
#include "data/XMLParser.h"
#include "platform/sys/Files.h"
#include "platform/sys/Log.h"
#include "platform/sys/Prefs.h"

namespace {

constexpr int kMaxLevel = 4000;

}  // namespace

// The cloud copy replaces everything; a copy of the files as they were is the only way back.
bool ClientGameController::BackUpSaveFiles() const {
    if (!pMe) return false;
    const SaveFileNames& n = pMe->names;
    std::filesystem::path folder = XMLParser::SaveFolderPath(n.strXML_PathToSave);
    if (folder.empty()) return false;
    std::filesystem::path backup = folder / kUseCloudBackupFolder;
    if (!Files::IsFolder(backup) && !Files::CreateFolder(backup)) {
        Log::Error("Use cloud: can not make the backup folder");
        return false;
    }
    std::vector<std::string> files = {n.strXML_UserData, n.strXML_DeviceSetting, n.strXML_UserLevelsScore};
    files.insert(files.end(), n.strXML_UserLevelsScoreBlock.begin(), n.strXML_UserLevelsScoreBlock.end());
    for (const std::string& name : files) {
        std::filesystem::path from = folder / name, to = backup / name;
        if (!Files::Exists(from)) {
            // A stale copy from an earlier choice would mix two states in the backup.
            if (Files::Exists(to)) Files::Delete(to);
            continue;
        }
        std::optional<std::string> bytes = Files::ReadAll(from);
        if (!bytes || !Files::WriteAtomic(to, *bytes)) {
            Log::Error("Use cloud: can not back up " + name + "; nothing replaced");
            return false;
        }
    }
    return true;
}

bool ClientGameController::UserChooseUseCloud() {
    if (!pMe || !pServerDataUser) return false;
    if (!BackUpSaveFiles()) return false;
    PlayerUserInfor& me = *pMe;
    const PlayerBasicInfor& cloud = *pServerDataUser;
    std::fill(me.arrLevelScore.begin(), me.arrLevelScore.end(), 0);
    std::fill(me.arrStar.begin(), me.arrStar.end(), 0);
    std::fill(me.arrSynchMark.begin(), me.arrSynchMark.end(), 0);
    std::fill(me.arrBonusMark.begin(), me.arrBonusMark.end(), 0);
    for (auto* arr : {&me.arrStar, &me.arrSynchMark, &me.arrBonusMark}) arr->resize(kMaxLevel, 0);
    me.arrLevelScore.resize(kMaxLevel, 0);

    me.iLevelActive = std::clamp(cloud.iLevelActive, 0, kMaxLevel);
    me.iStar = std::max(cloud.iStar, 0);
    me.iCoin = std::max(cloud.iCoin, 0);
    me.read_BoosterValueFromString(cloud.strBoosterValue);  // a broken text keeps the counts
    for (int k = 0; k < me.iLevelActive; ++k) {
        std::size_t level = static_cast<std::size_t>(k) + 1;
        int score = level < cloud.arrLevelScore.size() ? std::max(cloud.arrLevelScore[level], 0) : 0;
        me.arrLevelScore[k] = score;
        int stars = LoadLevelScoreStar(k, score);
        me.arrStar[k] = static_cast<std::uint8_t>(stars);
        me.arrBonusMark[k] = stars == 3 ? 1 : 0;
        Log::Debug("=========> set Level = " + std::to_string(k + 1) + ", Score = " + std::to_string(score));
    }
    Prefs::SetInt("LAST-CLICK-LEVEL", std::min(me.iLevelActive + 1, kMaxLevel));
    Prefs::Save();
    CheckLevelAtWorld();
    // Every block: the three not shown would otherwise keep the old local results.
    me.save_UserDataToXml();
    me.SaveAllLevelBlocks();
    return true;
}
