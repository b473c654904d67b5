// A text of the title line, held in place: the gauge builds its titles every frame, and
// a fixed buffer needs no allocation nor any of the string library's code.
#pragma once

#include <cstddef>
#include <string_view>

struct TitleText {
    // The line shows ten characters; the room beyond them means no title is cut before
    // the line cuts it.
    static constexpr std::size_t MAX_CHARS = 39;

    TitleText() = default;
    TitleText(const char* text) { append(text); }  // a literal or a formatted number

    // Appends text, cut at MAX_CHARS in all.
    TitleText& append(const char* text);

    const char* c_str() const { return chars_; }
    std::string_view view() const { return {chars_, length_}; }
    friend bool operator==(const TitleText& title, std::string_view text) { return title.view() == text; }

private:
    char chars_[MAX_CHARS + 1] = {};
    std::size_t length_ = 0;
};
