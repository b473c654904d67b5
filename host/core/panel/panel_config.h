// A panel configuration in the simulator's own style: window sections whose gauge lines
// name a module, the gauge in it and where it goes, in panel pixels.
//
//   [Window00]
//   size_mm=1240,640
//   gauge00=QT.VRX-80!Corvantis VRX, 300, 20, 280
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The largest window side, gauge width or height, and distance of a gauge's corner from
// its window's, in panel pixels: a window of 8192 x 8192 is already a 256 MiB picture.
constexpr int PANEL_MAX_PIXELS = 8192;

// "gaugeNN=module!gauge name, x, y[, width[, height]]".
struct PanelGaugeEntry {
    std::string module;      // module file name without its extension, e.g. "QT.VRX-80"
    std::string gauge_name;  // what the module's header must call its gauge
    int x = 0, y = 0;        // top-left corner in panel pixels
    int width = 0;           // panel pixels; 0 = the face's own width
    int height = 0;          // panel pixels; 0 = as the face's proportions give
    int line = 0;            // where the entry stands in its file
};

// A [WindowNN] section: its size (size_mm, which is the panel pixel grid) and its
// gauges in the order of their numbers, the order they are drawn in.
struct PanelWindow {
    std::string section;  // e.g. "Window00"
    int width = 0, height = 0;
    std::vector<PanelGaugeEntry> gauges;
    int line = 0;
};

// The units a panel's gauges are made for, as the simulator's units token counts them.
enum class PanelUnits { English = 0, MetricFeet = 1, Metric = 2 };

struct PanelConfig {
    std::string file;  // the name messages use
    std::vector<PanelWindow> windows;  // in file order; at least one
    // From "[Panel host]" "units=english|metric-feet|metric", a section the simulator
    // skips; none: the panel does not say.
    std::optional<PanelUnits> units;
};

// Parses the text of a configuration. Throws HostError "FILE:LINE: what is wrong" for a
// line it cannot use: numbers beyond PANEL_MAX_PIXELS, sizes of 0 or less, names with
// control characters (a zero byte too) among them. Sections other than windows and keys
// it does not know are skipped.
PanelConfig parse_panel_config(std::string_view text, const std::string& file);

// Reads and parses a configuration file; throws HostError naming the file when it
// cannot be read.
PanelConfig read_panel_config(const std::filesystem::path& path);
