// Fuzz target: the NMEA reader over any bytes, as a navigation program reads a serial
// port or a socket. The same bytes give the same fixes and counts however they are cut
// into chunks, and every fix it gives is a sound one.
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "host/flightdata/nmea_reader.h"

namespace {

using flightdata::NmeaFix;
using flightdata::NmeaReader;

bool finite_or_absent(const std::optional<double>& value) { return !value || std::isfinite(*value); }

void check_fix(const NmeaFix& fix) {
    fuzz_expect(fix.utc_time_ms >= 0 && fix.utc_time_ms < 86400000, "a fix's time is within the day");
    fuzz_expect(!fix.valid || fix.position.has_value(), "a valid fix has a place");
    if (fix.position) {
        fuzz_expect(std::fabs(fix.position->latitude_deg) <= 90.0, "latitude within -90..90");
        fuzz_expect(std::fabs(fix.position->longitude_deg) <= 180.0, "longitude within -180..180");
    }
    if (fix.date) fuzz_expect(!flightdata::utc_date_problem(*fix.date), "a fix's date is a day of the calendar");
    fuzz_expect(finite_or_absent(fix.ground_speed_kmh) && finite_or_absent(fix.track_deg) &&
                    finite_or_absent(fix.gnss_altitude_m) && finite_or_absent(fix.pressure_altitude_m) &&
                    finite_or_absent(fix.indicated_airspeed_kmh) && finite_or_absent(fix.vario_mps),
                "numbers read are finite");
    fuzz_expect(!fix.track_deg || (*fix.track_deg >= 0.0 && *fix.track_deg < 360.0), "track within [0, 360)");
}

bool same(const NmeaFix& a, const NmeaFix& b) {
    auto lat = [](const NmeaFix& f) { return f.position ? f.position->latitude_deg : -999.0; };
    auto lon = [](const NmeaFix& f) { return f.position ? f.position->longitude_deg : -999.0; };
    return a.utc_time_ms == b.utc_time_ms && a.valid == b.valid && lat(a) == lat(b) && lon(a) == lon(b) &&
           a.fix_quality == b.fix_quality && a.satellites == b.satellites;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    NmeaReader whole;
    std::vector<NmeaFix> all = whole.feed(bytes);
    for (const NmeaFix& fix : all) check_fix(fix);
    fuzz_expect(whole.counts().sentences_read >= 0 && whole.counts().sentences_bad >= 0, "counts are never negative");

    // The same bytes in chunks of a size the input's first byte chooses.
    const std::size_t chunk = size == 0 ? 1 : data[0] % 17 + 1;
    NmeaReader pieces;
    std::vector<NmeaFix> fixes;
    for (std::size_t i = 0; i < size; i += chunk) {
        std::vector<NmeaFix> some = pieces.feed(bytes.substr(i, chunk));
        fixes.insert(fixes.end(), some.begin(), some.end());
    }
    fuzz_expect(fixes.size() == all.size(), "chunks give as many fixes as the whole");
    for (std::size_t i = 0; i < fixes.size() && i < all.size(); ++i)
        fuzz_expect(same(fixes[i], all[i]), "chunks give the same fixes as the whole");
    fuzz_expect(pieces.counts().sentences_read == whole.counts().sentences_read &&
                    pieces.counts().sentences_bad == whole.counts().sentences_bad &&
                    pieces.counts().bytes_skipped == whole.counts().bytes_skipped,
                "chunks give the same counts as the whole");
    return 0;
}
