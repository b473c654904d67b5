// The log's thin sink: records from the formatters, line ends, the file.
#include "igc_log_file.h"

#include <stdexcept>

#include "igc_date.h"
#include "igc_records.h"

namespace flightdata {

IgcLogFile::IgcLogFile(const std::filesystem::path& path, IgcHeader header, std::optional<IgcTask> task,
                       std::vector<std::string> comments)
    : path_(path), header_(std::move(header)), task_(std::move(task)), comments_(std::move(comments)) {
    file_ = std::fopen(path.string().c_str(), "wb");
    if (!file_) throw std::runtime_error("cannot write the IGC log " + path.string());
}

IgcLogFile::~IgcLogFile() {
    try {
        close();
    } catch (const std::exception&) {
        // A destructor cannot report it; close() called before would have.
    }
}

void IgcLogFile::write_line(const std::string& line) {
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fwrite("\r\n", 1, 2, file_) != 2)
        throw std::runtime_error("cannot write the IGC log " + path_.string());
}

void IgcLogFile::write_header(int32_t first_utc_s) {
    const int days = first_utc_s >= 0 ? first_utc_s / 86400 : 0;
    header_.date = date_after_days(header_.date, days);
    day_start_utc_s_ = days * 86400;
    header_written_ = true;
    write_line(igc_a_record(header_));
    for (const std::string& line : igc_h_records(header_)) write_line(line);
    write_line(igc_i_record());
    if (task_)
        for (const std::string& line : igc_c_records(*task_)) write_line(line);
    for (const std::string& comment : comments_)
        for (const std::string& line : igc_l_records(header_.manufacturer, comment)) write_line(line);
    comments_.clear();
}

void IgcLogFile::write_fix(const IgcFix& fix) {
    if (!file_) throw std::logic_error("the IGC log " + path_.string() + " is closed");
    if (last_utc_s_ && fix.utc_s < *last_utc_s_)
        throw std::invalid_argument("a fix at " + std::to_string(fix.utc_s) + " s after one at " +
                                    std::to_string(*last_utc_s_) + " s: an IGC log's fixes go forward in time");
    if (!header_written_) write_header(fix.utc_s);
    last_utc_s_ = fix.utc_s;
    IgcFix on_the_day = fix;
    on_the_day.utc_s -= day_start_utc_s_;
    line_.clear();
    append_igc_b_record(line_, on_the_day);
    write_line(line_);
}

void IgcLogFile::write_comment(std::string_view text) {
    if (!header_written_) {
        comments_.emplace_back(text);
        return;
    }
    for (const std::string& line : igc_l_records(header_.manufacturer, text)) write_line(line);
}

void IgcLogFile::flush() {
    if (file_ && std::fflush(file_) != 0) throw std::runtime_error("cannot write the IGC log " + path_.string());
}

void IgcLogFile::close() {
    if (!file_) return;
    std::FILE* file = file_;
    bool written = true;
    try {
        if (!header_written_) write_header(0);
    } catch (const std::runtime_error&) {
        written = false;
    }
    file_ = nullptr;
    if (std::fclose(file) != 0 || !written) throw std::runtime_error("cannot write the IGC log " + path_.string());
}

}  // namespace flightdata
