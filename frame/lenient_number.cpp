// Lenient decimal number parsing: the prefix is found by hand so that no library
// parser ever sees "inf", "nan", a hexadecimal form or a locale's decimal point.
#include "lenient_number.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Index of the first character after the leading white space.
std::size_t skip_blanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && is_blank(text[i])) ++i;
    return i;
}


// Beyond this an exponent gives 0 or infinity whatever the digits, and far below it the
// sums of exponents and digit counts cannot overflow.
constexpr int64_t EXPONENT_LIMIT = 1'000'000'000;

// The significant digits of a decimal number (leading zeros dropped) and the power of ten
// that scales them: value = digits * 10^exponent.
struct DecimalDigits {
    // A double's midpoints have at most 767 significant digits, so the first 800 and a
    // nonzero digit after them for any nonzero digit dropped round as all of them do.
    static constexpr std::size_t KEPT = 800;
    char digits[KEPT];
    std::size_t count = 0;
    bool dropped_nonzero = false;
    int64_t exponent = 0;

    // Takes the digits from text[i] on and returns the index after them; each fraction
    // digit kept (or a leading zero) lowers the exponent, each integer digit dropped
    // raises it.
    std::size_t take_digits(std::string_view text, std::size_t i, bool fraction) {
        for (; i < text.size() && is_digit(text[i]); ++i) {
            if (count < KEPT) {
                if (count > 0 || text[i] != '0') digits[count++] = text[i];
                if (fraction) exponent = std::max(exponent - 1, -EXPONENT_LIMIT);
            } else {
                if (!fraction) exponent = std::min(exponent + 1, EXPONENT_LIMIT);
                dropped_nonzero = dropped_nonzero || text[i] != '0';
            }
        }
        return i;
    }

    // The nearest double (count > 0).
    double value() {
#if FLT_EVAL_METHOD == 0
        // Up to 15 digits and a power of ten up to 10^22 are both exact doubles, so one
        // multiplication or division rounds once, correctly. Where arithmetic runs in a
        // wider format (the x87 unit of 32-bit x86) it would round twice: strtod there.
        static constexpr double powers_of_ten[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        if (count <= 15 && !dropped_nonzero && exponent >= -22 && exponent <= 22) {
            int64_t mantissa = 0;
            for (std::size_t k = 0; k < count; ++k) mantissa = mantissa * 10 + (digits[k] - '0');
            const double exact = static_cast<double>(mantissa);
            return exponent < 0 ? exact / powers_of_ten[-exponent] : exact * powers_of_ten[exponent];
        }
#endif
        // "DIGITSeEXPONENT" has no decimal point, so no locale reads it otherwise.
        char text[KEPT + 3 + 20 + 1];  // the digits, "1", "e-", the exponent's digits, a zero
        std::size_t n = 0;
        for (std::size_t k = 0; k < count; ++k) text[n++] = digits[k];
        int64_t scale = exponent;
        if (dropped_nonzero) {
            text[n++] = '1';
            --scale;
        }
        text[n++] = 'e';
        if (scale < 0) text[n++] = '-';
        uint64_t magnitude = static_cast<uint64_t>(scale < 0 ? -scale : scale);
        char reversed[20];
        std::size_t digit_count = 0;
        do {
            reversed[digit_count++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        while (digit_count > 0) text[n++] = reversed[--digit_count];
        text[n] = '\0';
        return std::strtod(text, nullptr);
    }
};

}  // namespace

int32_t parse_lenient_int(std::string_view text) {
    std::size_t i = skip_blanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Accumulated in 64 bits and stopped at the limit, so no digit count overflows.
    constexpr int64_t limit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t value = 0;
    for (; i < text.size() && is_digit(text[i]); ++i)
        if (value < limit) value = value * 10 + (text[i] - '0');
    if (negative) return static_cast<int32_t>(-std::min(value, limit));
    return static_cast<int32_t>(std::min(value, limit - 1));
}

double parse_lenient_double(std::string_view text) {
    std::size_t i = skip_blanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    DecimalDigits number;
    std::size_t end = number.take_digits(text, i, false);
    bool any_digit = end > i;
    if (end < text.size() && text[end] == '.') {
        const std::size_t fraction_start = end + 1;
        end = number.take_digits(text, fraction_start, true);
        any_digit = any_digit || end > fraction_start;
    }
    if (!any_digit) return 0.0;
    // An exponent counts only with at least one digit; "1e" and "1e+" stop before the e.
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t j = end + 1;
        bool exponent_negative = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent_negative = text[j++] == '-';
        int64_t exponent = 0;
        for (; j < text.size() && is_digit(text[j]); ++j)
            exponent = std::min(exponent * 10 + (text[j] - '0'), EXPONENT_LIMIT);
        number.exponent += exponent_negative ? -exponent : exponent;
    }
    if (number.count == 0) return negative ? -0.0 : 0.0;
    const double value = number.value();
    // Too large for a double, or too small to tell from zero.
    if (!std::isfinite(value) || value == 0.0) return 0.0;
    return negative ? -value : value;
}
