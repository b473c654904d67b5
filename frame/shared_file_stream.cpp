// A shared file's stream over the object's own buffer.
#include "shared_file_stream.h"

#include "regular_file.h"

bool SharedFileStream::open(const char* name, const char* mode) {
    close();
    stream_ = open_regular_file(name, mode);
    if (stream_ == nullptr) return false;
    // Before any read or write, as setvbuf must be; fully buffered, as stdio buffers a file.
    std::setvbuf(stream_, buffer_, _IOFBF, sizeof buffer_);
    return true;
}

void SharedFileStream::close() {
    if (stream_ == nullptr) return;
    std::fclose(stream_);
    stream_ = nullptr;
}
