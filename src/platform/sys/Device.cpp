/*
 * Keeps the one installed device behind a mutex and decides which addresses may be opened.
 */
#include "platform/sys/Device.h"

#include "platform/sys/DesktopDevice.h"
#include "platform/sys/Url.h"

#include <mutex>

namespace {

std::mutex& deviceMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<Device>& current() {
    static std::shared_ptr<Device> d;
    return d;
}

}  // namespace

Device& Device::Instance() {
    std::lock_guard lock(deviceMutex());
    if (!current()) current() = std::make_shared<DesktopDevice>();
    // The reference does not share ownership: it is valid only while this device stays installed
    // or someone else holds it.
    return *current();
}

// Passing null makes the next Instance() create a DesktopDevice.
void Device::SetInstance(std::shared_ptr<Device> device) {
    std::lock_guard lock(deviceMutex());
    current() = std::move(device);
}

bool Device::IsOpenableURL(std::string_view url) {
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) return false;
    }
    if (url.substr(0, 7) == "mailto:") return url.size() > 7;
    std::string scheme = Url::Scheme(url);
    if (scheme == "market") return url.size() > 9;
    return (scheme == "http" || scheme == "https") && !Url::Host(url).empty();
}
