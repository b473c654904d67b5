// Entering a run folder, and leaving and removing a temporary one.
#include "work_directory.h"

#include "temporary_folder.h"
#include "writable_folder.h"

WorkDirectory::WorkDirectory(const std::string& requested) : previous_(std::filesystem::current_path()) {
    if (requested.empty()) {
        path_ = make_temporary_folder("panel-");
        temporary_ = true;
    } else {
        path_ = std::filesystem::absolute(requested);
        make_writable_folder(path_, "the gauges' working folder");
    }
    std::filesystem::current_path(path_);
}

WorkDirectory::~WorkDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    if (temporary_) std::filesystem::remove_all(path_, ignored);
}
