// Making a fresh temporary folder, on tmpfs when there is one.
#include "temporary_folder.h"

#ifndef _WIN32
#include <unistd.h>
#endif

#include <cstdlib>
#include <random>
#include <system_error>

#include "host/core/base/host_error.h"

namespace fs = std::filesystem;

fs::path make_tmpfs_folder([[maybe_unused]] const std::string& prefix) {
#ifdef _WIN32
    return {};
#else
    const char* shm = "/dev/shm";
    std::error_code error;
    if (!fs::is_directory(shm, error) || access(shm, W_OK | X_OK) != 0) return {};
    std::string pattern = std::string(shm) + "/" + prefix + "XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
#endif
}

fs::path make_temporary_folder(const std::string& prefix) {
    const fs::path tmpfs = make_tmpfs_folder(prefix);
    if (!tmpfs.empty()) return tmpfs;
    std::error_code error;
    const fs::path system = fs::temp_directory_path(error);
    if (error) throw HostError("cannot find the system's temporary folder: " + error.message());
#if defined(_WIN32)
    // Windows has no mkdtemp; create_directory refuses a name that exists, so try a few.
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate = system / (prefix + std::to_string(random()));
        if (fs::create_directory(candidate, error)) return candidate;
    }
#else
    std::string pattern = (system / (prefix + "XXXXXX")).string();
    if (mkdtemp(pattern.data()) != nullptr) return pattern;
#endif
    throw HostError("cannot create a temporary folder in " + system.string());
}
