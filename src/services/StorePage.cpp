/*
 * Turns a package name into a store address and hands it to the device. Open goes through Address,
 * which gives nothing unless both the base setting and the package pass their checks; OpenOwn and
 * ClickOpen go through Open, so those checks cover them too.
 */
#include "services/StorePage.h"

#include <cctype>

#include "platform/sys/Device.h"
#include "platform/sys/Log.h"
#include "platform/sys/Settings.h"
#include "platform/sys/Url.h"
#include "services/Rate.h"

namespace StorePage {

bool IsPackageName(std::string_view p) {
    // The cast matters because isalpha and isalnum are undefined for negative char values.
    auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; };
    if (p.empty() || !letter(p.front())) return false;
    int parts = 1;
    bool partEmpty = false;
    for (char c : p) {
        if (c == '.') {
            if (partEmpty) return false;
            ++parts;
            partEmpty = true;
        } else if (word(c)) {
            partEmpty = false;
        } else {
            return false;
        }
    }
    // "com.game" passes with two parts; "game" has one, "com..game" stops at its second dot, and
    // "com." ends on an empty part.
    return parts >= 2 && !partEmpty;
}

std::optional<std::string> Address(std::string_view package) {
    std::optional<std::string> base = Settings::CheckedAddress("store_base_url");
    if (!base) return std::nullopt;
    if (!IsPackageName(package)) {
        Log::Warning("Store page not opened: the package is not a package name");
        return std::nullopt;
    }
    while (!base->empty() && base->back() == '/') base->pop_back();
    // Trailing slashes are gone by now, so the join has a single one.
    return *base + "/store/apps/details?id=" + Url::EscapeForm(package);
}

bool Open(std::string_view package) {
    std::optional<std::string> url = Address(package);
    return url && Device::Instance().OpenURL(*url);
}

bool OpenOwn() { return Open(Device::Instance().PackageIdentifier()); }

void ClickOpen(std::string_view package) {
    Rate::ClickSound();
    Open(package);
}

void ClickQuit() {
    Rate::ClickSound();
    Device::Instance().Quit();
}

}  // namespace StorePage
