// A log written as the flight goes: the header, task and comments once, then a fix at a
// time, CRLF after every record, and no G record (the program is no approved recorder).
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "igc_log.h"

namespace flightdata {

class IgcLogFile {
public:
    // Creates the file. The header's date is the UTC date from which fixes count their
    // utc_s; the records before the first fix are written with that fix, under the date
    // it falls on (a flight that starts after midnight is dated the next day). Throws
    // std::runtime_error naming the file when it cannot be created.
    IgcLogFile(const std::filesystem::path& path, IgcHeader header, std::optional<IgcTask> task = std::nullopt,
               std::vector<std::string> comments = {});
    // Closes the file with what was flown so far (a log of no fixes holds its header).
    ~IgcLogFile();
    IgcLogFile(const IgcLogFile&) = delete;
    IgcLogFile& operator=(const IgcLogFile&) = delete;

    // Writes a B record. A fix earlier than the last one written throws
    // std::invalid_argument; past midnight UTC the time of day starts again from 00:00:00,
    // as the format does it. Throws std::runtime_error naming the file when it cannot write.
    void write_fix(const IgcFix& fix);
    // Writes L records, after those of the header's comments.
    void write_comment(std::string_view text);
    // Writes out what is buffered; throws std::runtime_error naming the file when it can't.
    void flush();
    // Flushes and closes; throws as flush. The destructor closes a file not closed yet.
    void close();

    const std::filesystem::path& path() const { return path_; }

private:
    void write_line(const std::string& line);
    void write_header(int32_t first_utc_s);

    std::FILE* file_ = nullptr;
    std::filesystem::path path_;
    IgcHeader header_;
    std::optional<IgcTask> task_;
    std::vector<std::string> comments_;  // until the header is written
    bool header_written_ = false;
    std::optional<int32_t> last_utc_s_;
    int32_t day_start_utc_s_ = 0;  // utc_s of the midnight the header's date names
    std::string line_;             // reused for every fix
};

}  // namespace flightdata
