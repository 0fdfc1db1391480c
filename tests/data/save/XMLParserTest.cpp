/*
 * Exercises the static XMLParser calls on files in the fixture's data folder and checks both what
 * lands on disk and what is read back. MakeDoc builds a document with one coin amount and Coins
 * turns a read result into a number, so a single integer tells which save was read. Reads go
 * through ParseXML, or through ReadSaveFile where the status must tell a missing, an unreadable
 * and a restored save apart. Saving twice under one name leaves the first document as the backup,
 * which the deletion and recovery tests depend on.
 */
#include "SaveTestSupport.h"

#include "platform/sys/Crypto.h"

using savetest::SaveTest;
using savetest::kSaveFolder;
using Loc = XMLParser::FileLocation;

namespace {

std::unique_ptr<pugi::xml_document> MakeDoc(int coins) {
    return Xml::Parse("<UserData><Coin value=\"" + std::to_string(coins) + "\"/></UserData>");
}

// A null document gives -1, an amount that no test saves, so a failed read fails its comparison
// instead of being dereferenced.
int Coins(const XMLParser::Document& doc) {
    return doc ? Xml::AttrIntOr(Xml::Root(*doc).child("Coin"), "value", -1) : -1;
}

}  // namespace

class XMLParserTest : public SaveTest {};

TEST_F(XMLParserTest, SaveCreatesTheEncipheredFolderAndReadsBack) {
    EXPECT_FALSE(XMLParser::DirectoryExists(kSaveFolder));
    ASSERT_TRUE(XMLParser::SaveXMLToPath(*MakeDoc(7), "UserData.xml", kSaveFolder, true));
    EXPECT_TRUE(XMLParser::DirectoryExists(kSaveFolder));
    // DirectoryExists takes the plain folder name and would pass even if the folder were stored
    // under it. Only this look at the disk pins down the stored name.
    EXPECT_TRUE(Files::IsFolder(dir / "wew9Sb1oBk2gV2ucf1qzQg=="));
    EXPECT_TRUE(XMLParser::FileExistsInDirectory("UserData.xml", kSaveFolder, true));
    EXPECT_FALSE(XMLParser::FileExistsInDirectory("UserData.xml", kSaveFolder, false)) << "plain folder name";
    auto raw = Files::ReadAll(SaveFile("UserData.xml")).value();
    EXPECT_EQ(raw.find("Coin"), std::string::npos) << "written enciphered";
    EXPECT_EQ(Coins(XMLParser::ParseXML("UserData.xml", Loc::PersistantResource, true, kSaveFolder)), 7);
    // Unenciphered contents, enciphered folder name.
    ASSERT_TRUE(XMLParser::SaveXMLToPath(*MakeDoc(8), "Plain.xml", kSaveFolder, false));
    EXPECT_NE(Files::ReadAll(SaveFile("Plain.xml")).value().find("Coin"), std::string::npos);
    EXPECT_EQ(Coins(XMLParser::ParseXML("Plain.xml", Loc::PersistantResource, false, kSaveFolder)), 8);
    EXPECT_EQ(Coins(XMLParser::ParseXML("Plain.xml", Loc::PersistantResource, true, kSaveFolder)), 8)
        << "a plain file still reads with isEncrypted";
}

TEST_F(XMLParserTest, MissingFileIsNothingWithoutTouchingTheDisk) {
    EXPECT_EQ(XMLParser::ParseXML("UserData.xml", Loc::PersistantResource, true, kSaveFolder), nullptr);
    // The folder name "None" means the data folder itself, as the read of Top.xml in the next test
    // shows.
    EXPECT_EQ(XMLParser::ParseXML("UserData.xml", Loc::PersistantResource, true, "None"), nullptr);
    EXPECT_FALSE(XMLParser::DirectoryExists(kSaveFolder));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    EXPECT_EQ(XMLParser::ParseXML("x", Loc(7), true, kSaveFolder), nullptr);
}

TEST_F(XMLParserTest, ResourcesAndFilesDirectlyInTheDataFolder) {
    // For an application resource FileExists is true for an arbitrary name, so it does not prove
    // presence. A null from ParseXML, as for NoSuch below, is what tells that a resource is
    // missing.
    EXPECT_TRUE(XMLParser::FileExists("anything", Loc::ApplicationResource));
    EXPECT_FALSE(XMLParser::FileExists("anything", Loc(9)));
    auto tpl = XMLParser::ParseXML("Xmls/Data_xml/UserData", Loc::ApplicationResource, true, "ignored");
    ASSERT_TRUE(tpl);
    EXPECT_TRUE(Xml::Root(*tpl).child("FB_Id"));
    EXPECT_EQ(XMLParser::ParseXML("Xmls/Data_xml/NoSuch", Loc::ApplicationResource, false, ""), nullptr);

    EXPECT_FALSE(XMLParser::FileExists("Top.xml", Loc::PersistantResource));
    ASSERT_TRUE(XMLParser::SaveXML(*MakeDoc(3), "Top.xml", true));
    EXPECT_TRUE(XMLParser::FileExists("Top.xml", Loc::PersistantResource));
    EXPECT_EQ(Coins(XMLParser::ParseXML("Top.xml", Loc::PersistantResource, true, "None")), 3);
}

TEST_F(XMLParserTest, NamesThatLeaveTheFolderAreRefused) {
    systest::LogCapture log;
    EXPECT_FALSE(XMLParser::SaveXMLToPath(*MakeDoc(1), "../escape.xml", kSaveFolder, true));
    EXPECT_FALSE(XMLParser::SaveXML(*MakeDoc(1), "../escape.xml", true));
    EXPECT_FALSE(XMLParser::FileExistsInDirectory("x", "../..", false));
    // This is where the SaveXML call, which writes straight into the data folder, would have put
    // its file.
    EXPECT_FALSE(Files::Exists(dir.path().parent_path() / "escape.xml"));
}

