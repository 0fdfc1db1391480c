/*
 * Checks how Resources turns a relative path into file content: with or without an extension,
 * across several roots, and for missing or refused paths. The fixture fills a scratch folder and
 * registers it as a root before a test, then drops the added roots, which are shared static state.
 * Lookups meant to fail run under a LogCapture, so their lines can be checked and stay off the
 * console.
 */
#include <gtest/gtest.h>

#include "platform/sys/Resources.h"
#include "SysTestSupport.h"

using systest::LogCapture;
using systest::TempDir;
using systest::WriteFile;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFile(dir / "Levels/12.json", "{\"level\":12}");
        WriteFile(dir / "Levels/13.txt", "thirteen");
        WriteFile(dir / "Xmls/Data_xml/UserData.xml", "<root/>");
        WriteFile(dir / "plain", "no extension");
        Resources::AddRoot(dir.path());
    }
    // Runs before dir is destroyed, so the root is dropped while its folder still exists.
    void TearDown() override { Resources::ClearAddedRoots(); }
    TempDir dir;
};

TEST_F(ResourcesTest, FindsFileWithOrWithoutExtension) {
    struct Case { const char* path; const char* text; } cases[] = {
        {"Levels/12", "{\"level\":12}"},
        {"Levels/12.json", "{\"level\":12}"},
        {"Levels/13", "thirteen"},
        {"Xmls/Data_xml/UserData", "<root/>"},
        {"plain", "no extension"},
    };
    for (auto& c : cases) {
        auto text = Resources::LoadText(c.path);
        ASSERT_TRUE(text.has_value()) << c.path;
        EXPECT_EQ(*text, c.text) << c.path;
        EXPECT_TRUE(Resources::Exists(c.path)) << c.path;
    }
    auto bytes = Resources::LoadBytes("Levels/13");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "thirteen");
}

TEST_F(ResourcesTest, ExactFileWinsOverExtensionsAndFolderIsNotAFile) {
    WriteFile(dir / "Levels/14", "bare");
    WriteFile(dir / "Levels/14.json", "json");
    // The exact name has to be tried before the extensions, or this would return "json".
    EXPECT_EQ(Resources::LoadText("Levels/14").value_or(""), "bare");
    LogCapture log;
    EXPECT_FALSE(Resources::LoadText("Levels").has_value());
}

TEST_F(ResourcesTest, AddedRootIsSearchedBeforeShippedResources) {
    TempDir second;
    WriteFile(second / "Levels/12.json", "override");
    Resources::AddRoot(second.path());
    // Both scratch roots hold Levels/12.json, and the one added later answers.
    EXPECT_EQ(Resources::LoadText("Levels/12").value_or(""), "override");
}

TEST_F(ResourcesTest, ShippedSettingsFileIsReachable) {
    // The fixture writes no settings.json, so a hit has to come from outside its scratch folder.
    EXPECT_TRUE(Resources::Exists("settings.json"));
}

TEST_F(ResourcesTest, MissingResourceIsNothingWithOneLogLine) {
    LogCapture log;
    EXPECT_FALSE(Resources::LoadText("Levels/999999").has_value());
    EXPECT_FALSE(Resources::LoadBytes("Levels/999999").has_value());
    EXPECT_FALSE(Resources::Exists("Levels/999999"));
    // Three failing calls give two lines: one per load, none from Exists. It is an ASSERT because
    // lines[0] is read next.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("Levels/999999"), std::string::npos);
}

TEST_F(ResourcesTest, PathsThatEscapeTheRootsAreRefused) {
    // A file beside the root that an escaping path would reach.
    WriteFile(dir.path().parent_path() / (dir.path().filename().string() + "-outside.txt"), "secret");
    // Leaves off .txt because a lookup tries extensions itself; from the root this path leads to
    // the file just written.
    std::string escaping = "../" + dir.path().filename().string() + "-outside";
    // The explicit length 11 keeps the embedded NUL and the x after it; without it the string
    // would end at "Levels/12", which is a valid path.
    const std::string refused[] = {"", "/etc/passwd", "..", "../x", "Levels/../../x", escaping,
                                   "Levels\\12", "C:/x", std::string("Levels/12\0x", 11)};
    LogCapture log;
    for (auto& p : refused) {
        EXPECT_FALSE(Resources::IsSafePath(p)) << p;
        EXPECT_FALSE(Resources::LoadText(p).has_value()) << p;
        EXPECT_FALSE(Resources::Exists(p)) << p;
    }
    // The file lies beside the scratch folder, so TempDir's cleanup would leave it behind.
    std::filesystem::remove(dir.path().parent_path() / (dir.path().filename().string() + "-outside.txt"));
    EXPECT_TRUE(log.Contains("Refused resource path"));
    // Two dots are refused as a whole path segment, not as the start of a longer name.
    EXPECT_TRUE(Resources::IsSafePath("Levels/..hidden"));
    EXPECT_TRUE(Resources::IsSafePath("Levels/./12"));
}
