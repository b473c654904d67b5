// A shared file's stream with a buffer of its own, open for the length of one call.
#pragma once

#include <cstddef>
#include <cstdio>

#include "regular_file.h"

// More than any read of the shared files asks for (six lines of at most 11 characters)
// and than the settings file's whole text: one read or one write a file.
constexpr std::size_t SHARED_FILE_BUFFER_BYTES = 256;

// Opens name in the fopen mode as open_regular_file does (a pipe, a device or a folder of
// that name cannot be opened), hands the stream to use(std::FILE*) and closes it after;
// false, without calling use, when the file cannot be opened. The stream buffers on this
// call's stack: stdio then neither allocates a buffer nor asks the file system for the
// file's block size at the first read or write, which the gauges would pay on every
// update. A call, not an object that closes in its destructor: in a Windows module that
// destructor's unwinding tables would bring in the C++ exception runtime, some 40 KB.
template <class Use>
bool with_shared_file(const char* name, const char* mode, Use&& use) {
    char buffer[SHARED_FILE_BUFFER_BYTES];
    std::FILE* stream = open_regular_file(name, mode);
    if (stream == nullptr) return false;
    // Before any read or write, as setvbuf must be; fully buffered, as stdio buffers a file.
    std::setvbuf(stream, buffer, _IOFBF, sizeof buffer);
    use(stream);
    std::fclose(stream);
    return true;
}
