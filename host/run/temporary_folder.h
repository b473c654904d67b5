// Fresh folders of this process's own for a command's working files: on the machine's
// shared-memory tmpfs when it has one we may write to, where the flight computer's
// rewrites of its settings file every frame cost microseconds instead of a disk's wait.
#pragma once

#include <filesystem>
#include <string>

// A new folder "/dev/shm/PREFIXxxxxxx", or an empty path when there is no such tmpfs.
std::filesystem::path make_tmpfs_folder(const std::string& prefix);
// A new folder on tmpfs, else under the system's temporary folder. Throws HostError.
std::filesystem::path make_temporary_folder(const std::string& prefix);
