// Text files saved by some editors start with a UTF-8 byte-order mark; it means nothing
// to the panel and scenario languages and would otherwise read as part of the first word.
#pragma once

#include <string_view>

inline std::string_view without_byte_order_mark(std::string_view text) {
    constexpr std::string_view MARK = "\xEF\xBB\xBF";
    return text.substr(0, MARK.size()) == MARK ? text.substr(MARK.size()) : text;
}
