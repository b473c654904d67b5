// Formatting trace rows: fixed number formats so that the same run gives the same bytes.
#include "frame_trace.h"

#include <charconv>
#include <iterator>
#include <utility>
#include <cmath>
#include <stdexcept>

#include "frame/fixed_format.h"
#include "host/reading/element_names.h"
#include "host/reading/element_report.h"

namespace {

// A number with a fixed count of decimals, the characters printf's "%.Nf" gives; NaN,
// whatever its sign, as "nan".
void add_number(std::string& row, double value, int decimals = 4) {
    char text[FIXED_TEXT_MAX_CHARS + 2];
    text[0] = ',';
    if (std::isnan(value)) {
        row.append(",nan", 4);
        return;
    }
    const char* end = write_fixed(text + 1, value, decimals);
    row.append(text, size_t(end - text));
}

void append_whole(std::string& row, int64_t value) {
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, value);
    row.append(text, size_t(result.ptr - text));
}

void add_whole(std::string& row, int64_t value) {
    row += ',';
    append_whole(row, value);
}

// A text as a CSV field: quoted, quotes doubled, bytes outside printable ASCII as \xNN.
void add_text(std::string& row, std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    row += ",\"";
    for (const char character : text) {
        const auto c = static_cast<unsigned char>(character);
        if (c == '"') row += "\"\"";
        else if (c >= 0x20 && c < 0x7F && c != '\\') row += char(c);
        else {
            row += "\\x";
            row += HEX[c >> 4];
            row += HEX[c & 0xF];
        }
    }
    row += '"';
}

void add_element(std::string& row, const ElementState& state) {
    const ElementReport report = report_element(state);
    row += report.hidden ? ",1" : ",0";
    for (const ShownValue& shown : report.values()) {
        switch (shown.kind) {
            case ShownKind::Number: add_number(row, shown.number); break;
            case ShownKind::Whole: add_whole(row, int64_t(shown.number)); break;
            case ShownKind::Text: add_text(row, shown.text); break;
        }
    }
}

// The flight's own columns, before the gauges'.
const TraceColumn FLIGHT_COLUMNS[] = {
    {"time_s", "", "", "simulated time of the frame", "s"},
    {"utc", "", "", "the frame's moment in UTC: the scenario's date and clock, YYYY-MM-DDThh:mm:ss.sssZ", ""},
    {"phase", "", "", "the pilot's moment: tow (before the release), cruise, climb, final-glide, arrived, or pilot-off", ""},
    {"east_m", "", "", "the glider's place east of the origin", "m"},
    {"north_m", "", "", "the glider's place north of the origin", "m"},
    {"latitude_deg", "", "", "the glider's latitude on the WGS84 ellipsoid, north positive", "degrees"},
    {"longitude_deg", "", "", "the glider's longitude on the WGS84 ellipsoid, east positive", "degrees"},
    {"altitude_m", "", "", "the glider's altitude above sea level", "m"},
    {"pressure_altitude_m", "", "",
     "the standard atmosphere's altitude of the static pressure the glider flies in, from the day's sea-level "
     "pressure (no altimeter setting)", "m"},
    {"ias_kmh", "", "", "indicated airspeed", "km/h"},
    {"true_airspeed_ms", "", "", "true airspeed", "m/s"},
    {"vertical_speed_ms", "", "", "the glider's vertical speed, climbing positive", "m/s"},
    {"air_rising_ms", "", "", "the air's own vertical speed where the glider is", "m/s"},
    {"heading_deg", "", "", "heading, clockwise from north", "degrees"},
    {"bank_deg", "", "", "bank, right positive", "degrees"},
    {"pitch_deg", "", "", "pitch, nose up positive", "degrees"},
    {"ground_speed_kmh", "", "", "speed over the ground", "km/h"},
    {"goal_distance_km", "", "", "distance to the goal", "km"},
    {"required_altitude_m", "", "",
     "the altitude the pilot needs to glide to the goal at its safety height; nan when no height will do", "m"},
};

