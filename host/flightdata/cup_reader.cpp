// Reading a .cup file: the waypoints by the header's columns (cup_waypoint_line.h), then
// the tasks, each task's names found among the waypoints once its own lines have all been
// read.
//
// What real files do that the format's text does not say, taken here (and in
// cup_waypoint_line.cpp for the waypoint lines): a task line's trailing comma; keys of
// the task lines we do not use passed over; "Options", "ObsZone", "Point", "STARTS" in any case.
#include "host/flightdata/cup_file.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "host/flightdata/cup_fields.h"
#include "host/flightdata/cup_waypoint_line.h"
#include "host/flightdata/decimal_field.h"
#include "host/flightdata/nearest_names.h"
#include "host/flightdata/text_encoding.h"

namespace flightdata {
namespace {

bool is_tasks_marker(std::string_view line) {
    if (!line.starts_with("---")) return false;
    std::size_t first = line.find_first_not_of('-'), last = line.find_last_not_of('-');
    if (first == std::string_view::npos) return false;
    return ascii_lower_case(line.substr(first, last - first + 1)) == "related tasks";
}

// "Key=Value" split at the first "=".
std::pair<std::string, std::string> key_and_value(std::string_view field) {
    std::size_t equals = field.find('=');
    if (equals == std::string_view::npos) return {std::string(field), std::string()};
    return {std::string(field.substr(0, equals)), std::string(field.substr(equals + 1))};
}

constexpr std::size_t MOST_PROBLEMS = 50;

// A task while its lines are read.
struct PendingTask {
    CupTask task;
    std::vector<std::string> names;
    std::vector<std::string> start_names;
    std::map<int, CupWaypoint> own_points;  // "Point=": the task's own waypoint at that place of its list
    bool refused = false;
};

class CupParser {
public:
    explicit CupParser(std::filesystem::path file) : file_(std::move(file)) {}

    CupReading read(std::string_view bytes) {
        std::string text = utf8_from_utf8_or_latin1(bytes);
        std::string_view rest = text;
        int number = 0;
        while (!rest.empty()) {
            std::size_t end = rest.find_first_of("\r\n");
            std::string_view line = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
            if (rest.starts_with("\r\n"))
                rest.remove_prefix(2);
            else if (!rest.empty())
                rest.remove_prefix(1);
            read_line(line, ++number);
        }
        finish_task();
        if (!header_seen_) problem(0, "holds no waypoints (not even the header line)");
        return std::move(reading_);
    }

private:
    void problem(int line, std::string text) {
        if (reading_.problems.size() < MOST_PROBLEMS)
            reading_.problems.push_back({file_, line, std::move(text)});
        else if (reading_.problems.size() == MOST_PROBLEMS)
            reading_.problems.push_back({file_, 0, "more problems than these; the rest are not shown"});
    }

    void read_line(std::string_view line, int number) {
        if (line.find_first_not_of(" \t") == std::string_view::npos) return;
        if (is_tasks_marker(line)) {
            if (in_tasks_) problem(number, "a second tasks section");
            in_tasks_ = true;
            header_seen_ = true;
            return;
        }
        std::string split_problem;
        std::optional<std::vector<std::string>> fields = split_cup_fields(line, split_problem);
        if (!fields) {
            problem(number, split_problem);
            if (pending_ && in_tasks_) pending_->refused = true;
            return;
        }
        if (!in_tasks_) {
            if (!header_seen_) {
                header_seen_ = true;
                if (read_header(*fields, number)) return;
                columns_ = older_cup_columns();
            }
            if (std::optional<CupWaypoint> waypoint = read_waypoint(*fields, 0, number)) add_waypoint(std::move(*waypoint));
            return;
        }
        read_task_line(*fields, number);
    }

    // True for a header line, whose columns it takes.
    bool read_header(const std::vector<std::string>& fields, int number) {
        std::vector<std::string> problems;
        std::optional<std::vector<CupColumn>> columns = cup_header_columns(fields, problems);
        for (std::string& text : problems) problem(number, std::move(text));
        if (columns) columns_ = std::move(*columns);
        return columns.has_value();
    }

    std::optional<CupWaypoint> read_waypoint(const std::vector<std::string>& fields, std::size_t first, int number) {
        std::vector<std::string> problems;
        std::optional<CupWaypoint> waypoint = read_cup_waypoint(fields, first, columns_, number, problems);
        for (std::string& text : problems) problem(number, std::move(text));
        return waypoint;
    }

