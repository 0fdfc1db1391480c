// The app store's details page of a package: the setting "store_base_url" (https:// or market://),
// the path "/store/apps/details?id=" and the package, escaped. A package that is not a plain dotted
// identifier never reaches an address, so downloaded text cannot add a query or another path.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace StorePage {

// Letters, digits and "_" in dot-separated parts, starting with a letter, at least two parts.
bool IsPackageName(std::string_view package);

// Nothing when the store base is unset or refused, or the package is not a package name.
std::optional<std::string> Address(std::string_view package);

// Hands the page to the device; false when there was no address or the device refused it.
bool Open(std::string_view package);

// This app's own page.
bool OpenOwn();

// A promotion card's answers: the click sound, then the app's page or quitting the game.
void ClickOpen(std::string_view package);
void ClickQuit();

}  // namespace StorePage