// What a value an element shows says, and in what unit.
std::pair<std::string, std::string> value_meaning(uint32_t element_type, std::string_view value) {
    if (value == "angle") return {"the needle's angle, clockwise on the screen from the bitmap's direction", "degrees"};
    if (value == "text") return {"the text shown, quoted, bytes outside printable ASCII as \\xNN", ""};
    if (value == "picture") return {"the picture shown, counted from 0; -1 for none", ""};
    if (value == "rotation") return {"the texture's turn, counter-clockwise on the screen", "degrees"};
    const bool sprite = element_type == ELEMENT_TYPE_SPRITE;
    return {std::string(sprite ? "the texture's" : "the slider's") + " offset " + (value == "x" ? "to the right" : "down"),
            sprite ? "texture pixels" : "face pixels"};
}

}  // namespace

std::vector<TraceColumn> trace_columns(const std::vector<TracedGauge>& gauges,
                                       const std::vector<TraceColumn>& flight_columns) {
    std::vector<TraceColumn> columns(std::begin(FLIGHT_COLUMNS), std::end(FLIGHT_COLUMNS));
    columns.insert(columns.end(), flight_columns.begin(), flight_columns.end());
    for (const TracedGauge& traced : gauges) {
        const std::string gauge = traced.module + " (" + traced.gauge->gauge_name() + ")";
        const auto& elements = traced.gauge->chain().elements();
        for (size_t i = 0; i < elements.size(); ++i) {
            const uint32_t type = elements[i].record->element_type;
            const NamedElement* named = named_element(traced.module, i);
            const std::string element = std::to_string(i) + " " + (named ? named->name : report_element(elements[i]).kind);
            const std::string shows = named ? named->shows : std::string("a ") + report_element(elements[i]).kind;
            const std::string prefix = traced.module + "." + std::to_string(i) + ".";
            // A slider's or sprite's offsets and turn carry the kind in their names.
            const bool named_by_kind = type == ELEMENT_TYPE_SLIDER || type == ELEMENT_TYPE_SPRITE;
            const std::string kind = named_by_kind ? std::string(report_element(elements[i]).kind) + "_" : "";
            columns.push_back({prefix + "hidden", gauge, element, shows + ": 1 while hidden, 0 while drawn", ""});
            for (const char* value : shown_value_names(type)) {
                const auto [meaning, unit] = value_meaning(type, value);
                columns.push_back({prefix + kind + value, gauge, element, shows + ": " + meaning, unit});
            }
            // A needle's reading in its gauge's unit, beside its angle.
            if (const NeedleValue* needle = needle_value(traced.module, i))
                columns.push_back({prefix + "value", gauge, element, shows + ": " + needle->means, needle->unit});
        }
    }
    columns.push_back({"events", "", "",
                       "the events the gauges sent in the frame: gauge:event=value, separated by semicolons", ""});
    return columns;
}

void write_trace_columns(const std::filesystem::path& path, const std::vector<TracedGauge>& gauges,
                         const std::vector<TraceColumn>& flight_columns) {
    std::string text = "column,gauge,element,shows,unit\n";
    for (const TraceColumn& column : trace_columns(gauges, flight_columns)) {
        text += column.name;
        for (const std::string* field : {&column.gauge, &column.element, &column.shows, &column.unit}) {
            text += ",\"";
            for (const char c : *field) text += c == '"' ? std::string("\"\"") : std::string(1, c);
            text += '"';
        }
        text += '\n';
    }
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    if (file == nullptr) throw std::runtime_error("cannot write " + path.string());
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (std::fclose(file) != 0 || !written) throw std::runtime_error("cannot write " + path.string());
}

