// Fixed notation from the double's own bits. The numbers gauges and the trace write
// (below 1e15, at most four decimals; seven, a centimetre in degrees, where the compiler
// has 128-bit integers) are split into a whole part and a binary fraction whose scaled
// numerator fits the integer, so their rounding is exact; anything else goes to snprintf,
// whose answer is the definition.
#include "fixed_format.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr uint64_t POWERS_OF_FIVE[] = {1, 5, 25, 125, 625, 3125, 15625, 78125};
constexpr uint64_t POWERS_OF_TEN[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};
#ifdef __SIZEOF_INT128__
__extension__ typedef unsigned __int128 Scaled;  // a GCC and Clang type, said so for -Wpedantic
// 2^53 x 5^7 < 2^70: a fraction's numerator times 5^precision fits 128 bits up to here.
constexpr int FAST_PRECISION_LIMIT = 7;
#else
using Scaled = uint64_t;
// 2^53 x 5^4 < 2^63: a fraction's numerator times 5^precision fits 64 bits up to here.
constexpr int FAST_PRECISION_LIMIT = 4;
#endif
constexpr int SCALED_BITS = int(sizeof(Scaled) * 8);

char* write_digits(char* out, uint64_t value) {
    return std::to_chars(out, out + 20, value).ptr;
}

}  // namespace

char* write_fixed(char* out, double value, int precision) {
    if (!(std::fabs(value) < 1e15) || precision < 0 || precision > FAST_PRECISION_LIMIT) {
        const int length = std::snprintf(out, FIXED_TEXT_MAX_CHARS + 1, "%.*f", precision, value);
        return out + (length < 0 ? 0 : length);
    }
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    if (bits >> 63) *out++ = '-';
    const int biased_exponent = int(bits >> 52 & 0x7FF);
    uint64_t mantissa = bits & ((uint64_t(1) << 52) - 1);
    if (biased_exponent != 0) mantissa |= uint64_t(1) << 52;  // a subnormal number has no hidden bit
    // |value| = mantissa x 2^-shift; below 1e15 < 2^52 the shift is at least 1.
    const int shift = biased_exponent == 0 ? 1074 : 1075 - biased_exponent;
    uint64_t whole = shift < 64 ? mantissa >> shift : 0;
    const uint64_t numerator = shift < 64 ? mantissa & ((uint64_t(1) << shift) - 1) : mantissa;
    // fraction x 10^p = numerator x 5^p / 2^(shift - p), rounded half to even.
    const Scaled scaled = Scaled(numerator) * POWERS_OF_FIVE[precision];
    const int divide_shift = shift - precision;
    uint64_t units = 0;
    if (divide_shift <= 0) {
        units = uint64_t(scaled << -divide_shift);  // no fraction of a unit is left
    } else if (divide_shift < SCALED_BITS) {
        units = uint64_t(scaled >> divide_shift);
        const Scaled rest = scaled & ((Scaled(1) << divide_shift) - 1);
        const Scaled half = Scaled(1) << (divide_shift - 1);
        // A tie goes to the even last digit: the units' own, or the whole part's when there are no decimals.
        const uint64_t last_digit = precision == 0 ? whole : units;
        if (rest > half || (rest == half && (last_digit & 1) != 0)) ++units;
    }  // else: far below half a unit, also after any carry
    if (units == POWERS_OF_TEN[precision]) {  // the fraction rounded up to a whole one
        ++whole;
        units = 0;
    }
    out = write_digits(out, whole);
    if (precision == 0) return out;
    *out++ = '.';
    char fraction[20];
    const int length = int(write_digits(fraction, units) - fraction);
    for (int i = length; i < precision; ++i) *out++ = '0';
    std::memcpy(out, fraction, size_t(length));
    return out + length;
}

std::size_t format_fixed(char* out, std::size_t size, double value, FixedFormat format) {
    char number[FIXED_TEXT_MAX_CHARS + 1];
    const char* end = write_fixed(number, value, format.precision);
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
