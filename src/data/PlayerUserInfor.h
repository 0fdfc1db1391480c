// The local player's record: account, Facebook link, name and avatar, coins, boosters, the
// result of every level and the audio settings. It reads and writes its own save files:
// "UserData.xml", one 1000-level file per world pair, and "DeviceSetting.xml".
//
// A save file that can not be read is never treated as "no save": it is moved aside, its
// backup is tried, and a bad value keeps the field's current value. Every writer returns
// false when the file could not be written; the progress then stays in memory.
#pragma once

#include "data/PlayerUserInforLink.h"
#include "data/SaveFileNames.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct Sprite;
namespace pugi {
class xml_document;
}

class PlayerUserInfor {
public:
    static constexpr const char* NO_FACEBOOK_ID = "1111111111";

    explicit PlayerUserInfor(SaveFileNames names = {}, std::shared_ptr<PlayerUserInforLink> link = nullptr);

    int iIndex_Id = 0;
    std::string strImei_Id;
    std::string strName = "Player_00000";
    int iLevelActive = 0;
    int iStar = 0;
    int iCoin = 0;
    int iIndex_Icon = 12;
    bool bIsCreateOnServer = false;
    bool bIsLoginFacebook = false;
    bool bReadingDataFromFile = false;
    std::shared_ptr<Sprite> spriteAvata;
    int singleBreaker = 0, rowBreaker = 0, columnBreaker = 0, rainbowBreaker = 0, ovenBreaker = 0;
    int beginFiveMoves = 0, beginRainbow = 0, beginBombBreaker = 0;
    int m_iUserLevelRank = 0, m_iUserStarRank = 0, m_iUserCoinRank = 0;
    std::vector<int> arrLevelScore;
    std::vector<std::uint8_t> arrBonusMark;
    std::vector<std::uint8_t> arrSynchMark;
    std::vector<std::uint8_t> arrStar;
    int iSound = 1, iMusic = 1;

    SaveFileNames names;
    std::shared_ptr<PlayerUserInforLink> link;

    const std::string& strId_Fb() const { return m_StrId_Fb; }
    void strId_Fb(std::string_view value);
    std::string stringBoosterCurrentValue();
    int MusicSetting();
    int SoundSetting();

    bool save_UserDataToXml();
    // False when there was nothing readable; the record then keeps what it holds.
    bool new_readUserData(bool bIsConverting);
    void new_readUserLevelWithWorld();
    bool new_save_UserLevelToXmlWithWorld();
    bool save_AllData_pMe();
    bool new_save_UserLevelToXml_1000() { return saveLevelBlock(1); }
    bool new_save_UserLevelToXml_2000() { return saveLevelBlock(2); }
    bool new_save_UserLevelToXml_3000() { return saveLevelBlock(3); }
    bool new_save_UserLevelToXml_4000() { return saveLevelBlock(4); }
    bool old_readUserDataAndLevel();
    // True when the older save was converted and removed; otherwise it stays for the next start.
    bool convertDataFromOldUser();
    // An invalid text (not eight whole numbers >= 0) changes nothing.
    void read_BoosterValueFromString(std::string_view text);
    std::uint8_t get_BonusStatus(int level) const;
    bool set_BonusStatus(int level, std::uint8_t status);
    bool save_MusicSoundSetting();

    // 1 to 4 for the block of a "LAST-WORLD" value, 0 when it names none.
    int BlockOfWorld(std::string_view world) const;
    int CurrentBlock() const;
    // All four level files, whatever the current world pair is.
    bool SaveAllLevelBlocks();

private:
    std::string m_StrId_Fb = NO_FACEBOOK_ID;

    bool saveLevelBlock(int block);
    bool blockHoldsResults(int block) const;
    bool readLevelsInto(const pugi::xml_document& doc, int firstIndex, int endIndex, bool merge);
    std::unique_ptr<pugi::xml_document> loadTemplate(const char* name) const;
};
