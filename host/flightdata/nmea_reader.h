// Reads an NMEA 0183 stream fed in chunks of any size (a serial port, a socket, a file)
// and gives back the fixes of its $--RMC and $--GGA sentences, from any talker. Every
// sentence's checksum is checked; a sentence that is bad (checksum wrong or missing, cut
// short by the next "$", longer than any sentence, a field that cannot be read) is
// counted and skipped, and bytes between sentences are skipped. Lines may end in CR LF,
// LF or CR.
//
// A fix is given for every RMC and GGA sentence read: what that sentence says, with what
// the other of the two said for the same UTC time before it (so the second of a pair is
// the whole fix), and the latest air data ($PGRMZ pressure altitude, $POV vario and
// airspeeds) read before it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/flightdata/nmea_fix.h"
#include "host/flightdata/nmea_fields.h"

namespace flightdata {

struct NmeaCounts {
    int64_t sentences_read = 0;  // whole, checksum good, fields readable (of any kind)
    int64_t sentences_bad = 0;   // counted and skipped
    int64_t bytes_skipped = 0;   // outside any sentence
};

class NmeaReader {
public:
    // The fixes completed by these bytes, in order.
    std::vector<NmeaFix> feed(std::string_view bytes);

    const NmeaCounts& counts() const { return counts_; }
    // What was wrong with the last bad sentence ("checksum wrong"), for a status line.
    const std::string& last_problem() const { return last_problem_; }

private:
    void end_sentence(std::vector<NmeaFix>& fixes);
    void bad(std::string problem);
    bool read_rmc(const NmeaSentence& sentence);
    bool read_gga(const NmeaSentence& sentence);
    bool read_pgrmz(const NmeaSentence& sentence);
    bool read_pov(const NmeaSentence& sentence);
    void start_time(int32_t utc_time_ms);

    std::string sentence_;  // after "$", while in a sentence
    bool in_sentence_ = false;
    NmeaCounts counts_;
    std::string last_problem_;

    NmeaFix fix_;  // of the latest time read, with the latest air data
    bool have_time_ = false;
    bool rmc_seen_ = false, gga_seen_ = false;
    bool rmc_valid_ = false, gga_valid_ = false;
};

}  // namespace flightdata
