// The status line's words.
#include "navigation/gpsnav/status_line.h"

#include <cmath>
#include <cstdio>

// Builds the terminal status line from a GpsnavStatus, reusing one 160-byte buffer for each part:
// the fix or "no fix yet", the task leg, the NMEA counts, the file's validity, and the source's
// status when it has one.
std::string status_line(const GpsnavStatus& s) {
    char text[160];
    std::string line;
    if (!s.position) {
        line = "no fix yet";
    } else {
        const double latitude = s.position->latitude_deg, longitude = s.position->longitude_deg;
        std::snprintf(text, sizeof text, "fix %.5f%c %.5f%c %.0f km/h", std::fabs(latitude), latitude < 0 ? 'S' : 'N',
                      std::fabs(longitude), longitude < 0 ? 'W' : 'E', s.ground_speed_kmh);
        line = text;
        // The age is shown only while the file is invalid; 7200 ms prints as 7 s because of
        // integer division.
        if (!s.file_valid) line += " (" + std::to_string(s.fix_age_ms / 1000) + " s old)";
    }
    // reached equal to points means the last point is done; otherwise reached 1 of 4 prints as
    // (2/4).
    if (s.reached == s.points)
        std::snprintf(text, sizeof text, " | %s reached, %.1f km away", s.next_point.c_str(), s.distance_km);
    else
        std::snprintf(text, sizeof text, " | next %s (%zu/%zu) %.1f km to fly", s.next_point.c_str(), s.reached + 1, s.points,
                      s.distance_km);
    // The task part is added only when there is a fix.
    if (s.position) line += text;
    std::snprintf(text, sizeof text, " | NMEA %lld read, %lld bad, %lld void, %lld jumps", static_cast<long long>(s.counts.sentences_read),
                  static_cast<long long>(s.counts.sentences_bad), static_cast<long long>(s.void_fixes),
                  static_cast<long long>(s.jumps_refused));
    line += text;
    line += s.file_valid ? " | GPSNAV.QVD valid" : " | GPSNAV.QVD invalid";
    if (!s.source_status.empty()) line += " | " + s.source_status;
    return line;
}
