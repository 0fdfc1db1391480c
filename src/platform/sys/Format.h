// Number text as the game shows it.
#pragma once

#include <cstdint>
#include <string>

namespace Format {

// Grouped digits without decimals: 1234567 -> "1,234,567", -1234 -> "-1,234".
std::string N0(std::int64_t value);

}  // namespace Format
