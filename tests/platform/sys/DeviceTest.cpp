/*
 * Tries the address filter on its own, then through a test double installed as the process-wide
 * device, then through a real DesktopDevice that stores an id on disk and starts an opener
 * program. The installed device, the data folder override, the settings overrides and the
 * environment belong to the whole process. Their resets stand in the test bodies rather than in a
 * fixture, so a fatal assertion placed before one would skip it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/sys/DesktopDevice.h"
#include "platform/sys/FakeDevice.h"
#include "platform/sys/Files.h"
#include "platform/sys/Settings.h"
#include "SysTestSupport.h"

using systest::TempDir;
using systest::WriteFile;

TEST(Device, OpenableAddresses) {
    struct Case { const char* url; bool ok; } cases[] = {
        {"https://sweetgrid.example/privacy", true}, {"http://sweetgrid.example", true},
        {"mailto:a@b.example?subject=x%20y&body=z", true}, {"market://details?id=com.sweetgrid.match3", true},
        {"file:///etc/passwd", false}, {"javascript:alert(1)", false}, {"https://", false}, {"mailto:", false},
        {"https://a.example/ x", false}, {"https://a.example/\n--flag", false}, {"--help", false}, {"", false},
    };
    for (auto& c : cases) EXPECT_EQ(Device::IsOpenableURL(c.url), c.ok) << c.url;
}

TEST(Device, InstalledDoubleIsWhatGameCodeReaches) {
    auto fake = std::make_shared<FakeDevice>();
    Device::SetInstance(fake);
    // Set after the double is installed: Instance() must reach this same object, not a copy taken
    // earlier.
    fake->reachable = false;
    EXPECT_FALSE(Device::Instance().IsNetworkReachable());
    EXPECT_TRUE(Device::Instance().OpenURL("https://sweetgrid.example"));
    EXPECT_FALSE(Device::Instance().OpenURL("file:///x"));
    Device::Instance().Quit();
    // Equality with a one-element list also shows that the refused file address was not recorded.
    EXPECT_EQ(fake->openedURLs, std::vector<std::string>{"https://sweetgrid.example"});
    EXPECT_EQ(fake->quitCount, 1);
    EXPECT_EQ(Device::Instance().PackageIdentifier(), "com.sweetgrid.match3");
    Device::SetInstance(nullptr);
}

TEST(DesktopDevice, DeviceIdIsMadeOnceAndKept) {
    TempDir dir;
    Files::SetDataFolder(dir.path());
    std::string id = DesktopDevice().DeviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    // A second temporary object has no member left from the first, so the id must come from
    // storage.
    EXPECT_EQ(DesktopDevice().DeviceUniqueIdentifier(), id) << "a new run reads the stored id";
    WriteFile(dir / "device_id", "garbage");
    systest::LogCapture log;
    std::string fresh = DesktopDevice().DeviceUniqueIdentifier();
    EXPECT_EQ(fresh.size(), 32u);
    EXPECT_NE(fresh, id);
    Files::ClearDataFolderOverride();
}

TEST(DesktopDevice, LoopbackGameServerIsReachable) {
    Settings::Override("game_server_url", "http://127.0.0.1:1/");
    EXPECT_TRUE(DesktopDevice().IsNetworkReachable());
    Settings::ClearOverrides();
}

TEST(DesktopDevice, RefusesUnsafeAddressesAndQuitsThroughHandler) {
    DesktopDevice device;
    systest::LogCapture log;
    EXPECT_FALSE(device.OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(device.OpenURL("https://x.example/;rm -rf ~"));
    EXPECT_TRUE(log.Contains("Refused to open"));
    int quits = 0;
    device.SetQuitHandler([&] { ++quits; });
    device.Quit();
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(device.QuitRequested());
    EXPECT_FALSE(device.DeviceModel().empty());
    EXPECT_FALSE(device.OperatingSystem().empty());
}

// The opener is another program: it gets the environment without the game's settings, whose
// secrets (the cipher key, the score-service secret) are no business of a browser.
TEST(DesktopDevice, OpenerRunsWithoutTheGamesSettingsInItsEnvironment) {
    TempDir dir;
    // The script writes under one name and renames at the end, so the wait below, which looks for
    // env.txt, can not meet a half-written file.
    WriteFile(dir / "xdg-open", "#!/bin/sh\nenv > \"$(dirname \"$0\")/env.part\" && mv \"$(dirname \"$0\")/env.part\" \"$(dirname \"$0\")/env.txt\"\n");
    std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The folder goes in front of the old PATH, so this xdg-open is found before an installed one.
    setenv("PATH", (dir.path().string() + ":" + path).c_str(), 1);
    setenv("SWEETGRID_SAVE_CIPHER_KEY", "not-for-the-browser", 1);
    setenv("SWEETGRID_OPENER_PROBE", "1", 1);
    setenv("OPENER_PROBE_KEPT", "1", 1);
    // The result is only kept here and asserted once the environment is restored, because
    // ASSERT_TRUE leaves the test at once.
    bool opened = DesktopDevice().OpenURL("https://sweetgrid.example/privacy");
    setenv("PATH", path.c_str(), 1);
    unsetenv("SWEETGRID_SAVE_CIPHER_KEY");
    unsetenv("SWEETGRID_OPENER_PROBE");
    unsetenv("OPENER_PROBE_KEPT");
    ASSERT_TRUE(opened);
    // OpenURL may return before the script is done, so this polls up to 500 times, 10 ms apart,
    // about 5 seconds.
    for (int i = 0; i < 500 && !std::filesystem::exists(dir / "env.txt"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::string env = systest::ReadFile(dir / "env.txt");
    ASSERT_FALSE(env.empty()) << "the opener did not run";
    EXPECT_EQ(env.find("SWEETGRID_"), std::string::npos) << env;
    EXPECT_NE(env.find("OPENER_PROBE_KEPT=1"), std::string::npos) << "the rest of the environment is passed on";
    EXPECT_NE(env.find("PATH="), std::string::npos);
}
