// Holding a run folder: flock on the folder on Linux, an unshared file beside it on Windows.
#include "folder_lock.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

#include <string>

#include "host/core/base/host_error.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void refuse(const fs::path& folder) {
    throw FolderHeld("another run is writing into " + folder.string() +
                    " now; wait for it to end or choose another folder (-o). Nothing was flown or removed");
}

}  // namespace

#ifdef _WIN32

FolderLock::FolderLock(const fs::path& folder) {
    fs::path lock = folder;
    lock += ".lock";
    // Opened unshared: a second opening fails for as long as this handle lives, and the
    // file goes with the handle, even when the program is ended.
    HANDLE handle = CreateFileW(lock.wstring().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        if (GetLastError() == ERROR_SHARING_VIOLATION) refuse(folder);
        throw HostError("cannot make the run folder's lock " + lock.string());
    }
    handle_ = handle;
}

FolderLock::~FolderLock() { CloseHandle(static_cast<HANDLE>(handle_)); }

#else

FolderLock::FolderLock(const fs::path& folder) {
    descriptor_ = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor_ < 0) throw HostError("cannot open the run folder " + folder.string() + ": " + std::strerror(errno));
    if (flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(descriptor_);
        if (error == EWOULDBLOCK) refuse(folder);
        throw HostError("cannot lock the run folder " + folder.string() + ": " + std::strerror(error));
    }
}

FolderLock::~FolderLock() { close(descriptor_); }

#endif
