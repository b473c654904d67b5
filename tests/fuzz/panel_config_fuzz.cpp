// Fuzz target: the panel configuration parser over any text, as `panel render-panel`,
// `serve` and a scenario's panel line read a panel file. A HostError is a fine answer;
// what it accepts must hold only what the host can use.
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "host/core/base/host_error.h"
#include "host/core/panel/panel_config.h"

namespace {

bool within(int value, int least, int most) { return value >= least && value <= most; }

bool is_plain_name(std::string_view name) {
    if (name.empty()) return false;
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F') return false;
    return true;
}

void check(const PanelConfig& config) {
    fuzz_expect(!config.windows.empty(), "a panel has a window");
    for (const PanelWindow& window : config.windows) {
        fuzz_expect(within(window.width, 1, PANEL_MAX_PIXELS) && within(window.height, 1, PANEL_MAX_PIXELS),
                    "a window's size lies from 1 to PANEL_MAX_PIXELS");
        for (const PanelGaugeEntry& gauge : window.gauges) {
            fuzz_expect(is_plain_name(gauge.module) && is_plain_name(gauge.gauge_name),
                        "module and gauge names are there and hold no control character");
            fuzz_expect(gauge.module.find_first_of("/\\:") == std::string_view::npos && gauge.module != "." &&
                            gauge.module != "..",
                        "a module name is no path");
            fuzz_expect(within(gauge.x, -PANEL_MAX_PIXELS, PANEL_MAX_PIXELS) &&
                            within(gauge.y, -PANEL_MAX_PIXELS, PANEL_MAX_PIXELS),
                        "a gauge's corner lies within PANEL_MAX_PIXELS");
            fuzz_expect(within(gauge.width, 0, PANEL_MAX_PIXELS) && within(gauge.height, 0, PANEL_MAX_PIXELS),
                        "a gauge's size lies from 0 (its face's) to PANEL_MAX_PIXELS");
            fuzz_expect(gauge.line > window.line, "a gauge's line lies in its window's section");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    try {
        check(parse_panel_config(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.cfg"));
    } catch (const HostError&) {
    }
    return 0;
}
