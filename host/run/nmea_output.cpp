// The NMEA file.
#include "nmea_output.h"

#include <stdexcept>

NmeaFile::NmeaFile(const std::filesystem::path& path) : path_(path) {
    file_ = std::fopen(path.string().c_str(), "wb");
    if (file_ == nullptr) throw std::runtime_error("cannot write the NMEA file " + path.string());
}

NmeaFile::~NmeaFile() {
    if (file_ != nullptr) std::fclose(file_);
}

void NmeaFile::send(std::string_view sentences) {
    if (std::fwrite(sentences.data(), 1, sentences.size(), file_) != sentences.size() || std::fflush(file_) != 0)
        throw std::runtime_error("cannot write the NMEA file " + path_.string());
}
