/*
 * Checks where a record gets its file names: from the Configure component when one is alive, from
 * defaults in the code otherwise. It needs the engine fixture to create that component, so it sets
 * up the scratch folder itself.
 */
#include "SaveTestSupport.h"

#include "data/Configure.h"
#include "data/PlayerUserInfor.h"
#include "platform/core/EngineFixture.h"

class SaveFileNamesTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Files::SetDataFolder(dir.path());
        Prefs::Reload();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Files::ClearDataFolderOverride();
        Prefs::Reload();
    }
    systest::TempDir dir;
    systest::LogCapture log;
};

TEST_F(SaveFileNamesTest, RecordUsesTheLiveRegistrysNames) {
    // Must run before the component is created below.
    EXPECT_EQ(SaveFileNames{}.strXML_UserData, "UserData.xml") << "code defaults without a registry";
    Configure* registry = GameObject::Create("Configure")->AddComponent<Configure>();
    registry->strXML_PathToSave = "OtherFolder";
    registry->strXML_UserData = "Other.xml";
    // Built after the registry is filled in, since the record receives its names on construction.
    PlayerUserInfor me;
    EXPECT_EQ(me.names.strXML_UserData, "Other.xml");
    // The list counts from 0, so index 2 is the third world.
    EXPECT_EQ(me.names.worlds[2], Configure::WORLD_3);
    EXPECT_EQ(int(me.arrLevelScore.size()), Configure::MAX_LEVEL);
    ASSERT_TRUE(me.save_UserDataToXml());
    EXPECT_TRUE(XMLParser::FileExistsInDirectory("Other.xml", "OtherFolder", true));
}
