// Names of the save folder, the save files and their templates, and the level space they
// cover. A default-made set copies the live registry's values; without a registry (tests,
// tools) it holds the registry's code defaults.
#pragma once

#include <array>
#include <string>

struct SaveFileNames {
    SaveFileNames();

    bool bIsEncryp = true;
    int MAX_LEVEL = 4000;
    std::string strXML_PathToSave = "PLVDataGame";
    std::string strXML_PathToRead = "Xmls/Data_xml";
    std::string strXML_UserData = "UserData.xml";
    std::string strXML_UserLevelsScore = "UserLevelsScore.xml";
    std::array<std::string, 4> strXML_UserLevelsScoreBlock = {
        "UserLevelsScore1000.xml", "UserLevelsScore2000.xml", "UserLevelsScore3000.xml", "UserLevelsScore4000.xml"};
    std::string strXML_DeviceSetting = "DeviceSetting.xml";
    std::array<std::string, 8> worlds = {"2.MapScene_World1", "2.MapScene_World2", "2.MapScene_World3",
                                         "2.MapScene_World4", "2.MapScene_World5", "2.MapScene_World6",
                                         "2.MapScene_World7", "2.MapScene_World8"};
};
