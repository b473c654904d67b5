// Numbers in the hexadecimal the host shows them in everywhere: "0x1015B", upper case,
// no leading zeros.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>

inline std::string hex_text(uint64_t value) {
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value, 16);
    std::string text = "0x";
    for (const char* c = digits; c != result.ptr; ++c) text += char(*c >= 'a' ? *c - 'a' + 'A' : *c);
    return text;
}
