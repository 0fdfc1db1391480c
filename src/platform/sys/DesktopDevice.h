// The desktop stand-in for the phone's device services.
//
// Reachability: true when the configured game server is on a loopback host (a local
// server or a test double is always "reachable"); otherwise true when the machine has
// a network interface that is up, not loopback, and has an address. That check is
// cheap and never blocks a frame; a server that is down still fails its requests.
#pragma once

#include "platform/sys/Device.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>

class DesktopDevice : public Device {
public:
    bool IsNetworkReachable() override;
    // A random id made once and kept in "device_id" in the persistent-data folder.
    std::string DeviceUniqueIdentifier() override;
    std::string DeviceModel() override;
    std::string OperatingSystem() override;
    // The setting "package_id", the game's own id when unset.
    std::string PackageIdentifier() override;
    // Starts xdg-open with the address as its single argument (no shell in between).
    bool OpenURL(std::string_view url) override;
    // Runs the quit handler the engine installed; without one, only raises QuitRequested().
    void Quit() override;

    void SetQuitHandler(std::function<void()> handler);
    bool QuitRequested() const { return quitRequested_; }

private:
    std::mutex mutex_;
    std::string deviceId_;
    std::function<void()> quitHandler_;
    std::atomic<bool> quitRequested_{false};
    std::optional<bool> lastScripted_;
};
