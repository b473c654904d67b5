/*
 * Copies text into the fixed buffer up to MAX_CHARS in all, always zero-terminated.
 */
#include "title_text.h"

TitleText& TitleText::append(const char* text) {
    while (length_ < MAX_CHARS && *text != '\0') chars_[length_++] = *text++;
    chars_[length_] = '\0';
    return *this;
}
