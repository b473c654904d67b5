// The registry behind panel_host_clock_ms: a module's time is its clock's time since load.
#include "module_clocks.h"

#include <algorithm>
#include <vector>

namespace {

struct ModuleClock {
    const IMPORT_TABLE* module;
    const SimClock* clock;
    int64_t loaded_at_ms;
};

// A panel's few modules, looked through in a row: every callback of every gauge asks.
std::vector<ModuleClock>& clocks() {
    static std::vector<ModuleClock> registry;
    return registry;
}

std::vector<ModuleClock>::iterator clock_of(const IMPORT_TABLE* module) {
    return std::find_if(clocks().begin(), clocks().end(), [&](const ModuleClock& entry) { return entry.module == module; });
}

// The last module asked about: a gauge asks many times in a row, once a callback.
const IMPORT_TABLE* last_module = nullptr;
const ModuleClock* last_clock = nullptr;

}  // namespace

void register_module_clock(const IMPORT_TABLE* module, const SimClock* clock) {
    const ModuleClock entry{module, clock, clock->now_ms()};
    if (auto found = clock_of(module); found != clocks().end())
        *found = entry;
    else
        clocks().push_back(entry);
    last_module = nullptr;
}

void unregister_module_clock(const IMPORT_TABLE* module) {
    if (auto found = clock_of(module); found != clocks().end()) clocks().erase(found);
    last_module = nullptr;
}

extern "C" GAUGE_EXPORT int64_t GAUGE_CALL panel_host_clock_ms(const IMPORT_TABLE* module) {
    if (module != last_module || last_module == nullptr) {
        auto found = clock_of(module);
        if (found == clocks().end()) return 0;
        last_module = module;
        last_clock = &*found;
    }
    return last_clock->clock->now_ms() - last_clock->loaded_at_ms;
}
