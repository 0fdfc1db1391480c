#include "platform/sys/Format.h"

namespace Format {

std::string N0(std::int64_t value) {
    // Work on the magnitude as unsigned so the most negative value has no overflow.
    std::uint64_t mag = value < 0 ? std::uint64_t(0) - std::uint64_t(value) : std::uint64_t(value);
    std::string digits = std::to_string(mag);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

}  // namespace Format
