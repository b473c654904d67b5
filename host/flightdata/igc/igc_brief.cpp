// The log in brief, for people: one line a concern, the task a point a line.
#include "igc_brief.h"

#include <cmath>
#include <cstdio>

#include "igc_date.h"
#include "igc_extensions.h"
#include "igc_summary.h"

namespace flightdata {

namespace {

std::string place_text(const GeoPosition& at) {
    char text[64];
    std::snprintf(text, sizeof text, "%.5f°%c %.5f°%c", std::fabs(at.latitude_deg), at.latitude_deg < 0.0 ? 'S' : 'N',
                  std::fabs(at.longitude_deg), at.longitude_deg < 0.0 ? 'W' : 'E');
    return text;
}


std::string duration_text(int32_t seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%d h %02d min", seconds / 3600, seconds / 60 % 60);
    return text;
}

std::string or_none(const std::string& text) { return text.empty() ? "(not given)" : text; }

std::string reference(const std::string& text) { return text.empty() ? "reference not given" : text; }

void line(std::string& out, const char* what, const std::string& text) {
    char label[24];
    std::snprintf(label, sizeof label, "  %-12s", what);
    out += label + text + "\n";
}

std::string extension_text(const IgcExtension& extension) {
    std::string text = extension.code + " (bytes " + std::to_string(extension.first_byte) + "-" +
                       std::to_string(extension.last_byte) + ")";
    if (const IgcExtensionCode* code = find_igc_extension_code(extension.code))
        return text + " " + std::string(code->meaning) + ", " + std::string(code->unit);
    if (extension.code == "LAD" || extension.code == "LOD") return text + " more decimals of the place's minutes";
    return text + " not read";
}

void extensions(std::string& out, const char* what, const std::vector<IgcExtension>& declared) {
    if (declared.empty()) {
        line(out, what, "none");
        return;
    }
    for (std::size_t i = 0; i < declared.size(); ++i) line(out, i == 0 ? what : "", extension_text(declared[i]));
}

void task_point(std::string& out, const char* role, const std::optional<IgcTaskPoint>& point) {
    char label[24];
    std::snprintf(label, sizeof label, "    %-10s ", role);
    out += std::string("  ") + label +
           (point ? point->name + (point->name.empty() ? "" : ", ") + place_text(point->position)
                  : "(not given)") +
           "\n";
}

}  // namespace

std::string igc_brief_text(const IgcLog& log) {
    const IgcHeader& header = log.header;
    const IgcSummary summary = summarize_igc(log);
    std::string out = "an IGC log of " + iso_date_text(header.date) + " (UTC), flight " +
                      std::to_string(header.flight_number) + " of the day\n";
    line(out, "pilot", or_none(header.pilot) + (header.crew2.empty() ? "" : ", with " + header.crew2));
    line(out, "glider", or_none(header.glider_type) + (header.glider_id.empty() ? "" : ", " + header.glider_id) +
                            (header.competition_id.empty() ? "" : " (" + header.competition_id + ")"));
    line(out, "recorder", header.manufacturer + " " + header.serial + (header.program.empty() ? "" : " " + header.program) +
                              (header.recorder_type.empty() ? "" : ": " + header.recorder_type));
    if (!log.fixes.empty()) {
        const std::size_t without_place = summary.fixes - summary.fixes_with_place;
        line(out, "fixes", std::to_string(summary.fixes) + " from " + igc_time_text(summary.first_utc_s) + " to " +
                               igc_time_text(summary.last_utc_s) + " UTC (" +
                               duration_text(summary.last_utc_s - summary.first_utc_s) + ")" +
                               (without_place > 0 ? ", " + std::to_string(without_place) + " without a place (V)" : ""));
        std::string spacing;
        for (std::size_t i = 0; i < summary.spacings.size() && i < 4; ++i)
            spacing += (i > 0 ? ", " : "") + std::to_string(summary.spacings[i].interval_s) + " s apart " +
                       std::to_string(summary.spacings[i].count) + " times";
        if (summary.spacings.size() > 4) spacing += ", ...";
        if (!spacing.empty()) line(out, "spacing", spacing);
    }
    const auto moment = [&](const std::optional<std::size_t>& fix) {
        if (!fix) return std::string("(not found: never faster than 30 km/h)");
        const IgcFix& f = log.fixes[*fix];
        return igc_time_text(f.utc_s) + " UTC at " + place_text(f.position);
    };
    line(out, "takeoff", moment(summary.takeoff_fix));
    line(out, "landing", moment(summary.landing_fix));
    line(out, "altitudes", log.pressure_altitude_missing
                               ? std::string("pressure altitude 0 throughout: the GNSS altitude stands in for it")
                               : "pressure (" + reference(header.pressure_altitude) + ") and GNSS (" +
                                     reference(header.gnss_altitude) + ")");
    if (log.task) {
        const IgcTask& task = *log.task;
        line(out, "task", (task.name.empty() ? std::string() : "\"" + task.name + "\", ") + "declared " +
                              iso_date_text(task.declared_date) + " " + igc_time_of_day_text(task.declared_utc_s) +
                              ", " + std::to_string(task.turnpoints.size()) + " turnpoints");
        task_point(out, "takeoff", task.takeoff);
        task_point(out, "start", task.start);
        for (const IgcTaskPoint& point : task.turnpoints) task_point(out, "turnpoint", point);
        task_point(out, "finish", task.finish);
        task_point(out, "landing", task.landing);
    } else {
        line(out, "task", "none declared");
    }
    extensions(out, "extensions", log.fix_extensions);
    if (!log.data_extensions.empty() || !log.recorder_data.empty()) {
        extensions(out, "K records", log.data_extensions);
        line(out, "", std::to_string(log.recorder_data.size()) + " K records");
    }
    if (!log.comments.empty())
        line(out, "comments", std::to_string(log.comments.size()) + (log.comments.size() == 1 ? " L record" : " L records"));
    return out;
}

}  // namespace flightdata
