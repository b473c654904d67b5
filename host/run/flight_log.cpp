// The log's header, task and comments from the flight, and a fix from each second.
#include "flight_log.h"

#include <cstdio>

#include "frame/units.h"

using namespace flightdata;

namespace {

std::string number_text(double value, const char* format) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Seconds from midnight UTC of the start date.
int32_t utc_s_from_start(const UtcTime& utc) {
    return int32_t(utc.days_after_start * SECONDS_PER_DAY + utc.time_of_day_ms / MS_PER_SECOND);
}

}  // namespace

void FlightLog::record(const FlightSecond& second, const GliderFlight& flight, const FlightLogNames& names) {
    const FlightSample& s = *second.sample;
    if (!file_) {
        IgcHeader header;
        header.manufacturer = "XXX";
        header.serial = "SIM";
        header.program = "glider-panel " PANEL_PROGRAM_VERSION;
        header.date = flight.earth.start_date;
        header.pilot = flight.earth.pilot_name;
        header.crew2 = "NIL";
        header.glider_type = names.glider_type.empty() ? "simulated glider" : names.glider_type;
        header.glider_id = flight.earth.glider_id;
        header.recorder_type = "glider-panel flight simulation";
        header.firmware_version = PANEL_PROGRAM_VERSION;
        header.hardware_version = "simulation";
        header.gps_receiver = "none, simulated places";
        header.pressure_sensor = "none, simulated standard atmosphere";
        // The task as the scenario flies it: from where the log begins to the goal.
        const LocalMap& map = flight.earth.map;
        const GeoPosition goal =
            map.geo_position({flight.pilot.task.goal_m.east, flight.pilot.task.goal_m.north});
        IgcTask task;
        task.declared_date = header.date;
        task.declared_utc_s = utc_s_from_start(second.utc);
        task.name = names.scenario;
        task.takeoff = IgcTaskPoint{s.geo_position, "Release"};
        task.start = IgcTaskPoint{s.geo_position, "Release"};
        task.finish = IgcTaskPoint{goal, "Goal"};
        task.landing = IgcTaskPoint{goal, "Goal"};
        if (const NavigationTask* flown = flight.task()) {  // the scenario's task, point by point
            const std::vector<TaskPoint>& points = flown->points;
            task.name = flown->name;
            task.start = IgcTaskPoint{points.front().position, points.front().name};
            task.turnpoints.clear();
            for (std::size_t i = 1; i + 1 < points.size(); ++i) task.turnpoints.push_back({points[i].position, points[i].name});
            task.finish = IgcTaskPoint{points.back().position, points.back().name};
            task.landing = task.finish;
        }
        file_.emplace(path_, header, task,
                      std::vector<std::string>{"scenario " + names.scenario, "panel " + names.panel,
                                               "glider " + header.glider_type,
                                               "MacCready " + number_text(flight.pilot.maccready_ms, "%.1f") + " m/s"});
        written_ = true;
    }
    IgcFix fix;
    fix.utc_s = utc_s_from_start(second.utc);
    fix.position = s.geo_position;
    fix.pressure_altitude_m = s.pressure_altitude_m;
    fix.gnss_altitude_m = s.altitude_m;
    fix.readings.fix_accuracy_m = 2.0;
    fix.readings.true_airspeed_kmh = s.true_airspeed_ms * KMH_PER_MS;
    fix.readings.indicated_airspeed_kmh = s.indicated_airspeed_kmh;
    fix.readings.heading_true_deg = s.heading_deg;
    fix.readings.total_energy_vario_ms = second.total_energy_vario_ms;
    file_->write_fix(fix);
}

void FlightLog::close() {
    if (file_) file_->close();
}
