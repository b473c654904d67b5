// trace.csv: one row per frame with the flight's sample (the simulated truth) and what
// every gauge showed — each element's hidden flag, the values its report names and a
// needle's reading in its gauge's unit — and
// the events the gauges sent in that frame.
#pragma once

#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "host/core/panel/event_queue.h"
#include "host/reading/element_names.h"
#include "host/reading/traced_gauge.h"
#include "host/sim/flight_earth.h"
#include "host/sim/flight_sample.h"

// One column of trace.csv, as its dictionary describes it.
struct TraceColumn {
    std::string name;     // "QT.T-KOR.11.text"
    std::string gauge;    // "QT.T-KOR (Corvantis T-KOR)"; empty for the flight's own columns
    std::string element;  // "11 title_line"; empty for the flight's own columns
    std::string shows;    // what its values say
    std::string unit;
};

// Every column of trace.csv for a panel of these gauges, in order; a flight that knows
// more than the sample (a replayed log's own values) adds its columns after the sample's.
std::vector<TraceColumn> trace_columns(const std::vector<TracedGauge>& gauges,
                                       const std::vector<TraceColumn>& flight_columns = {});

// Writes the columns' dictionary as CSV: column, gauge, element, shows, unit. Throws
// std::runtime_error naming the file when it cannot.
void write_trace_columns(const std::filesystem::path& path, const std::vector<TracedGauge>& gauges,
                         const std::vector<TraceColumn>& flight_columns = {});

class FrameTrace {
public:
    // Opens the file; throws std::runtime_error naming it when it can't.
    // flight_columns: those trace_columns adds after the sample's, each row's values given
    // in that order.
    explicit FrameTrace(const std::filesystem::path& path, std::vector<TraceColumn> flight_columns = {});
    ~FrameTrace();
    FrameTrace(const FrameTrace&) = delete;
    FrameTrace& operator=(const FrameTrace&) = delete;

    // Writes the header at the first row; the gauges must stay the same afterwards.
    void write_row(const FlightSample& sample, const UtcTime& utc, const std::vector<TracedGauge>& gauges,
                   const std::vector<SentEvent>& events, std::span<const double> flight_values = {});
    // Writes out what is buffered; throws std::runtime_error naming the file when it can't.
    void flush();

private:
    void write_header(const std::vector<TracedGauge>& gauges);

    std::FILE* file_ = nullptr;
    std::filesystem::path path_;
    std::vector<TraceColumn> flight_columns_;
    bool header_written_ = false;
    std::string row_;  // reused for every row
    // For each element of the panel in order: how its value column reads, null for none.
    std::vector<const NeedleValue*> value_needles_;
};
