// A run folder held by one process at a time: a second run into the same folder is
// refused at once, before it flies, instead of emptying the first one's files.
#pragma once

#include <filesystem>

#include "host/core/base/host_error.h"

// Another process holds the folder.
struct FolderHeld : HostError {
    using HostError::HostError;
};

class FolderLock {
public:
    // Holds folder (which exists) for this process while the object lives. Throws
    // FolderHeld saying that another run writes there when a process holds it already,
    // HostError when the folder cannot be opened.
    // On Linux the lock is on the folder itself and follows it through a rename; on
    // Windows it is a file beside it, NAME.lock, that goes when the lock does.
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int descriptor_ = -1;
#endif
};
