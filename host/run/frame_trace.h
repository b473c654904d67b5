// trace.csv: one row per frame with the flight's sample (the simulated truth) and what
// every gauge showed — each element's hidden flag and the values its report names — and
// the events the gauges sent in that frame.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "host/core/event_queue.h"
#include "host/core/gauge_instance.h"
#include "host/sim/flight_sample.h"

// A gauge of the panel, under the module name scenarios call it by.
struct TracedGauge {
    std::string module;
    const GaugeInstance* gauge;
};

class FrameTrace {
public:
    // Opens the file; throws std::runtime_error naming it when it can't.
    explicit FrameTrace(const std::filesystem::path& path);
    ~FrameTrace();
    FrameTrace(const FrameTrace&) = delete;
    FrameTrace& operator=(const FrameTrace&) = delete;

    // Writes the header at the first row; the gauges must stay the same afterwards.
    void write_row(const FlightSample& sample, const std::vector<TracedGauge>& gauges,
                   const std::vector<SentEvent>& events);
    // Writes out what is buffered; throws std::runtime_error naming the file when it can't.
    void flush();

private:
    void write_header(const std::vector<TracedGauge>& gauges);

    std::FILE* file_ = nullptr;
    std::filesystem::path path_;
    bool header_written_ = false;
    std::string row_;  // reused for every row
};