    void add_waypoint(CupWaypoint waypoint) {
        auto [at, added] = line_of_name_.emplace(waypoint.name, waypoint.line);
        if (!added) {
            problem(waypoint.line, "the waypoint name " + in_quotes(waypoint.name) + " is used again (first at line " +
                                       std::to_string(at->second) + ")");
            return;
        }
        reading_.file.waypoints.push_back(std::move(waypoint));
    }

    void read_task_line(const std::vector<std::string>& fields, int number) {
        const std::string& first = fields.front();
        std::string lower_first = ascii_lower_case(first);
        bool task_line_kind = lower_first == "options" || lower_first.starts_with("obszone=") ||
                              lower_first.starts_with("point=") || lower_first.starts_with("starts=");
        if (!task_line_kind) {
            finish_task();
            start_task(fields, number);
            return;
        }
        if (!pending_) {
            problem(number, in_quotes(first) + " comes before any task");
            return;
        }
        if (lower_first == "options") {
            for (std::size_t i = 1; i < fields.size(); ++i)
                if (!fields[i].empty()) pending_->task.options.push_back(key_and_value(fields[i]));
        } else if (lower_first.starts_with("obszone=")) {
            read_zone(fields, number);
        } else if (lower_first.starts_with("point=")) {
            int place = 0;
            if (!read_whole_number(key_and_value(first).second, place)) {
                problem(number, in_quotes(first) + " names no place in the task's list (Point=1 is the first after takeoff)");
                pending_->refused = true;
                return;
            }
            if (std::optional<CupWaypoint> point = read_waypoint(fields, 1, number))
                pending_->own_points[place] = std::move(*point);
            else
                pending_->refused = true;
        } else {  // STARTS=name,name,...
            pending_->start_names.push_back(key_and_value(first).second);
            for (std::size_t i = 1; i < fields.size(); ++i)
                if (!fields[i].empty()) pending_->start_names.push_back(fields[i]);
        }
    }

    void start_task(const std::vector<std::string>& fields, int number) {
        pending_.emplace();
        pending_->task.description = fields.front();
        pending_->task.line = number;
        for (std::size_t i = 1; i < fields.size(); ++i) pending_->names.push_back(fields[i]);
        while (!pending_->names.empty() && pending_->names.back().empty()) pending_->names.pop_back();  // a trailing comma
        if (pending_->names.size() < 2) {
            problem(number, "a task lists its takeoff, its points and its landing; this line lists " +
                                std::to_string(pending_->names.size()) + " name" + (pending_->names.size() == 1 ? "" : "s"));
            pending_->refused = true;
        }
        for (std::size_t i = 0; i < pending_->names.size(); ++i) {
            if (pending_->names[i].empty()) {
                problem(number, "point " + std::to_string(i + 1) + " of the task has no name");
                pending_->refused = true;
            }
        }
    }

    void read_zone(const std::vector<std::string>& fields, int number) {
        CupObservationZone zone;
        zone.file_line = number;
        bool readable = read_whole_number(key_and_value(fields.front()).second, zone.point);
        if (!readable) problem(number, in_quotes(fields.front()) + " names no point of the task (ObsZone=0 is the start)");
        for (std::size_t i = 1; i < fields.size() && readable; ++i) {
            const std::pair<std::string, std::string> key_value = key_and_value(fields[i]);
            const std::string& key = key_value.first;
            const std::string& value = key_value.second;
            std::string lower_key = ascii_lower_case(key);
            auto length = [&](std::optional<double>& metres) {
                if (!read_cup_length(value, metres) || (metres && *metres < 0.0)) {
                    problem(number, in_quotes(fields[i]) + ": " + key + " is no radius (400m, 3km)");
                    readable = false;
                }
            };
            auto angle = [&](std::optional<double>& degrees) {
                if (!read_decimal_field(value, degrees)) {
                    problem(number, in_quotes(fields[i]) + ": " + key + " is no angle in degrees");
                    readable = false;
                }
            };
            if (lower_key == "style") {
                int style = 0;
                if (!read_whole_number(value, style) || style > CUP_ZONE_TO_START) {
                    problem(number, in_quotes(fields[i]) + ": the zone's style is 0 (fixed), 1 (symmetrical), 2 (to the next "
                                                        "point), 3 (to the previous point) or 4 (to the start)");
                    readable = false;
                }
                zone.style = style;
            } else if (lower_key == "r1") {
                length(zone.r1_m);
            } else if (lower_key == "r2") {
                length(zone.r2_m);
            } else if (lower_key == "a1") {
                angle(zone.a1_deg);
            } else if (lower_key == "a2") {
                angle(zone.a2_deg);
            } else if (lower_key == "a12") {
                angle(zone.a12_deg);
            } else if (lower_key == "line") {
                std::string lower_value = ascii_lower_case(value);
                zone.line = lower_value == "1" || lower_value == "true";
            }
        }
        if (!readable) {
            pending_->refused = true;
            return;
        }
        pending_->task.zones.push_back(zone);
    }

