// The IGC reader: one pass over the lines, one small reading per record kind, the log's
// clock running on past midnight, and the checks of the whole log at its end.
#include "igc_reader.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstdio>
#include <optional>
#include <system_error>

#include "igc_coordinates.h"
#include "igc_date.h"
#include "igc_extensions.h"
#include "igc_header_fields.h"
#include "igc_text.h"
#include "host/flightdata/text_encoding.h"

namespace flightdata {

namespace {

constexpr std::size_t WARNINGS_KEPT = 50;
constexpr std::size_t FIX_CHARS = 35;  // a B record without extensions
constexpr int32_t DAY_S = 86400;
constexpr int32_t LONGEST_LOG_DAYS = 7;  // and the clock far from running over

// What a file that is not a log often is, by its first bytes.
struct Magic {
    std::string_view bytes;
    std::string_view what;
};
constexpr std::array<Magic, 6> MAGICS{{
    {"\x89PNG", "a PNG picture"},
    {"\xFF\xD8\xFF", "a JPEG picture"},
    {"GIF8", "a GIF picture"},
    {"%PDF", "a PDF document"},
    {"PK\x03\x04", "a zip archive"},
    {"\x1F\x8B", "compressed with gzip"},
}};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool digits(std::string_view text, std::size_t at, std::size_t count, int& value) {
    if (at + count > text.size()) return false;
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (!is_digit(text[i])) return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// HHMMSS at text[at] as seconds of the day.
std::optional<int32_t> time_of_day(std::string_view text, std::size_t at) {
    int h = 0, m = 0, s = 0;
    if (!digits(text, at, 2, h) || !digits(text, at + 2, 2, m) || !digits(text, at + 4, 2, s) || h > 23 || m > 59 ||
        s > 59)
        return std::nullopt;
    return h * 3600 + m * 60 + s;
}

// An altitude of five characters: "01234" or "-0012".
std::optional<int> altitude_m(std::string_view five) {
    std::size_t i = five[0] == '-' ? 1 : 0;
    int value = 0;
    for (; i < five.size(); ++i) {
        if (!is_digit(five[i])) return std::nullopt;
        value = value * 10 + (five[i] - '0');
    }
    return five[0] == '-' ? -value : value;
}

std::string trimmed_text(std::string_view bytes) {
    const std::size_t first = bytes.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return utf8_from_utf8_or_latin1(bytes.substr(first, bytes.find_last_not_of(" \t") - first + 1));
}

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string quoted_start(std::string_view line) {
    std::string text = "\"";
    for (const char c : line.substr(0, 16)) {
        if (igc_character_allowed(c) && c != '"') {
            text += c;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
            text += hex;
        }
    }
    return text + (line.size() > 16 ? "...\"" : "\"");
}


// Where an I or J record puts one extension, 0-based.
struct ExtensionField {
    std::size_t first = 0;
    std::size_t width = 0;
    const IgcExtensionCode* code = nullptr;  // null for LAD and LOD
};

// An I or J record made ready for reading records.
struct ExtensionLayout {
    std::vector<ExtensionField> fields;
    std::optional<ExtensionField> latitude_decimals;   // LAD
    std::optional<ExtensionField> longitude_decimals;  // LOD
    std::size_t end = 0;                               // the last declared byte
};

class Reader {
public:
    Reader(IgcReading& reading, const std::filesystem::path& file) : reading_(reading), log_(reading.log), file_(file) {
        log_.header.datum.clear();  // what the log does not say stays empty
        log_.header.gnss_altitude.clear();
        log_.header.pressure_altitude.clear();
    }

    bool stopped() const { return stopped_; }

    void read_line(std::string_view text, int number) {
        line_ = number;
        if (text.find_first_not_of(" \t") == std::string_view::npos) return;
        if (!seen_a_) {
            first_record(text);
            return;
        }
        switch (text[0]) {
        case 'B': fix(text); break;
        case 'K': recorder_data(text); break;
        case 'H': header(text); break;
        case 'I': fix_layout_ = layout(text, log_.fix_extensions, FIX_CHARS + 1); break;
        case 'J': data_layout_ = layout(text, log_.data_extensions, 8); break;
        case 'C': task_line(text); break;
        case 'L': log_.comments.push_back(trimmed_text(text.substr(1))); break;
        default: break;  // A again, D, E, F, G and what the format does not know
        }
    }

    void finish(int lines) {
        if (!seen_a_ && !stopped_) error(0, "empty: an IGC log begins with its A record");
        if (stopped_) return;
        finish_task();
        if (stopped_) return;
        const auto& fixes = log_.fixes;
        if (fixes.empty()) {
            error(0, "no fixes: the log holds no B records (" + std::to_string(lines) + " lines read)");
            return;
        }
        if (std::none_of(fixes.begin(), fixes.end(), [](const IgcFix& f) { return f.valid; })) {
            error(0, "no fix has a place: each of the " + std::to_string(fixes.size()) +
                         " B records is marked V (the recorder had no position)");
            return;
        }
        if (std::all_of(fixes.begin(), fixes.end(), [](const IgcFix& f) { return f.pressure_altitude_m == 0.0; })) {
            log_.pressure_altitude_missing = true;
            warn(0, "every fix's pressure altitude is 0 (no pressure sensor): the GNSS altitude stands in for it");
        }
        if (short_records_ > 0)
            warn(0, std::to_string(short_records_) +
                        " records end before the bytes their I or J record declares: those values are absent");
        if (warnings_left_out_ > 0)
            reading_.warnings.push_back({file_, 0, "and " + std::to_string(warnings_left_out_) + " more warnings"});
    }

private:
    void error(int line, std::string text) {
        reading_.errors.push_back({file_, line, std::move(text)});
        stopped_ = true;
    }

    void warn(int line, std::string text) {
        if (reading_.warnings.size() < WARNINGS_KEPT) reading_.warnings.push_back({file_, line, std::move(text)});
        else ++warnings_left_out_;
    }

    void first_record(std::string_view text) {
        if (text[0] != 'A') {
            std::string what = "it begins with " + quoted_start(text);
            for (const Magic& magic : MAGICS)
                if (text.substr(0, magic.bytes.size()) == magic.bytes) what = "it is " + std::string(magic.what);
            error(line_, "not an IGC log: an IGC log begins with its A record; " + what);
            return;
        }
        seen_a_ = true;
        IgcHeader& header = log_.header;
        header.manufacturer = trimmed_text(text.substr(1, 3));
        // The serial: up to three letters or digits after the manufacturer's code.
        std::string_view rest = text.substr(std::min<std::size_t>(4, text.size()));
        std::size_t serial_chars = 0;
        while (serial_chars < std::min<std::size_t>(3, rest.size()) &&
               (is_digit(rest[serial_chars]) || (upper(rest[serial_chars]) >= 'A' && upper(rest[serial_chars]) <= 'Z')))
            ++serial_chars;
        header.serial = std::string(rest.substr(0, serial_chars));
        std::string_view program = rest.substr(serial_chars);
        while (!program.empty() && (program[0] == '-' || program[0] == ':' || program[0] == ' ')) program.remove_prefix(1);
        header.program = trimmed_text(program);
    }

    void header(std::string_view text) {
        if (text.size() < 5) return;
        const std::string code{upper(text[2]), upper(text[3]), upper(text[4])};
        const std::string_view rest = text.substr(5);
        if (code == "DTE") {
            date(rest);
            return;
        }
        for (const IgcHeaderField& field : igc_header_fields()) {
            if (field.code != code) continue;
            const std::size_t colon = rest.find(':');
            log_.header.*field.text = trimmed_text(colon == std::string_view::npos ? rest : rest.substr(colon + 1));
        }
    }

    void date(std::string_view rest) {
        if (date_known_) return;  // the first date counts
        const auto first_digit = std::find_if(rest.begin(), rest.end(), is_digit);
        const std::size_t at = static_cast<std::size_t>(first_digit - rest.begin());
        const std::optional<UtcDate> day = read_igc_date_digits(rest.substr(at, 6));
        if (!day) {
            error(line_, "the date (HFDTE) is no date: " + quoted_start(rest) + "; it is DDMMYY");
            return;
        }
        log_.header.date = *day;
        date_known_ = true;
        std::size_t i = at + 6;
        while (i < rest.size() && (rest[i] == ',' || rest[i] == ' ')) ++i;
        int number = 0;
        if (digits(rest, i, 2, number) && number > 0) log_.header.flight_number = number;
    }

    ExtensionLayout layout(std::string_view text, std::vector<IgcExtension>& declared, std::size_t first_byte) {
        declared.clear();
        const char kind = text[0];
        int count = 0;
        const auto refuse = [&](const std::string& why) {
            declared.clear();
            warn(line_, std::string(1, kind) + " record cannot be read (" + why + "): its extensions are not read");
            return ExtensionLayout{};
        };
        if (!digits(text, 1, 2, count)) return refuse("it begins with the number of extensions, two digits");
        if (text.size() < 3 + 7 * static_cast<std::size_t>(count))
            return refuse("it declares " + std::to_string(count) + " extensions of 7 characters each");
        ExtensionLayout result;
        for (int i = 0; i < count; ++i) {
            const std::size_t at = 3 + 7 * static_cast<std::size_t>(i);
            int first = 0, last = 0;
            if (!digits(text, at, 2, first) || !digits(text, at + 2, 2, last))
                return refuse("extension " + std::to_string(i + 1) + "'s bytes are not digits");
            if (first < static_cast<int>(first_byte) || last < first)
                return refuse("extension " + std::to_string(i + 1) + " runs from byte " + std::to_string(first) +
                              " to " + std::to_string(last));
            IgcExtension extension{std::string(text.substr(at + 4, 3)), first, last};
            ExtensionField field{static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1),
                                 find_igc_extension_code(extension.code)};
            if (extension.code == "LAD") result.latitude_decimals = field;
            else if (extension.code == "LOD") result.longitude_decimals = field;
            else if (field.code) result.fields.push_back(field);
            result.end = std::max(result.end, static_cast<std::size_t>(last));
            declared.push_back(std::move(extension));
        }
        return result;
    }

    void read_extensions(std::string_view text, const ExtensionLayout& layout, IgcReadings& readings) {
        if (text.size() < layout.end) ++short_records_;
        for (const ExtensionField& field : layout.fields)
            if (field.first + field.width <= text.size())
                readings.*field.code->reading = igc_extension_value(*field.code, text.substr(field.first, field.width));
    }

    static std::string_view field_text(std::string_view text, const std::optional<ExtensionField>& field) {
        if (!field || field->first + field->width > text.size()) return {};
        return text.substr(field->first, field->width);
    }

    // The record's time on the log's clock: of the times of day on the last record's day,
    // the day before and the day after, the one nearest the last record's time (so the
    // clock runs on past midnight). Absent when the record is dropped or the log stops.
    std::optional<int32_t> clock(int32_t seconds_of_day, const char* record) {
        if (!clock_started_) {
            clock_started_ = true;
            last_utc_s_ = seconds_of_day;
            return seconds_of_day;
        }
        int32_t day_start_s = last_utc_s_ / DAY_S * DAY_S;
        for (const int32_t other : {day_start_s - DAY_S, day_start_s + DAY_S}) {
            const auto apart = [&](int32_t start) { return std::abs(start + seconds_of_day - last_utc_s_); };
            if (other >= 0 && apart(other) < apart(day_start_s)) day_start_s = other;
        }
        if (day_start_s >= LONGEST_LOG_DAYS * DAY_S) {
            error(line_, "the times run on past " + std::to_string(LONGEST_LOG_DAYS) +
                             " days after the log's date: no flight lasts so long");
            return std::nullopt;
        }
        const int32_t utc_s = day_start_s + seconds_of_day;
        if (utc_s < last_utc_s_ - IGC_TIME_BACK_TOLERANCE_S) {
            error(line_, std::string("the time runs back: ") + record + " at " + igc_time_of_day_text(seconds_of_day) +
                             " comes after " + igc_time_text(last_utc_s_) + " (more than " +
                             std::to_string(IGC_TIME_BACK_TOLERANCE_S) + " s back)");
            return std::nullopt;
        }
        if (utc_s < last_utc_s_) {
            warn(line_, std::string(record) + " at " + igc_time_of_day_text(seconds_of_day) + " comes after " +
                            igc_time_text(last_utc_s_) + ": left out");
            return std::nullopt;
        }
        last_utc_s_ = utc_s;
        return utc_s;
    }

    // The time of a B or K record once the log's date is known.
    std::optional<int32_t> record_time(int32_t seconds_of_day, const char* record, const char* letter) {
        if (!date_known_) {
            error(line_, std::string(record) + " before the date: the log names its UTC date (HFDTE) before its first " +
                             letter + " record");
            return std::nullopt;
        }
        return clock(seconds_of_day, record);
    }

    void fix(std::string_view text) {
        if (text.size() < FIX_CHARS) {
            warn(line_, "a fix (B record) has " + std::to_string(FIX_CHARS) + " characters or more, not " +
                            std::to_string(text.size()) + ": left out");
            return;
        }
        const std::optional<int32_t> seconds = time_of_day(text, 1);
        const std::optional<double> latitude = read_igc_latitude(text.substr(7, 8), field_text(text, fix_layout_.latitude_decimals));
        const std::optional<double> longitude =
            read_igc_longitude(text.substr(15, 9), field_text(text, fix_layout_.longitude_decimals));
        const char validity = text[24];
        const std::optional<int> pressure = altitude_m(text.substr(25, 5));
        const std::optional<int> gnss = altitude_m(text.substr(30, 5));
        const char* wrong = !seconds                             ? "its time HHMMSS"
                            : !latitude                          ? "its latitude DDMMmmmN"
                            : !longitude                         ? "its longitude DDDMMmmmE"
                            : validity != 'A' && validity != 'V' ? "its validity A or V"
                            : !pressure                          ? "its pressure altitude"
                            : !gnss                              ? "its GNSS altitude"
                                                                 : nullptr;
        if (wrong) {
            warn(line_, std::string("a fix (B record) whose ") + wrong + " cannot be read: left out");
            return;
        }
        const std::optional<int32_t> utc_s = record_time(*seconds, "a fix", "B");
        if (!utc_s) return;
        IgcFix& fix = log_.fixes.emplace_back();
        fix.utc_s = *utc_s;
        fix.position = {.latitude_deg = *latitude, .longitude_deg = *longitude};
        fix.valid = validity == 'A';
        fix.pressure_altitude_m = *pressure;
        if (*gnss != 0) fix.gnss_altitude_m = *gnss;
        read_extensions(text, fix_layout_, fix.readings);
    }

    void recorder_data(std::string_view text) {
        const std::optional<int32_t> seconds = time_of_day(text, 1);
        if (!seconds) {
            warn(line_, "a K record whose time HHMMSS cannot be read: left out");
            return;
        }
        const std::optional<int32_t> utc_s = record_time(*seconds, "a K record", "K");
        if (!utc_s) return;
        IgcRecorderData& data = log_.recorder_data.emplace_back();
        data.utc_s = *utc_s;
        read_extensions(text, data_layout_, data.readings);
    }

    void task_line(std::string_view text) {
        const bool point = text.size() > 8 && (text[8] == 'N' || text[8] == 'S');
        if (!point) {
            declaration(text);
            return;
        }
        const std::optional<double> latitude = read_igc_latitude(text.substr(1, 8));
        const std::optional<double> longitude = text.size() >= 18 ? read_igc_longitude(text.substr(9, 9)) : std::nullopt;
        if (!latitude || !longitude) {
            warn(line_, "a task point (C record) whose place cannot be read: left out");
            return;
        }
        if (!task_line_) {
            warn(line_, "a task point (C record) before the task's declaration: left out");
            return;
        }
        task_points_.push_back({{.latitude_deg = *latitude, .longitude_deg = *longitude}, trimmed_text(text.substr(18))});
    }

    void declaration(std::string_view text) {
        int declared_points = 0;
        const std::optional<int32_t> seconds = time_of_day(text, 7);
        if (text.size() < 25 || !seconds) {
            warn(line_, "a task's declaration (C record) has its date DDMMYY, time HHMMSS, flight date, task "
                        "number and number of turnpoints first: left out");
            return;
        }
        IgcTask task;
        task.declared_date = read_igc_date_digits(text.substr(1, 6)).value_or(log_.header.date);
        task.declared_utc_s = *seconds;
        task.name = trimmed_text(text.substr(25));
        task_ = std::move(task);
        task_line_ = line_;
        task_points_.clear();
        declared_turnpoints_ = digits(text, 23, 2, declared_points) ? std::optional<int>(declared_points) : std::nullopt;
    }

    void finish_task() {
        if (!task_line_) return;
        const std::size_t count = task_points_.size();
        if (count == 0) {
            error(task_line_, "the task declares no points: C records with its takeoff, start, turnpoints, finish and "
                              "landing follow its declaration");
            return;
        }
        if (count < 4) {
            error(task_line_, "the task names " + std::to_string(count) +
                                  " points; a declared task names its takeoff, start, finish and landing at least");
            return;
        }
        const auto given = [](const IgcTaskPoint& point) {
            const GeoPosition& at = point.position;
            return at.latitude_deg != 0.0 || at.longitude_deg != 0.0 ? std::optional<IgcTaskPoint>(point) : std::nullopt;
        };
        IgcTask& task = *task_;
        task.takeoff = given(task_points_.front());
        task.start = task_points_[1];
        task.turnpoints.assign(task_points_.begin() + 2, task_points_.end() - 2);
        task.finish = task_points_[count - 2];
        task.landing = given(task_points_.back());
        if (declared_turnpoints_ && *declared_turnpoints_ != static_cast<int>(task.turnpoints.size()))
            warn(task_line_, "the task declares " + std::to_string(*declared_turnpoints_) + " turnpoints and names " +
                                 std::to_string(task.turnpoints.size()));
        log_.task = std::move(task);
    }

    IgcReading& reading_;
    IgcLog& log_;
    std::filesystem::path file_;
    int line_ = 0;
    bool stopped_ = false;
    bool seen_a_ = false;
    bool date_known_ = false;
    ExtensionLayout fix_layout_;
    ExtensionLayout data_layout_;
    bool clock_started_ = false;
    int32_t last_utc_s_ = 0;
    std::optional<IgcTask> task_;
    int task_line_ = 0;
    std::vector<IgcTaskPoint> task_points_;
    std::optional<int> declared_turnpoints_;
    std::size_t short_records_ = 0;
    std::size_t warnings_left_out_ = 0;
};

}  // namespace

IgcReading parse_igc(std::string_view bytes, const std::filesystem::path& file) {
    IgcReading reading;
    Reader reader(reading, file);
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    // A log ends its lines alike: CR alone where its first line end is a CR without LF.
    const std::size_t first_end = bytes.find_first_of("\r\n");
    const bool cr_only = first_end != std::string_view::npos && bytes[first_end] == '\r' &&
                         (first_end + 1 == bytes.size() || bytes[first_end + 1] != '\n');
    const char end = cr_only ? '\r' : '\n';
    reading.log.fixes.reserve(bytes.size() / (FIX_CHARS + 1));  // at most a fix a line of a fix's length
    int number = 0;
    while (!bytes.empty() && !reader.stopped()) {
        const std::size_t at = bytes.find(end);
        std::string_view line = bytes.substr(0, at);
        bytes.remove_prefix(at == std::string_view::npos ? bytes.size() : at + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        reader.read_line(line, ++number);
    }
    reader.finish(number);
    return reading;
}

IgcReading read_igc_file(const std::filesystem::path& path) {
    const auto refused = [&](std::string text) {
        IgcReading reading;
        reading.errors.push_back({path, 0, std::move(text)});
        return reading;
    };
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return refused("no such file");
    if (!std::filesystem::is_regular_file(path, error)) return refused("not a plain file");
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return refused("cannot tell its size: " + error.message());
    if (size > IGC_FILE_MAX_BYTES) {
        char text[160];
        std::snprintf(text, sizeof text, "%.1f MB, larger than the %.0f MB an IGC log may be (a day of one fix a "
                                         "second is under 10 MB): not read",
                      static_cast<double>(size) / 1e6, static_cast<double>(IGC_FILE_MAX_BYTES) / 1e6);
        return refused(text);
    }
    std::FILE* file = std::fopen(path.string().c_str(), "rb");
    if (!file) return refused("cannot be opened");
    std::string bytes(static_cast<std::size_t>(size), '\0');
    const std::size_t read = std::fread(bytes.data(), 1, bytes.size(), file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return refused("cannot be read");
    bytes.resize(read);
    return parse_igc(bytes, path);
}


}  // namespace flightdata
