// Pipes, folders and devices in place of shared files, and a time limit that frees pipes.
#include "special_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <future>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

const char* special_file_name(SpecialFile kind) {
    switch (kind) {
    case SpecialFile::Pipe: return "a pipe";
    case SpecialFile::Folder: return "a folder";
    case SpecialFile::Device: return "a device";
    }
    return "?";
}

void make_special_file(SpecialFile kind, const fs::path& path) {
    switch (kind) {
    case SpecialFile::Pipe:
        if (mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("cannot make a FIFO " + path.string());
        return;
    case SpecialFile::Folder: fs::create_directory(path); return;
    case SpecialFile::Device: fs::create_symlink("/dev/zero", path); return;
    }
}

bool is_special_file(SpecialFile kind, const fs::path& path) {
    std::error_code error;
    switch (kind) {
    case SpecialFile::Pipe: return fs::is_fifo(fs::symlink_status(path, error));
    case SpecialFile::Folder: return fs::is_directory(fs::symlink_status(path, error));
    case SpecialFile::Device: return fs::is_symlink(fs::symlink_status(path, error)) && fs::is_character_file(path, error);
    }
    return false;
}

bool finishes_within(std::chrono::milliseconds limit, const std::function<void()>& work,
                     const std::vector<fs::path>& pipes) {
    std::signal(SIGPIPE, SIG_IGN);
    std::packaged_task<void()> task(work);
    std::future<void> done = task.get_future();
    std::thread worker(std::move(task));
    const bool in_time = done.wait_for(limit) == std::future_status::ready;
    // Opened for reading and writing, a FIFO has both ends at once: every open() waiting
    // on it goes through, and once closed again, reads find its end and writes fail.
    while (done.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        for (const fs::path& pipe : pipes)
            if (const int end = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK); end >= 0) ::close(end);
    worker.join();
    done.get();  // what the work threw, the test sees
    return in_time;
}
