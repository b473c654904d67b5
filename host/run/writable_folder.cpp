// Creating a folder to write into and checking that it can be written.
#include "writable_folder.h"

#ifndef _WIN32
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>
#include <system_error>

#include "host/core/base/host_error.h"

void make_writable_folder(const std::filesystem::path& folder, const std::string& what) {
    const std::string named = folder.string() + " (for " + what + ")";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) throw HostError("cannot create the folder " + named + ": " + error.message());
    if (!std::filesystem::is_directory(folder, error)) throw HostError("cannot write in " + named + ": not a folder");
#ifndef _WIN32
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        throw HostError("cannot write in the folder " + named + ": " + std::strerror(errno));
#endif
}
