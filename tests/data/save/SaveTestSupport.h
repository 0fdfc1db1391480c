// A scratch persistent-data folder for save-file tests, and helpers to plant and read files
// in the save folder.
#pragma once

#include <gtest/gtest.h>

#include "data/DataEncryptor.h"
#include "data/XMLParser.h"
#include "platform/sys/Files.h"
#include "platform/sys/Prefs.h"
#include "platform/sys/Settings.h"
#include "platform/sys/Xml.h"
#include "platform/sys/SysTestSupport.h"

namespace savetest {

// The plain name. On disk the folder carries its enciphered form, so paths have to go through
// SaveFolderPath.
inline const std::string kSaveFolder = "PLVDataGame";

class SaveTest : public ::testing::Test {
protected:
    // The folder is switched first, so that the preferences are reloaded with the scratch folder
    // in place.
    void SetUp() override {
        Files::SetDataFolder(dir.path());
        Prefs::Reload();
        DataEncryptor::ReloadKey();
    }
    // Undoes process-wide state that would leak into the next test. Overrides are cleared before
    // ReloadKey, or a test's key would be loaded again.
    void TearDown() override {
        Files::SetFaultInjector(nullptr);
        Settings::ClearOverrides();
        DataEncryptor::ReloadKey();
        Files::ClearDataFolderOverride();
        Prefs::Reload();
    }

    std::filesystem::path SaveFile(const std::string& name) const { return XMLParser::SaveFolderPath(kSaveFolder) / name; }
    bool Exists(const std::string& name) const { return Files::Exists(SaveFile(name)); }

    // The file's XML text, deciphered.
    std::string PlainText(const std::string& name) const {
        // A missing file gives an empty text, an undecipherable one a marker, so a failed check
        // tells them apart.
        auto bytes = Files::ReadAll(SaveFile(name));
        if (!bytes) return "";
        return DataEncryptor::Decrypt(*bytes).value_or("<undecipherable>");
    }
    std::unique_ptr<pugi::xml_document> Doc(const std::string& name) const { return Xml::Parse(PlainText(name)); }
    std::string Value(const std::string& file, const char* element) const {
        auto doc = Doc(file);
        // A missing element or attribute gives an empty string, because pugixml's null handles can
        // be read.
        return doc ? Xml::Root(*doc).child(element).attribute("value").value() : "<no file>";
    }

    void PlantRaw(const std::string& name, const std::string& bytes) const { systest::WriteFile(SaveFile(name), bytes); }
    void PlantEncrypted(const std::string& name, const std::string& xml) const {
        // value() throws when encryption fails, so planting needs a usable key.
        PlantRaw(name, DataEncryptor::Encrypt(xml).value());
    }

    // Outlives TearDown, so the folder still exists while the state is being reset.
    systest::TempDir dir;
};

}  // namespace savetest
