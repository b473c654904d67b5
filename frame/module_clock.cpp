// The module clock asks the host process for its time where the host offers it, and
// otherwise counts the platform's monotonic time from the moment the module loaded.
#include "module_clock.h"

#include "host_clock.h"
#include "module_exports.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <time.h>
#endif

namespace {

constexpr int64_t NS_PER_S = 1'000'000'000;
constexpr int64_t NS_PER_MS = 1'000'000;

// The platform's monotonic clock [ns] from an arbitrary start. Not std::chrono's
// steady_clock: on Windows its library code brings the C++ exception runtime into the
// module, some 30 KB.
int64_t monotonic_ns() {
#if defined(_WIN32)
    LARGE_INTEGER counts;
    LARGE_INTEGER counts_per_s;
    QueryPerformanceCounter(&counts);
    QueryPerformanceFrequency(&counts_per_s);
    // Whole seconds and the rest apart, so that no product overflows.
    const int64_t per_s = counts_per_s.QuadPart;
    return counts.QuadPart / per_s * NS_PER_S + counts.QuadPart % per_s * NS_PER_S / per_s;
#else
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * NS_PER_S + now.tv_nsec;
#endif
}

HOST_CLOCK_FUNCTION find_host_clock() {
#if defined(_WIN32)
    return reinterpret_cast<HOST_CLOCK_FUNCTION>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(nullptr), HOST_CLOCK_SYMBOL)));
#else
    return reinterpret_cast<HOST_CLOCK_FUNCTION>(dlsym(RTLD_DEFAULT, HOST_CLOCK_SYMBOL));
#endif
}

// Both taken as the module loads, the host program being loaded before it: a static inside
// the function would need a guard, and with it the whole exception runtime in the module.
const int64_t loaded_at_ns = monotonic_ns();
const HOST_CLOCK_FUNCTION host_clock = find_host_clock();

}  // namespace

int32_t module_clock_ms() {
    if (host_clock != nullptr) return static_cast<int32_t>(host_clock(&ImportTable));
    return static_cast<int32_t>((monotonic_ns() - loaded_at_ns) / NS_PER_MS);
}
