// Reads the lines of the small text files the gauges share, at most 11 characters a read.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string_view>

#include "shared_file_stream.h"
#include "shared_files.h"

// Creates name empty where no file of that name is (opens it for appending and closes it).
void create_shared_file(const char* name);

// Opens name for reading in text mode as with_shared_file does and hands its stream to
// read(std::FILE*). When it cannot be opened the file is created empty and opened for
// reading again; false, without calling read, when even that fails.
template <class Read>
bool with_shared_file_for_reading(const char* name, Read&& read) {
    if (with_shared_file(name, "rt", read)) return true;
    create_shared_file(name);
    return with_shared_file(name, "rt", read);
}

// One line buffer over a file the caller opened and closes. A read takes the characters
// up to and including the next line feed, but at most SHARED_FILE_LINE_CHARS (11), so a
// longer line comes in chunks of 11, each counting as one line. A read that gets no character at all (end of
// file, read error, a directory) fails and leaves the previous text in place, so the
// fields after a file's end all take the text of the last line that was read. The buffer
// starts empty. Reads are bounded: a huge file costs no more than the lines asked for.
class SettingsLineReader {
public:
    explicit SettingsLineReader(std::FILE* file) : file_(file) {}

    // Reads the next line into the buffer; false when nothing could be read.
    bool read_line();

    // Reads the lines up to line `number` (counting from 1) one by one, as read_line
    // does, failed reads counting as lines too; true when the last of them got
    // something. A line the reader has passed already is not read again: then nothing
    // is read and the result is false.
    bool read_to_line(int number);

    // The buffer as read, the line feed included when there was one. It may hold any
    // byte the file held, zero bytes too.
    std::string_view text() const { return {text_, length_}; }

    // Whether the character occurs anywhere in the buffer.
    bool contains(char c) const { return text().find(c) != std::string_view::npos; }

private:
    std::FILE* file_;
    char text_[SHARED_FILE_LINE_CHARS] = {};
    std::size_t length_ = 0;
    int lines_read_ = 0;  // reads tried, failed ones too
};
