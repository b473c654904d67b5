// UTF-8 is kept, anything else read as Windows-1252.
#include "host/flightdata/text_encoding.h"

#include <gtest/gtest.h>

namespace flightdata {
namespace {

TEST(TextEncoding, TellsUtf8FromLatin1) {
    struct Case {
        std::string bytes;
        bool utf8;
    };
    const Case cases[] = {
        {"plain", true},
        {"Mont\xC3\xA9limar", true},
        {"\xF0\x9F\x98\x80", true},   // four bytes
        {"Mont\xE9limar", false},     // Latin-1
        {"\xC0\xAF", false},          // an overlong slash
        {"\xED\xA0\x80", false},      // a surrogate
        {"\xC3", false},              // cut short
        {"\xF4\x90\x80\x80", false},  // past U+10FFFF
    };
    for (const Case& c : cases) EXPECT_EQ(is_utf8(c.bytes), c.utf8) << c.bytes;
}

TEST(TextEncoding, ConvertsWindows1252ToUtf8) {
    EXPECT_EQ(utf8_from_utf8_or_latin1("Z\xFCrich \x80 \x9F \x81"), "Z\xC3\xBCrich \xE2\x82\xAC \xC5\xB8 \xC2\x81");
    EXPECT_EQ(utf8_from_utf8_or_latin1("\xEF\xBB\xBFname"), "name");
}

}  // namespace
}  // namespace flightdata
