// The folder the live view's snapshots go to: a new file for each new picture, never one
// written over another, and a bounded number of them.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <vector>

// A snapshot the folder refuses: too many, or too soon after the last.
struct SnapshotRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct SnapshotBounds {
    int max_snapshots = 500;  // a server's life long
    std::chrono::milliseconds min_interval{250};
};

class SnapshotFolder {
public:
    explicit SnapshotFolder(std::filesystem::path folder, SnapshotBounds bounds = {})
        : folder_(std::move(folder)), bounds_(bounds) {}

    struct Saved {
        std::filesystem::path path;
        bool new_file = false;  // false: the picture had been saved already, in path
    };

    // Saves picture number `picture` as PNG, made by encode only when a file is written.
    // The same picture again gives the file it went to. Throws SnapshotRefused past the
    // bounds, and std::runtime_error naming the file when it cannot be written (no file
    // is left behind then).
    Saved save(uint64_t picture, const std::function<std::vector<uint8_t>()>& encode);

private:
    std::filesystem::path folder_;
    SnapshotBounds bounds_;
    std::mutex mutex_;
    int saved_ = 0;
    uint64_t last_picture_ = 0;
    std::filesystem::path last_path_;
    std::chrono::steady_clock::time_point last_saved_at_{};
};
