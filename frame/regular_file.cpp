// Opening the shared text files only while they are plain files, with the C library's own
// calls: std::filesystem would bring the C++ library's locale machinery into every module.
#include "regular_file.h"

#include <sys/stat.h>

#include <cerrno>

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

// The open() flags of an fopen mode: "r", "w" or "a", then any of "+", "x", "b", "t".
int open_flags(const char* mode) {
    bool update = false, exclusive = false;
    for (const char* c = mode + 1; *c != '\0'; ++c) {
        update = update || *c == '+';
        exclusive = exclusive || *c == 'x';
    }
    const int access = update ? O_RDWR : (mode[0] == 'r' ? O_RDONLY : O_WRONLY);
    int flags = access | (exclusive ? O_EXCL : 0);
    // O_TRUNC empties a regular file only: Linux truncates nothing else, and POSIX has it
    // ignored on pipes and terminals.
    if (mode[0] == 'w') flags |= O_CREAT | O_TRUNC;
    if (mode[0] == 'a') flags |= O_CREAT | O_APPEND;
    return flags;
}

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
    std::FILE* file = fdopen(fd, mode);
    if (file == nullptr) close(fd);
    return file;
}

#endif
