/*
 * The level limit and world names come from Configure's static values, and everything else from
 * the live registry object.
 */
#include "data/SaveFileNames.h"

#include "data/Configure.h"

SaveFileNames::SaveFileNames() {
    MAX_LEVEL = Configure::MAX_LEVEL;
    worlds = {Configure::WORLD_1, Configure::WORLD_2, Configure::WORLD_3, Configure::WORLD_4,
              Configure::WORLD_5, Configure::WORLD_6, Configure::WORLD_7, Configure::WORLD_8};
    Configure* registry = Configure::instance.get();
    // Leaving here keeps the header's initial values for the encryption flag, folders and file
    // names; the two members above are already set.
    if (!registry) return;
    bIsEncryp = registry->bIsEncryp;
    strXML_PathToSave = registry->strXML_PathToSave;
    strXML_PathToRead = registry->strXML_PathToRead;
    strXML_UserData = registry->strXML_UserData;
    strXML_UserLevelsScore = registry->strXML_UserLevelsScore;
    strXML_UserLevelsScoreBlock = {registry->strXML_UserLevelsScore1000, registry->strXML_UserLevelsScore2000,
                                   registry->strXML_UserLevelsScore3000, registry->strXML_UserLevelsScore4000};
    strXML_DeviceSetting = registry->strXML_DeviceSetting;
}
