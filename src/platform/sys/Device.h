// Device services the game asks of the phone: reachability, identity, opening an address
// in another app, and quitting. Game code reaches them through Device::Instance(); the
// desktop program installs DesktopDevice, tests install FakeDevice.
#pragma once

#include <memory>
#include <string>
#include <string_view>

class Device {
public:
    virtual ~Device() = default;

    virtual bool IsNetworkReachable() = 0;
    virtual std::string DeviceUniqueIdentifier() = 0;
    virtual std::string DeviceModel() = 0;
    virtual std::string OperatingSystem() = 0;
    virtual std::string PackageIdentifier() = 0;
    // Hands an http(s), mailto or market address to the system; false when refused or not handed over.
    virtual bool OpenURL(std::string_view url) = 0;
    virtual void Quit() = 0;

    // The installed device; a DesktopDevice is made on first use when none was installed.
    static Device& Instance();
    static void SetInstance(std::shared_ptr<Device> device);

    // The schemes OpenURL accepts, and no control characters or spaces in the address.
    static bool IsOpenableURL(std::string_view url);
};

inline constexpr std::string_view kPackageIdentifier = "com.sweetgrid.match3";
