// Where the NMEA sentences of each simulated second go: a file here; a UDP peer or the
// glide computers connected over TCP in the live view.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string_view>

class NmeaOutput {
public:
    virtual ~NmeaOutput() = default;
    // One second's sentences, whole. Never waits for a reader.
    virtual void send(std::string_view sentences) = 0;
};

// The sentences appended to a file, written out every second so that a program that
// follows the file reads each second as it comes.
class NmeaFile : public NmeaOutput {
public:
    // Creates the file; throws std::runtime_error naming it when it cannot.
    explicit NmeaFile(const std::filesystem::path& path);
    ~NmeaFile() override;
    NmeaFile(const NmeaFile&) = delete;
    NmeaFile& operator=(const NmeaFile&) = delete;

    // Throws std::runtime_error naming the file when it cannot write.
    void send(std::string_view sentences) override;

private:
    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
};
