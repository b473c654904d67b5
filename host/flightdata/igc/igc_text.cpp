// The format's characters: free text in, the log's characters out.
#include "igc_text.h"

namespace flightdata {

namespace {

// U+00C0 to U+00FF as plain letters.
constexpr std::string_view LATIN1_LETTERS =
    "AAAAAAACEEEEIIII"
    "DNOOOOOxOUUUUYPs"
    "aaaaaaaceeeeiiii"
    "dnooooo?ouuuuypy";

// The code point of a UTF-8 sequence at text[i], and its length; a byte that begins
// no sequence is one Latin-1 character.
char32_t next_code_point(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char first = byte(i);
    int length = first < 0x80 ? 1 : (first & 0xE0) == 0xC0 ? 2 : (first & 0xF0) == 0xE0 ? 3 : (first & 0xF8) == 0xF0 ? 4 : 0;
    if (length > 1 && i + static_cast<std::size_t>(length) <= text.size()) {
        char32_t point = first & (0x7F >> length);
        bool whole = true;
        for (int k = 1; k < length && whole; ++k) {
            const unsigned char next = byte(i + static_cast<std::size_t>(k));
            whole = (next & 0xC0) == 0x80;
            point = (point << 6) | (next & 0x3F);
        }
        const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (whole && point >= least && point <= 0x10FFFF && (point < 0xD800 || point > 0xDFFF)) {
            i += static_cast<std::size_t>(length);
            return point;
        }
    }
    ++i;
    return first;
}

}  // namespace

bool igc_character_allowed(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte <= 0x7E && c != '$' && c != '*' && c != '!' && c != '\\' && c != '^' && c != '~';
}

std::string igc_free_text(std::string_view text, std::size_t max_chars) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t point = next_code_point(text, i);
        char c = '?';
        if (point < 0x80 && igc_character_allowed(static_cast<char>(point))) c = static_cast<char>(point);
        else if (point == '\t' || point == '\n' || point == '\r') c = ' ';
        else if (point >= 0xC0 && point <= 0xFF) c = LATIN1_LETTERS[point - 0xC0];
        out += c;
    }
    const std::size_t first = out.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    out = out.substr(first, out.find_last_not_of(' ') - first + 1);
    if (out.size() > max_chars) out.resize(max_chars);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

}  // namespace flightdata