FrameTrace::FrameTrace(const std::filesystem::path& path, std::vector<TraceColumn> flight_columns)
    : path_(path), flight_columns_(std::move(flight_columns)) {
    file_ = std::fopen(path.string().c_str(), "wb");
    if (file_ == nullptr) throw std::runtime_error("cannot write " + path.string());
    // Rows of about 450 bytes come 18 times a simulated second: write them out a megabyte at a time.
    std::setvbuf(file_, nullptr, _IOFBF, 1 << 20);
}

FrameTrace::~FrameTrace() {
    if (file_ != nullptr) std::fclose(file_);
}

void FrameTrace::write_header(const std::vector<TracedGauge>& gauges) {
    for (const TracedGauge& traced : gauges)
        for (size_t i = 0; i < traced.gauge->chain().elements().size(); ++i) {
            value_needles_.push_back(needle_value(traced.module, i));
        }
    std::string header;
    for (const TraceColumn& column : trace_columns(gauges, flight_columns_)) header += (header.empty() ? "" : ",") + column.name;
    header += "\n";
    std::fputs(header.c_str(), file_);
}

void FrameTrace::write_row(const FlightSample& s, const UtcTime& utc, const std::vector<TracedGauge>& gauges,
                           const std::vector<SentEvent>& events, std::span<const double> flight_values) {
    if (!header_written_) {
        write_header(gauges);
        header_written_ = true;
    }
    row_.clear();
    // Seconds with their three decimals, from the whole milliseconds: "4.388".
    append_whole(row_, s.time_ms / 1000);
    const int64_t ms = s.time_ms % 1000;
    row_ += '.';
    row_ += char('0' + ms / 100);
    row_ += char('0' + ms / 10 % 10);
    row_ += char('0' + ms % 10);
    row_ += ',';
    row_ += utc_text(utc);
    row_ += ',';
    row_ += s.pilot_on ? pilot_phase_name(s.phase) : "pilot-off";
    add_number(row_, s.position_m.east, 2);
    add_number(row_, s.position_m.north, 2);
    // 1e-7 degrees: a centimetre.
    add_number(row_, s.geo_position.latitude_deg, 7);
    add_number(row_, s.geo_position.longitude_deg, 7);
    add_number(row_, s.altitude_m, 3);
    add_number(row_, s.pressure_altitude_m, 3);
    add_number(row_, s.indicated_airspeed_kmh, 3);
    add_number(row_, s.true_airspeed_ms, 3);
    add_number(row_, s.vertical_speed_ms);
    add_number(row_, s.air_rising_ms);
    add_number(row_, s.heading_deg, 2);
    add_number(row_, s.bank_deg, 2);
    add_number(row_, s.pitch_deg, 2);
    add_number(row_, s.ground_speed_kmh, 3);
    add_number(row_, s.goal_distance_km, 4);
    // No number for a goal no height reaches.
    add_number(row_, s.required_altitude_m.value_or(std::nan("")), 2);
    for (size_t i = 0; i < flight_columns_.size(); ++i)
        add_number(row_, i < flight_values.size() ? flight_values[i] : std::nan(""), 3);
    size_t element = 0;
    for (const TracedGauge& traced : gauges)
        for (const ElementState& state : traced.gauge->chain().elements()) {
            add_element(row_, state);
            const NeedleValue* needle = value_needles_[element++];
            if (needle) add_number(row_, (state.value - needle->offset) * needle->scale);
        }
    // "gauge:event=value" for each event sent, separated by semicolons.
    std::string sent;
    for (size_t i = 0; i < events.size(); ++i) {
        char event[64];
        std::snprintf(event, sizeof event, "0x%X=%u", events[i].event_id, events[i].value);
        if (i > 0) sent += ';';
        sent += events[i].gauge_name + ":" + event;
    }
    add_text(row_, sent);
    row_ += '\n';
    if (std::fwrite(row_.data(), 1, row_.size(), file_) != row_.size())
        throw std::runtime_error("cannot write " + path_.string());
}

void FrameTrace::flush() {
    if (std::fflush(file_) != 0) throw std::runtime_error("cannot write " + path_.string());
}
