// Fixed notation from the double's own bits: the mantissa times 10^decimals, shifted by
// the exponent in 128-bit integers, is the exact decimal value, so its rounding is exact.
#include "fixed_decimal.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

#if defined(__SIZEOF_INT128__)
namespace {

constexpr uint64_t POWERS_OF_TEN[] = {1,      10,      100,      1000,      10000,
                                      100000, 1000000, 10000000, 100000000, 1000000000};

// Writes a whole number of units of 10^-decimals, with its point and leading zeros.
char* write_units(char* out, unsigned __int128 units, int decimals) {
    char digits[48];
    char* end = digits;
    if (units <= UINT64_MAX) {  // as for every number the trace writes: the quick way
        end = std::to_chars(digits, digits + sizeof digits, uint64_t(units)).ptr;
    } else {
        char reversed[48];
        int count = 0;
        for (; units != 0; units /= 10) reversed[count++] = char('0' + int(units % 10));
        while (count > 0) *end++ = reversed[--count];
    }
    const int count = int(end - digits);
    // Zeros in front, so there is a digit before the point: 5 units of 0.001 are "0.005".
    const int width = count > decimals ? count : decimals + 1;
    const int zeros = width - count;
    for (int i = 0; i < width; ++i) {
        if (i == width - decimals && decimals > 0) *out++ = '.';
        *out++ = i < zeros ? '0' : digits[i - zeros];
    }
    return out;
}

}  // namespace
#endif

char* write_fixed_decimal(char* out, double value, int decimals) {
#if !defined(__SIZEOF_INT128__)
    // Without 128-bit integers (32-bit Windows), the standard library's exact conversion.
    return std::to_chars(out, out + FIXED_DECIMAL_MAX_CHARS, value, std::chars_format::fixed, decimals).ptr;
#else
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const int biased_exponent = int(bits >> 52 & 0x7FF);
    uint64_t mantissa = bits & ((uint64_t(1) << 52) - 1);
    // Large numbers and the non-finite ones go the general way; they are rare here.
    if (biased_exponent == 0x7FF || std::fabs(value) >= 1e15 || decimals < 0 || decimals > 9)
        return std::to_chars(out, out + FIXED_DECIMAL_MAX_CHARS, value, std::chars_format::fixed, decimals).ptr;
    int exponent = biased_exponent - 1075;  // value = mantissa x 2^exponent
    if (biased_exponent == 0)
        exponent = -1074;  // a subnormal number has no hidden bit
    else
        mantissa |= uint64_t(1) << 52;
    // Below 1e15 < 2^52 a number has a fraction part: its exponent is negative.
    if (negative) *out++ = '-';
    const unsigned __int128 scaled = (unsigned __int128)mantissa * POWERS_OF_TEN[decimals];
    const int shift = -exponent;
    if (shift > 120) return write_units(out, 0, decimals);  // far below half a unit
    const unsigned __int128 units = scaled >> shift;
    const unsigned __int128 rest = scaled - (units << shift);
    const unsigned __int128 half = (unsigned __int128)1 << (shift - 1);
    const bool round_up = rest > half || (rest == half && (units & 1) != 0);
    return write_units(out, units + (round_up ? 1 : 0), decimals);
#endif
}
