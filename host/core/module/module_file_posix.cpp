// Module files on Linux: shared libraries through dlopen, their bitmaps in an ELF section.
#include "module_file.h"

#include <dlfcn.h>

#include <fstream>

#include "module_bitmaps.h"

namespace {

// A Windows program or DLL starts with "MZ"; dlopen would only say "invalid ELF header".
bool is_windows_module(const std::string& path) {
    char start[2] = {};
    std::ifstream in(path, std::ios::binary);
    return in.read(start, sizeof start) && start[0] == 'M' && start[1] == 'Z';
}

}  // namespace

void* open_module_file(const std::string& absolute_path, std::string& reason) {
    if (is_windows_module(absolute_path)) {
        reason = "a Windows module (.gau), which only a Windows panel loads; on Linux load the .so of the gauge";
        return nullptr;
    }
    void* handle = dlopen(absolute_path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* error = dlerror();
        reason = error ? error : "unknown reason";
    }
    return handle;
}

void* find_module_record(void* handle, const char* name) { return dlsym(handle, name); }

void close_module_file(void* handle) { dlclose(handle); }

std::map<uint32_t, std::vector<uint8_t>> read_module_file_bitmaps(void*, const std::string& absolute_path) {
    return read_module_bitmaps(absolute_path);
}
