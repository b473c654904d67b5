// Bounded line reads from the shared text files.
#include "settings_line_reader.h"

#include "regular_file.h"

namespace {

// A reader's stream is one call's own and no other thread reads it, so where the C library
// offers it a character is taken without locking the stream for each one.
int next_char(std::FILE* file) {
#if defined(_WIN32)
    return std::getc(file);
#else
    return getc_unlocked(file);
#endif
}

}  // namespace

void create_shared_file(const char* name) {
    if (std::FILE* created = open_regular_file(name, "at")) std::fclose(created);
}

bool SettingsLineReader::read_line() {
    ++lines_read_;
    if (file_ == nullptr) return false;
    // Read into a scratch buffer first: a failed read must not touch the text.
    char chunk[SHARED_FILE_LINE_CHARS];
    std::size_t length = 0;
    while (length < SHARED_FILE_LINE_CHARS) {
        const int c = next_char(file_);
        if (c == EOF) break;
        chunk[length++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    if (length == 0) return false;
    for (std::size_t i = 0; i < length; ++i) text_[i] = chunk[i];
    length_ = length;
    return true;
}

bool SettingsLineReader::read_to_line(int number) {
    bool read = false;
    while (lines_read_ < number) read = read_line();
    return read;
}
