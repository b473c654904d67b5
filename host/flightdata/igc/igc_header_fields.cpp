// The header's texts as data.
#include "igc_header_fields.h"

#include <array>

namespace flightdata {

namespace {

constexpr std::array<IgcHeaderField, 13> FIELDS{{
    {"PLT", "PILOTINCHARGE", &IgcHeader::pilot, true},
    {"CM2", "CREW2", &IgcHeader::crew2, true},
    {"GTY", "GLIDERTYPE", &IgcHeader::glider_type, true},
    {"GID", "GLIDERID", &IgcHeader::glider_id, true},
    {"DTM", "GPSDATUM", &IgcHeader::datum, true},
    {"RFW", "FIRMWAREVERSION", &IgcHeader::firmware_version, true},
    {"RHW", "HARDWAREVERSION", &IgcHeader::hardware_version, true},
    {"FTY", "FRTYPE", &IgcHeader::recorder_type, true},
    {"GPS", "RECEIVER", &IgcHeader::gps_receiver, true},
    {"PRS", "PRESSALTSENSOR", &IgcHeader::pressure_sensor, true},
    {"ALG", "ALTGPS", &IgcHeader::gnss_altitude, true},
    {"ALP", "ALTPRESSURE", &IgcHeader::pressure_altitude, true},
    {"CID", "COMPETITIONID", &IgcHeader::competition_id, false},
}};

}  // namespace

std::span<const IgcHeaderField> igc_header_fields() { return FIELDS; }

}  // namespace flightdata
