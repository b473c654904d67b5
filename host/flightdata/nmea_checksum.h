// The NMEA 0183 checksum: the exclusive or of every character between "$" and "*",
// written as two upper-case hexadecimal digits after the "*".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace flightdata {

constexpr uint8_t nmea_checksum(std::string_view body) {
    uint8_t sum = 0;
    for (char c : body) sum = static_cast<uint8_t>(sum ^ static_cast<uint8_t>(c));
    return sum;
}

// "$" body "*" checksum CR LF: one whole sentence, as it goes on the wire.
inline std::string nmea_sentence(std::string_view body) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    uint8_t sum = nmea_checksum(body);
    std::string sentence;
    sentence.reserve(body.size() + 6);
    sentence += '$';
    sentence += body;
    sentence += '*';
    sentence += HEX[sum >> 4];
    sentence += HEX[sum & 0x0F];
    sentence += "\r\n";
    return sentence;
}

static_assert(nmea_checksum("POV,S,123.45") == 0x05, "the OpenVario protocol's own example");

}  // namespace flightdata
