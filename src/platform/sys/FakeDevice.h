// Test double for the device services: everything is set by the test, and every opened
// address and quit is recorded.
#pragma once

#include "platform/sys/Device.h"

#include <string>
#include <vector>

class FakeDevice : public Device {
public:
    bool reachable = true;
    std::string deviceId = "test-device-0001";
    std::string model = "Test Model";
    std::string operatingSystem = "Test OS 1.0";
    std::string packageId = std::string(kPackageIdentifier);
    bool openSucceeds = true;
    std::vector<std::string> openedURLs;
    int quitCount = 0;

    bool IsNetworkReachable() override { return reachable; }
    std::string DeviceUniqueIdentifier() override { return deviceId; }
    std::string DeviceModel() override { return model; }
    std::string OperatingSystem() override { return operatingSystem; }
    std::string PackageIdentifier() override { return packageId; }
    bool OpenURL(std::string_view url) override {
        if (!IsOpenableURL(url)) return false;
        openedURLs.emplace_back(url);
        return openSucceeds;
    }
    void Quit() override { ++quitCount; }
};
