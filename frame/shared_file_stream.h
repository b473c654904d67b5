// One of the shared text files, open while the object lives, with a buffer of its own.
#pragma once

#include <cstddef>
#include <cstdio>

// More than any read of the shared files asks for (six lines of at most 11 characters)
// and than the settings file's whole text: one read or one write a file.
constexpr std::size_t SHARED_FILE_BUFFER_BYTES = 256;

// A file opened as open_regular_file opens it (a pipe, a device or a folder of that name
// cannot be opened), whose stream buffers in the object itself: stdio then neither
// allocates a buffer nor asks the file system for the file's block size at the first read
// or write, which the gauges would pay on every update. The stream points into the
// object, so it is neither copied nor moved; it is closed when the object goes.
class SharedFileStream {
public:
    SharedFileStream() = default;
    SharedFileStream(const char* name, const char* mode) { open(name, mode); }
    ~SharedFileStream() { close(); }
    SharedFileStream(const SharedFileStream&) = delete;
    SharedFileStream& operator=(const SharedFileStream&) = delete;

    // Closes what was open, then opens name in the fopen mode; false when it cannot.
    bool open(const char* name, const char* mode);
    // Flushes and closes the stream, if one is open.
    void close();

    // The open stream, or null; valid until close or the object's end.
    std::FILE* stream() const { return stream_; }
    explicit operator bool() const { return stream_ != nullptr; }

private:
    std::FILE* stream_ = nullptr;
    char buffer_[SHARED_FILE_BUFFER_BYTES];
};
