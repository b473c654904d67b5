// Opening the shared text files only while they are plain files, with the C library's own
// calls: std::filesystem would bring the C++ library's locale machinery into every module.
#include "regular_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>

#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>
#endif

bool regular_file_or_missing(const char* name) {
    struct stat info {};
    if (stat(name, &info) == 0) return S_ISREG(info.st_mode);
    return errno == ENOENT;
}

#if defined(_WIN32)

// The gauges open their files by relative names in the simulator's folder, where Windows
// puts no pipe or device (those live under \\.\ names), and fopen refuses a folder by itself.
std::FILE* open_regular_file(const char* name, const char* mode) { return std::fopen(name, mode); }

#else

namespace {

bool is_update(const char* mode) {
    for (const char* c = mode + 1; *c != '\0'; ++c)
        if (*c == '+') return true;
    return false;
}

// A plain "w" stream writes over the file in place and cuts it where its writing ended as
// it closes: emptying the file at the open would hand its pages back to the file system,
// to be asked for again a moment later for the same few bytes. Read back with "w+", the
// old text past the new would show, so that mode empties the file at the open.
bool rewrites_in_place(const char* mode) { return mode[0] == 'w' && !is_update(mode); }

// The open() flags of an fopen mode: "r", "w" or "a", then any of "+", "x", "b", "t".
int open_flags(const char* mode) {
    bool exclusive = false;
    for (const char* c = mode + 1; *c != '\0'; ++c) exclusive = exclusive || *c == 'x';
    const int access = is_update(mode) ? O_RDWR : (mode[0] == 'r' ? O_RDONLY : O_WRONLY);
    int flags = access | (exclusive ? O_EXCL : 0);
    // O_TRUNC empties a regular file only: Linux truncates nothing else, and POSIX has it
    // ignored on pipes and terminals.
    if (mode[0] == 'w') flags |= O_CREAT | (rewrites_in_place(mode) ? 0 : O_TRUNC);
    if (mode[0] == 'a') flags |= O_CREAT | O_APPEND;
    return flags;
}

// The stream's calls on its descriptor, which the cookie carries. fdopen would do the same
// but first ask the descriptor for its flags, a system call more on every open, and the
// gauges open three files an update. The cookie is the descriptor times two, plus one for
// a stream that rewrites its file in place and cuts it as it closes.
void* cookie_of(int fd, bool cut_at_close) { return reinterpret_cast<void*>(intptr_t(fd) * 2 + (cut_at_close ? 1 : 0)); }
int descriptor_of(void* cookie) { return int(reinterpret_cast<intptr_t>(cookie) / 2); }
bool cuts_at_close(void* cookie) { return (reinterpret_cast<intptr_t>(cookie) & 1) != 0; }

ssize_t read_descriptor(void* cookie, char* bytes, size_t size) { return read(descriptor_of(cookie), bytes, size); }

// All of it or an error: the stream takes a short write for a failed one.
ssize_t write_descriptor(void* cookie, const char* bytes, size_t size) {
    size_t written = 0;
    while (written < size) {
        const ssize_t now = write(descriptor_of(cookie), bytes + written, size - written);
        if (now < 0 && errno == EINTR) continue;
        if (now <= 0) return written > 0 ? ssize_t(written) : -1;
        written += size_t(now);
    }
    return ssize_t(written);
}

int seek_descriptor(void* cookie, off64_t* offset, int whence) {
    const off64_t at = lseek64(descriptor_of(cookie), *offset, whence);
    if (at < 0) return -1;
    *offset = at;
    return 0;
}

int close_descriptor(void* cookie) {
    const int fd = descriptor_of(cookie);
    int result = 0;
    if (cuts_at_close(cookie)) {  // the stream has written all it had: the file ends here
        const off64_t end = lseek64(fd, 0, SEEK_CUR);
        if (end < 0 || ftruncate64(fd, end) != 0) result = -1;
    }
    return close(fd) != 0 ? -1 : result;
}

constexpr cookie_io_functions_t DESCRIPTOR_CALLS = {read_descriptor, write_descriptor, seek_descriptor,
                                                    close_descriptor};

}  // namespace

std::FILE* open_regular_file(const char* name, const char* mode) {
    if (mode[0] != 'r' && mode[0] != 'w' && mode[0] != 'a') {
        errno = EINVAL;
        return nullptr;
    }
    // O_NONBLOCK: a pipe opens (or fails) at once instead of waiting for its other end.
    // On a regular file it changes nothing, so it is left set.
    const int fd = open(name, open_flags(mode) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);  // no plain file: as a file that cannot be opened
        return nullptr;
    }
    // The stream reads, writes and appends as the descriptor's flags say; its own mode
    // only tells it which of reading and writing it may do.
    const char stream_mode[] = {mode[0], is_update(mode) ? '+' : '\0', '\0'};
    std::FILE* file = fopencookie(cookie_of(fd, rewrites_in_place(mode)), stream_mode, DESCRIPTOR_CALLS);
    if (file == nullptr) close(fd);
    return file;
}

#endif