TEST_F(XMLParserTest, DeleteFileAndDirectory) {
    systest::LogCapture log;
    EXPECT_FALSE(XMLParser::DeleteFile("", kSaveFolder, true));
    EXPECT_FALSE(XMLParser::DeleteFile("UserData.xml", "", true));
    EXPECT_FALSE(XMLParser::DeleteFile("UserData.xml", kSaveFolder, true)) << "nothing there";
    EXPECT_TRUE(log.lines.empty());
    // The line with the deleted path is expected at Debug level. The level is global, so it goes
    // back to Info right after the deletion.
    Log::SetConsoleLevel(LogLevel::Debug);
    ASSERT_TRUE(XMLParser::SaveXMLToPath(*MakeDoc(1), "UserData.xml", kSaveFolder, true));
    ASSERT_TRUE(XMLParser::SaveXMLToPath(*MakeDoc(2), "UserData.xml", kSaveFolder, true));
    ASSERT_TRUE(Files::Exists(Files::BackupOf(SaveFile("UserData.xml"))));
    EXPECT_TRUE(XMLParser::DeleteFile("UserData.xml", kSaveFolder, true));
    Log::SetConsoleLevel(LogLevel::Info);
    EXPECT_TRUE(log.Contains("--------> Path to Delete: " + SaveFile("UserData.xml").string()));
    EXPECT_FALSE(Exists("UserData.xml"));
    EXPECT_FALSE(Files::Exists(Files::BackupOf(SaveFile("UserData.xml")))) << "a deleted save must not come back";
    auto read = XMLParser::ReadSaveFile("UserData.xml", kSaveFolder, true);
    EXPECT_EQ(read.status, XMLParser::ReadStatus::Missing);
    EXPECT_TRUE(XMLParser::DeleteDirectory(kSaveFolder));
    EXPECT_FALSE(XMLParser::DirectoryExists(kSaveFolder));
    EXPECT_FALSE(XMLParser::DeleteDirectory(kSaveFolder));
}

TEST_F(XMLParserTest, WriteInterruptedBeforeRenameKeepsTheOldSave) {
    ASSERT_TRUE(XMLParser::SaveXMLToPath(*MakeDoc(100), "UserData.xml", kSaveFolder, true));
    // Answering true at BeforeRename makes the save of 200 give up while the old file still holds
    // its name. The injector is global too and has to be cleared before anything else saves.
    Files::SetFaultInjector([](Files::Stage s, const std::filesystem::path&) { return s == Files::Stage::BeforeRename; });
    systest::LogCapture log;
    EXPECT_FALSE(XMLParser::SaveXMLToPath(*MakeDoc(200), "UserData.xml", kSaveFolder, true));
    Files::SetFaultInjector(nullptr);
    auto read = XMLParser::ReadSaveFile("UserData.xml", kSaveFolder, true);
    // Ok rather than FromBackup: the main file itself still holds the 100.
    EXPECT_EQ(read.status, XMLParser::ReadStatus::Ok);
    EXPECT_EQ(Coins(read.document), 100);
}

TEST_F(XMLParserTest, UnreadableSaveIsSetAsideAndTheBackupIsTried) {
    auto good = *DataEncryptor::Encrypt("<UserData><Coin value=\"5\"/></UserData>");
    auto cipherBytes = *Crypto::Base64Decode(good);
    // The cases break the read at different stages. Eight characters are two whole Base64 groups,
    // so the cut text still decodes and the damage must be noticed later; "not XML inside" even
    // deciphers properly and fails only in the XML parser.
    struct Case { const char* what; std::string bytes; } cases[] = {
        {"wrong padding", Crypto::Base64Encode(cipherBytes.substr(0, cipherBytes.size() - 16) + std::string(16, 'Q'))},
        {"cut off", good.substr(0, good.size() - 8)},
        {"not XML inside", *DataEncryptor::Encrypt("this is not xml")},
        {"not XML outside", "<UserData><Coin value="},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        for (bool withBackup : {false, true}) {
            // Without a clean folder, the .bad file or the backup of the previous round could
            // satisfy the checks of this one.
            std::filesystem::remove_all(dir.path());
            if (withBackup) {
                // Saving 9 and then 10 leaves 10 in the file and 9 in the backup. The planted
                // bytes then replace the 10, so a 9 can only come from the backup.
                ASSERT_TRUE(XMLParser::SaveXMLToPath(*MakeDoc(9), "UserData.xml", kSaveFolder, true));
                ASSERT_TRUE(XMLParser::SaveXMLToPath(*MakeDoc(10), "UserData.xml", kSaveFolder, true));
            }
            PlantRaw("UserData.xml", c.bytes);
            systest::LogCapture log;
            auto read = XMLParser::ReadSaveFile("UserData.xml", kSaveFolder, true);
            if (withBackup) {
                EXPECT_EQ(read.status, XMLParser::ReadStatus::FromBackup) << c.what;
                EXPECT_EQ(Coins(read.document), 9) << c.what;
            } else {
                EXPECT_EQ(read.status, XMLParser::ReadStatus::Unreadable) << c.what;
                EXPECT_EQ(read.document, nullptr);
            }
            EXPECT_EQ(Files::ReadAll(SaveFile("UserData.xml.bad")).value_or("<none>"), c.bytes) << c.what;
            EXPECT_FALSE(Exists("UserData.xml")) << c.what;
            EXPECT_TRUE(log.Contains("UserData.xml is unreadable")) << c.what;
            EXPECT_FALSE(log.Contains(Settings::GetString("save_cipher_key")));
            EXPECT_FALSE(log.Contains("Coin")) << "no decrypted content in the log";
        }
    }
}
