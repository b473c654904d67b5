// Numbers in fixed notation as printf's "%[0][width][.precision]f" writes them: the same
// characters as the C locale's printf, for a fraction of its cost. The gauges' readouts
// and the host's trace both write their numbers this way.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string_view>

// The largest width and precision a format may ask for.
constexpr int FIXED_FORMAT_LIMIT = 40;

struct FixedFormat {
    int width = 0;          // the least number of characters; a shorter text is padded on the left
    int precision = 6;      // digits after the point; with 0 there is no point
    bool zero_pad = false;  // pad with zeros after the sign, not blanks ("nan" and "inf" take blanks)
};

// The format of a printf conversion "%[0][width][.precision]f" and nothing else. Any
// other text throws std::invalid_argument, so a constexpr or constinit object made from
// a bad format does not compile.
constexpr FixedFormat parse_fixed_format(std::string_view printf_format) {
    FixedFormat format;
    std::size_t i = 0;
    const auto bad = [] { throw std::invalid_argument("not a %[0][width][.precision]f format"); };
    const auto number = [&] {
        int value = 0;
        while (i < printf_format.size() && printf_format[i] >= '0' && printf_format[i] <= '9') {
            value = value * 10 + (printf_format[i++] - '0');
            if (value > FIXED_FORMAT_LIMIT) bad();
        }
        return value;
    };
    if (printf_format.empty() || printf_format[i++] != '%') bad();
    if (i < printf_format.size() && printf_format[i] == '0') {
        format.zero_pad = true;
        ++i;
    }
    format.width = number();
    if (i < printf_format.size() && printf_format[i] == '.') {
        ++i;
        format.precision = number();  // "%.f" is precision 0, as in printf
    }
    if (i + 1 != printf_format.size() || printf_format[i] != 'f') bad();
    return format;
}

// The longest text write_fixed writes: a sign, the 309 digits of the largest double,
// the point and the longest fraction.
constexpr std::size_t FIXED_TEXT_MAX_CHARS = 1 + 309 + 1 + FIXED_FORMAT_LIMIT;

// Writes value with precision digits after the point (no padding) into out, which holds
// FIXED_TEXT_MAX_CHARS + 1 characters, and returns the end of what it wrote; no zero is added.
// The exact binary value is rounded half to even, as printf rounds it; NaN and the
// infinities are "nan", "-nan", "inf", "-inf".
char* write_fixed(char* out, double value, int precision);

// Writes value as snprintf(out, size, <format>, value) does in the C locale: at most
// size - 1 characters and a terminating zero (nothing at all when size is 0). Returns
// the length of the whole text, which is more than was written when it did not fit.
std::size_t format_fixed(char* out, std::size_t size, double value, FixedFormat format);