    std::optional<CupWaypoint> resolve(const std::string& name, int number, const std::string& what) {
        if (const CupWaypoint* found = reading_.file.waypoint(name)) return *found;
        std::string text = what + " names the waypoint " + in_quotes(name) + ", which the file does not hold";
        std::vector<std::string> nearest = nearest_names(name, reading_.file.waypoint_names());
        for (std::size_t i = 0; i < nearest.size(); ++i) text += (i == 0 ? "; nearest: " : ", ") + in_quotes(nearest[i]);
        problem(number, text);
        return std::nullopt;
    }

    void finish_task() {
        if (!pending_) return;
        PendingTask pending = std::move(*pending_);
        pending_.reset();
        CupTask& task = pending.task;
        std::string what = task.description.empty() ? "the task" : "the task " + in_quotes(task.description);
        bool whole = !pending.refused;
        for (std::size_t i = 0; i < pending.names.size(); ++i) {
            auto own = pending.own_points.find(static_cast<int>(i));
            if (own != pending.own_points.end()) {
                task.points.push_back(own->second);
            } else if (std::optional<CupWaypoint> point = pending.names[i].empty() ? std::nullopt
                                                                                      : resolve(pending.names[i], task.line, what)) {
                task.points.push_back(std::move(*point));
            } else {
                whole = false;
            }
        }
        for (const std::string& name : pending.start_names) {
            if (std::optional<CupWaypoint> start = resolve(name, task.line, what + "'s starts"))
                task.starts.push_back(std::move(*start));
            else
                whole = false;
        }
        // The zones are of the points between takeoff and landing: ObsZone=0 is the start.
        int zoned_points = static_cast<int>(pending.names.size()) - 2;
        for (const CupObservationZone& zone : task.zones) {
            if (zone.point >= zoned_points) {
                problem(zone.file_line, "ObsZone=" + std::to_string(zone.point) + " is past the task's " +
                                            std::to_string(std::max(zoned_points, 0)) + " points from start to finish");
                whole = false;
            }
        }
        for (const auto& [place, point] : pending.own_points) {
            if (place >= static_cast<int>(pending.names.size())) {
                problem(point.line, "Point=" + std::to_string(place) + " is past the task's list of " +
                                        std::to_string(pending.names.size()) + " points");
                whole = false;
            }
        }
        if (whole) reading_.file.tasks.push_back(std::move(task));
    }

    std::filesystem::path file_;
    CupReading reading_;
    std::vector<CupColumn> columns_;
    std::map<std::string, int, std::less<>> line_of_name_;
    bool header_seen_ = false;
    bool in_tasks_ = false;
    std::optional<PendingTask> pending_;
};

}  // namespace

const CupObservationZone* CupTask::zone(int point) const {
    for (const CupObservationZone& z : zones)
        if (z.point == point) return &z;
    return nullptr;
}

const CupWaypoint* CupFile::waypoint(std::string_view name) const {
    for (const CupWaypoint& w : waypoints)
        if (w.name == name) return &w;
    const CupWaypoint* alike = nullptr;
    std::string lower = ascii_lower_case(name);
    for (const CupWaypoint& w : waypoints) {
        if (ascii_lower_case(w.name) != lower) continue;
        if (alike) return nullptr;  // two alike: neither is meant more than the other
        alike = &w;
    }
    return alike;
}

const CupTask* CupFile::task(std::string_view description) const {
    for (const CupTask& t : tasks)
        if (t.description == description) return &t;
    return nullptr;
}

std::vector<std::string> CupFile::waypoint_names() const {
    std::vector<std::string> names;
    for (const CupWaypoint& w : waypoints) names.push_back(w.name);
    return names;
}

CupReading parse_cup(std::string_view bytes, const std::filesystem::path& file) { return CupParser(file).read(bytes); }

CupFile load_cup_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    if (in) bytes << in.rdbuf();
    if (!in || in.bad() || std::filesystem::is_directory(file))
        throw FileError({{file, 0, "cannot be read (no such file, or not a file that can be opened)"}});
    CupReading reading = parse_cup(bytes.str(), file);
    if (!reading.problems.empty()) throw FileError(std::move(reading.problems));
    return std::move(reading.file);
}

}  // namespace flightdata
