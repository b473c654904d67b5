// The folder the live view's snapshots go to: a new file for each new picture, never one
// written over another, and a bounded number of them.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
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
    // Where the interval between snapshots is read from; a test sets its own.
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    explicit SnapshotFolder(std::filesystem::path folder, SnapshotBounds bounds = {},
                            Clock now = std::chrono::steady_clock::now)
        : folder_(std::move(folder)), bounds_(bounds), now_(std::move(now)) {}

    struct Saved {
        std::filesystem::path path;
        bool new_file = false;  // false: the picture had been saved already, in path
    };

    // Saves picture number `picture` as PNG, made by encode only when a file is written.
    // A picture saved before gives the file it went to, even after newer ones, so that a
    // request that waited while another saved a newer picture makes no second file of it.
    // Throws SnapshotRefused past the bounds, and std::runtime_error naming the file when
    // it cannot be written (no file is left behind then).
    Saved save(uint64_t picture, const std::function<std::vector<uint8_t>()>& encode);

private:
    std::filesystem::path folder_;
    SnapshotBounds bounds_;
    Clock now_;
    std::mutex mutex_;
    int saved_ = 0;
    std::map<uint64_t, std::filesystem::path> files_;  // picture number -> its file
    std::chrono::steady_clock::time_point last_saved_at_{};
};
