// An IGC flight log as values: the recorder and the flight's header, the declared task,
// the fixes with the values their extensions carry, the recorder's own data and the
// comments. The reader fills one from a file's bytes; the writer takes the same values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/flightdata/geo_position.h"
#include "host/flightdata/utc_date.h"

namespace flightdata {

// The A and H records. Texts are UTF-8 here; the log holds them in the format's characters.
// The datum and altitude references start as our logs write them; the reader leaves
// empty what a log does not say.
struct IgcHeader {
    std::string manufacturer = "XXX";  // A record: three characters; XXX for a recorder that is not IGC-approved
    std::string serial;                // A record: the recorder's three-character serial
    std::string program;               // A record: what follows the serial (ours: the program's name and version)
    UtcDate date;                      // HFDTE: the UTC date of the first fix (a two-digit year 80-99 is 1980-1999)
    int flight_number = 1;             // HFDTE: the flight of that day
    std::string pilot;                 // HFPLT
    std::string crew2;                 // HFCM2
    std::string glider_type;           // HFGTY
    std::string glider_id;             // HFGID
    std::string competition_id;        // HFCID
    std::string recorder_type;         // HFFTY
    std::string firmware_version;      // HFRFW
    std::string hardware_version;      // HFRHW
    std::string gps_receiver;          // HFGPS
    std::string pressure_sensor;       // HFPRS
    std::string datum = "WGS84";       // HFDTM
    std::string gnss_altitude = "GEO";    // HFALG: GEO above the geoid, ELL above the ellipsoid
    std::string pressure_altitude = "ISA";  // HFALP: ISA, the standard atmosphere from 1013.25 hPa
};

// What the extensions of a B record (I record) or a K record (J record) say, in units;
// absent where the log does not declare the code or its characters are not a number.
struct IgcReadings {
    std::optional<double> fix_accuracy_m;          // FXA
    std::optional<double> engine_noise;            // ENL, 0 to 1 of the recorder's scale
    std::optional<double> true_airspeed_kmh;       // TAS
    std::optional<double> indicated_airspeed_kmh;  // IAS
    std::optional<double> ground_speed_kmh;        // GSP
    std::optional<double> heading_true_deg;        // HDT
    std::optional<double> heading_magnetic_deg;    // HDM
    std::optional<double> track_true_deg;          // TRT
    std::optional<double> total_energy_vario_ms;   // VAT
    std::optional<double> vario_ms;                // VAR, uncompensated
    std::optional<double> wind_from_deg;           // WDI
    std::optional<double> wind_speed_kmh;          // WSP
};

// One B record.
struct IgcFix {
    // Seconds after midnight UTC of the header's date; runs on past 86,400 after midnight.
    int32_t utc_s = 0;
    GeoPosition position;
    // 'A' in the log. A fix marked 'V' has no usable place: keep it for its time, never for where it was.
    bool valid = true;
    double pressure_altitude_m = 0.0;        // the standard atmosphere's altitude of the static pressure
    std::optional<double> gnss_altitude_m;   // absent: "00000" in the log
    IgcReadings readings;
};

// One K record: data a recorder logs less often than its fixes (its own wind, vario...).
struct IgcRecorderData {
    int32_t utc_s = 0;  // as IgcFix::utc_s
    IgcReadings readings;
};

// One declaration of an I or J record: the code and where its characters stand.
struct IgcExtension {
    std::string code;    // three capital letters, "TAS"
    int first_byte = 0;  // from 1, as the record counts: the record's letter is byte 1
    int last_byte = 0;   // inclusive
    bool operator==(const IgcExtension&) const = default;
};

struct IgcTaskPoint {
    GeoPosition position;
    std::string name;
};

// The declared task (C records): takeoff, start, the turnpoints, finish, landing.
struct IgcTask {
    UtcDate declared_date;
    int32_t declared_utc_s = 0;  // seconds after midnight UTC of declared_date
    std::string name;            // the text of the first C record
    std::optional<IgcTaskPoint> takeoff;  // absent: written as 0°/0°, as recorders do
    IgcTaskPoint start;
    std::vector<IgcTaskPoint> turnpoints;
    IgcTaskPoint finish;
    std::optional<IgcTaskPoint> landing;  // as takeoff
};

struct IgcLog {
    IgcHeader header;
    std::vector<IgcExtension> fix_extensions;   // the I record
    std::vector<IgcExtension> data_extensions;  // the J record
    std::optional<IgcTask> task;
    std::vector<IgcFix> fixes;                  // in time: utc_s never decreases
    std::vector<IgcRecorderData> recorder_data;  // in the order of the log
    std::vector<std::string> comments;          // each L record's text after the L (its source code first: "XXX...")
    // Every fix's pressure altitude is 0: the recorder had no pressure sensor, and the
    // flight is to be flown on the GNSS altitude.
    bool pressure_altitude_missing = false;
};

}  // namespace flightdata
