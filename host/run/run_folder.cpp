// Making, completing and abandoning a run's folder.
#include "run_folder.h"

#include <ctime>
#include <fstream>
#include <system_error>
#include <vector>

#include "host/core/base/host_error.h"

namespace fs = std::filesystem;

namespace {

fs::path sibling(const fs::path& folder, const char* suffix) {
    fs::path path = folder;
    path += suffix;
    return path;
}

bool empty_or_missing(const fs::path& folder) {
    std::error_code error;
    if (!fs::exists(folder, error)) return true;
    return fs::is_directory(folder, error) && fs::is_empty(folder, error);
}

}  // namespace

RunFolder::RunFolder(fs::path final_path, bool replace)
    : final_(fs::absolute(std::move(final_path))), path_(sibling(final_, ".partial")), current_(path_), replace_(replace) {
    std::error_code error;
    if (fs::exists(final_, error) && !fs::is_directory(final_, error))
        throw HostError(final_.string() + " is a file, not a folder for the run");
    if (!replace_ && !empty_or_missing(final_))
        throw HostError(final_.string() + " holds an earlier run or other files; choose another folder, or add --force "
                                          "to replace it");
    fs::create_directories(path_, error);
    if (error) throw HostError("cannot make the run folder " + path_.string() + ": " + error.message());
    // Held before anything in it is touched: a run filling it now keeps its files.
    lock_.emplace(path_);
    // A partial folder left by a run that could not even clean up is of no use; an empty
    // one is the claim fresh_run_path made for this run.
    std::vector<fs::path> stale;
    for (const fs::directory_entry& entry : fs::directory_iterator(path_, error)) stale.push_back(entry.path());
    for (const fs::path& entry : stale) fs::remove_all(entry, error);
}

RunFolder::~RunFolder() {
    if (!done_) abandon("the run stopped before it was complete");
}

void RunFolder::complete() {
    std::error_code error;
    if (replace_) fs::remove_all(final_, error);
    else fs::remove(final_, error);  // an empty folder asked for
    fs::rename(path_, final_, error);
    if (error) throw HostError("cannot rename " + path_.string() + " to " + final_.string() + ": " + error.message());
    current_ = final_;
    done_ = true;
}

fs::path RunFolder::incomplete_path() const { return sibling(final_, ".incomplete"); }

void RunFolder::abandon(const std::string& why) noexcept {
    if (done_) return;
    done_ = true;
    try {
        std::ofstream(path_ / "INCOMPLETE.txt") << "This run is not complete: " << why << "\n";
        const fs::path incomplete = incomplete_path();
        std::error_code error;
        fs::remove_all(incomplete, error);
        fs::rename(path_, incomplete, error);
        current_ = error ? path_ : incomplete;
    } catch (...) {
        // Left under its partial name: still never taken for a whole run.
    }
}

fs::path fresh_run_path() {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    const auto taken = [](const fs::path& path) {
        std::error_code error;
        return fs::exists(path, error) || fs::exists(sibling(path, ".incomplete"), error);
    };
    const fs::path runs = fs::absolute("runs");
    std::error_code error;
    fs::create_directories(runs, error);
    for (int n = 1; n < 1000 && !error; ++n) {
        const fs::path dir = runs / (n == 1 ? std::string(stamp) : std::string(stamp) + "-" + std::to_string(n));
        // Claimed by creating its partial folder, which only one process can: two runs
        // started in the same second get a folder each.
        if (!taken(dir) && fs::create_directory(sibling(dir, ".partial"), error)) return dir;
    }
    throw HostError("cannot make a run folder in " + runs.string() + (error ? ": " + error.message() : ""));
}
