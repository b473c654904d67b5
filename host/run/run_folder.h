// A run's folder, filled under a temporary name beside its final one and renamed to it
// only once the run is complete, so that a folder under the final name always holds a
// whole run. A run that fails or is interrupted is left under "NAME.incomplete", with a
// note in it saying why.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "folder_lock.h"

class RunFolder {
public:
    // Refuses (HostError) a final folder that exists and is not empty, unless replace is
    // set; then the old folder goes when the new one is complete. Refuses too, at once,
    // a folder another run is filling now: the folder is held until this object goes.
    RunFolder(std::filesystem::path final_path, bool replace);
    // An incomplete run left behind if neither complete() nor abandon() was called.
    ~RunFolder();
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    // Where the run writes meanwhile.
    const std::filesystem::path& path() const { return path_; }
    const std::filesystem::path& final_path() const { return final_; }
    // Where abandon() leaves it: NAME.incomplete.
    std::filesystem::path incomplete_path() const;
    // Where it lies now: the final folder once complete, the incomplete one once abandoned.
    const std::filesystem::path& current() const { return current_; }

    // Renames the folder to its final name. Throws HostError when it cannot.
    void complete();
    // Leaves the folder as NAME.incomplete with INCOMPLETE.txt saying why; never throws.
    void abandon(const std::string& why) noexcept;

private:
    std::filesystem::path final_;
    std::filesystem::path path_;
    std::filesystem::path current_;
    bool replace_;
    bool done_ = false;
    std::optional<FolderLock> lock_;
};

// A fresh runs/<date>-<time> folder's name under the current folder, not yet taken, and
// claimed for this process by creating its (empty) NAME.partial. Throws HostError when
// runs/ cannot be written.
std::filesystem::path fresh_run_path();
