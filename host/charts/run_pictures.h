// The pictures a run leaves beside its trace: the panel snapshots and the flight chart.
// Drawn with Cairo on Linux; the Windows panel.exe has no drawing and leaves none.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "flight_chart.h"
#include "host/core/panel/panel_layout.h"

class RunPictures {
public:
    explicit RunPictures(std::filesystem::path out_dir);
    ~RunPictures();
    RunPictures(const RunPictures&) = delete;
    RunPictures& operator=(const RunPictures&) = delete;

    // Draws every window of the panel to NAME.png (NAME-SECTION.png when there are
    // several), the caption in a strip below it (no strip for an empty caption), and
    // returns the files written; none without drawing.
    std::vector<std::filesystem::path> snapshot(const std::vector<PanelLayout>& layouts, const std::string& name,
                                                const std::string& caption);
    // Draws flight-chart.png and returns it; nothing without drawing.
    std::optional<std::filesystem::path> chart(const FlightChartData& chart);

private:
    struct Drawing;  // the renderer, where there is one
    std::filesystem::path out_dir_;
    std::unique_ptr<Drawing> drawing_;
};
