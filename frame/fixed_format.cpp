// Fixed notation through std::to_chars, padded as printf pads.
#include "fixed_format.h"

#include <charconv>
#include <cmath>

namespace {

// A sign, the 309 digits of the largest double, the point and the longest fraction.
constexpr std::size_t LONGEST_FIXED_TEXT = 1 + 309 + 1 + FIXED_FORMAT_LIMIT;

}  // namespace

std::size_t format_fixed(char* out, std::size_t size, double value, FixedFormat format) {
    char number[LONGEST_FIXED_TEXT];
    // With the precision given, to_chars rounds as printf does: the exact binary value,
    // halves to even. The buffer holds every double, so it cannot fail.
    const char* end = std::to_chars(number, number + sizeof number, value, std::chars_format::fixed,
                                    format.precision).ptr;
    const std::size_t length = std::size_t(end - number);
    const std::size_t width = std::size_t(format.width);
    const std::size_t padding = width > length ? width - length : 0;
    // Zeros go between the sign and the digits; blanks, and the padding of nan and inf, before both.
    const bool zeros = format.zero_pad && std::isfinite(value);
    const std::size_t sign = zeros && number[0] == '-' ? 1 : 0;

    std::size_t at = 0;
    const auto put = [&](char c) {
        if (at + 1 < size) out[at] = c;
        ++at;
    };
    for (std::size_t i = 0; i < sign; ++i) put(number[i]);
    for (std::size_t i = 0; i < padding; ++i) put(zeros ? '0' : ' ');
    for (std::size_t i = sign; i < length; ++i) put(number[i]);
    if (size > 0) out[at < size ? at : size - 1] = '\0';
    return at;
}
