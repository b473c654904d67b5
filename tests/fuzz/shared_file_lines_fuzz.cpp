// Fuzz target: the shared files' line reader and the lenient number parsers over any
// bytes, as the variometer and the flight computer read "T-KOR.QVD" and "GPSNAV.QVD".
// Each line read is parsed both ways and compared with the C library's own parsers
// where the two must agree.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "frame/lenient_number.h"
#include "frame/settings_line_reader.h"
#include "fuzz_check.h"

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// strtoll in base 10 reads the same prefix as parse_lenient_int: blanks, a sign, digits.
void compare_int(std::string_view text) {
    const std::string copy(text);  // strtoll stops at a zero byte as the lenient parser does
    const long long wide = std::strtoll(copy.c_str(), nullptr, 10);
    const long long expected = wide < INT32_MIN ? INT32_MIN : wide > INT32_MAX ? INT32_MAX : wide;
    fuzz_expect(parse_lenient_int(text) == expected, "parse_lenient_int reads what strtoll reads, held to 32 bits");
}

// strtod agrees wherever the text after blanks and a sign starts a decimal number (not
// "inf", "nan" or "0x", which strtod reads and the lenient parser does not) and strtod
// finds no range error (the lenient parser gives 0 for those).
void compare_double(std::string_view text) {
    const double value = parse_lenient_double(text);
    fuzz_expect(std::isfinite(value), "parse_lenient_double is finite");
    std::size_t i = 0;
    while (i < text.size() && is_blank(text[i])) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (i >= text.size() || !(is_digit(text[i]) || text[i] == '.')) {
        fuzz_expect(value == 0.0, "text without a number gives 0");
        return;
    }
    if (text[i] == '0' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X')) return;
    const std::string copy(text);
    errno = 0;
    const double expected = std::strtod(copy.c_str(), nullptr);
    if (errno == ERANGE) return;
    fuzz_expect(value == expected, "parse_lenient_double reads what strtod reads");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view whole(reinterpret_cast<const char*>(data), size);
    compare_int(whole);
    compare_double(whole);

    std::FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (file == nullptr) return 0;  // fmemopen refuses an empty buffer on some systems
    SettingsLineReader lines(file);
    std::string previous;
    for (int line = 1; line <= 8; ++line) {
        const bool read = lines.read_line();
        const std::string_view text = lines.text();
        fuzz_expect(text.size() <= SHARED_FILE_LINE_CHARS, "a line holds at most 11 characters");
        if (!read) fuzz_expect(text == previous, "a failed read leaves the last line's text");
        fuzz_expect(text.find('\n') == std::string_view::npos || text.back() == '\n', "a line feed ends a line");
        compare_int(text);
        compare_double(text);
        previous.assign(text);
    }
    std::fclose(file);
    return 0;
}
