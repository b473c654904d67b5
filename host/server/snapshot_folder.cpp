// Snapshot files: named by date, time and picture, created exclusively, written whole.
#include "snapshot_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>

#include "host/run/writable_folder.h"

namespace {

std::string timestamp_now() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Opens a file that did not exist: "NAME.png", else "NAME-2.png", "NAME-3.png" ...
int create_new_file(const std::filesystem::path& folder, const std::string& name, std::filesystem::path& path) {
    for (int attempt = 1; attempt < 1000; ++attempt) {
        path = folder / (name + (attempt == 1 ? "" : "-" + std::to_string(attempt)) + ".png");
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

bool write_all(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += size_t(written);
    }
    return true;
}

}  // namespace

SnapshotFolder::Saved SnapshotFolder::save(uint64_t picture, const std::function<std::vector<uint8_t>()>& encode) {
    std::lock_guard lock(mutex_);
    if (auto known = files_.find(picture); picture != 0 && known != files_.end()) return {known->second, false};
    if (saved_ >= bounds_.max_snapshots)
        throw SnapshotRefused("this server has saved " + std::to_string(bounds_.max_snapshots) + " snapshots, its most");
    auto now = now_();
    if (saved_ > 0 && now - last_saved_at_ < bounds_.min_interval) throw SnapshotRefused("one snapshot at a time: try again shortly");

    std::vector<uint8_t> png = encode();
    make_writable_folder(folder_, "the snapshots");
    std::filesystem::path path;
    int fd = create_new_file(folder_, "snapshot-" + timestamp_now() + "-picture" + std::to_string(picture), path);
    if (fd < 0) throw std::runtime_error(path.string() + ": cannot create the snapshot: " + std::strerror(errno));
    bool written = write_all(fd, png);
    int saved_errno = errno;
    if (::close(fd) != 0) written = false;
    if (!written) {
        std::filesystem::remove(path);
        throw std::runtime_error(path.string() + ": cannot write the snapshot: " + std::strerror(saved_errno));
    }
    ++saved_;
    files_[picture] = path;
    last_saved_at_ = now;
    return {path, true};
}
