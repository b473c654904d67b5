// Finding the program's own folder and the files laid out around it.
#include "program_paths.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include <algorithm>
#include <optional>
#include <vector>

#include "host/core/base/host_error.h"
#include "host/core/module/module_library.h"

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
constexpr const char* MODULE_EXTENSION = ".gau";
#else
constexpr const char* MODULE_EXTENSION = ".so";
#endif

// The folders a kind of file is looked for in, in order.
std::vector<fs::path> data_folders(const char* kind) {
    const fs::path program = program_folder();
    std::vector<fs::path> folders = {program.parent_path() / "share" / "glider-panel" / kind};
#ifdef GAUGE_SOURCE_DIR
    folders.push_back(fs::path(GAUGE_SOURCE_DIR) / kind);  // a build tree's program
#endif
    return folders;
}

bool is_file(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// The names of the files with the extension in the folders, without it, sorted and once each.
std::string names_in(const std::vector<fs::path>& folders, const char* extension) {
    std::vector<std::string> names;
    for (const fs::path& folder : folders) {
        std::error_code error;
        for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
            if (entry->path().extension() == extension && is_file(entry->path()))
                names.push_back(entry->path().stem().string());
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text.empty() ? "none" : text;
}

// The modules of the folder to offer for a name not found: our gauges (the build's list),
// not the other modules a folder may hold (the tests' fixtures, the sound library); all
// of them when none of ours is there.
std::string gauge_modules_in(const fs::path& folder) {
#ifdef GAUGE_MODULE_NAMES
    std::vector<std::string> ours;
    const std::string built = GAUGE_MODULE_NAMES;
    for (std::size_t start = 0; start < built.size();) {
        const std::size_t comma = std::min(built.find(',', start), built.size());
        const std::string name = built.substr(start, comma - start);
        if (is_file(folder / (name + MODULE_EXTENSION))) ours.push_back(name);
        start = comma + 1;
    }
    std::sort(ours.begin(), ours.end());
    std::string text;
    for (const std::string& name : ours) text += (text.empty() ? "" : ", ") + name;
    if (!text.empty()) return text;
#endif
    return names_in({folder}, MODULE_EXTENSION);
}

// The module in the folder whose gauge has that name ("Corvantis T-KOR"), looked up only
// when no file has the name: each module is opened to read its header's name.
std::optional<fs::path> module_of_gauge(const fs::path& folder, const std::string& gauge_name) {
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (entry->path().extension() != MODULE_EXTENSION || !is_file(entry->path())) continue;
        try {
            const auto module = ModuleLibrary::load(entry->path().string());
            if (module->gauge().gauge_name != nullptr && gauge_name == module->gauge().gauge_name) return entry->path();
        } catch (const HostError&) {
            // not a module we can open: not the one named
        }
    }
    return std::nullopt;
}

fs::path find_data_file(const std::string& name, const char* kind, const char* extension) {
    const std::string what = std::string(kind) == "panels" ? "panel configuration" : "scenario";
    if (is_file(name)) return fs::absolute(name);
    std::error_code error;
    if (fs::is_directory(name, error)) throw HostError(name + ": a folder, not a " + what + " file");
    std::string tried = name;
    // A bare name is looked for beside the program: "glider" finds panels/glider.cfg.
    if (fs::path(name).filename() == fs::path(name)) {
        for (const fs::path& folder : data_folders(kind))
            for (const fs::path& candidate : {folder / name, folder / (name + extension)}) {
                if (is_file(candidate)) return candidate;
                tried += ", " + candidate.string();
            }
    }
    throw HostError("no such " + what + " file: " + tried + "; the " + kind + " beside the program are " +
                    names_in(data_folders(kind), extension));
}

}  // namespace

fs::path program_folder() {
#ifdef _WIN32
    char name[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, name, sizeof name);
    if (length == 0 || length == sizeof name) throw HostError("cannot tell where the panel program lies");
    return fs::path(std::string(name, length)).parent_path();
#else
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error) throw HostError("cannot tell where the panel program lies");
    return program.parent_path();
#endif
}

fs::path default_modules_folder() {
    const fs::path program = program_folder();
    const fs::path candidates[] = {program / "modules", program / "Gauges",
                                   program.parent_path() / "lib" / "glider-panel" / "modules"};
    std::string tried;
    for (const fs::path& folder : candidates) {
        std::error_code error;
        if (fs::is_directory(folder, error)) return folder;
        tried += (tried.empty() ? "" : ", ") + folder.string();
    }
    throw HostError("no gauge modules beside the panel program (looked in " + tried + "); name the folder with --modules");
}

fs::path panels_folder() {
    for (const fs::path& folder : data_folders("panels")) {
        std::error_code error;
        if (fs::is_directory(folder, error)) return folder;
    }
    return {};
}

fs::path find_panel_file(const std::string& name) { return find_data_file(name, "panels", ".cfg"); }

fs::path find_scenario_file(const std::string& name) { return find_data_file(name, "scenarios", ".txt"); }

fs::path find_module_file(const std::string& name) {
    if (is_file(name)) return fs::absolute(name);
    // A bare name, or a gauge's name, which may hold spaces: "Corvantis T-KOR".
    if (fs::path(name).filename() == fs::path(name)) {
        const fs::path folder = default_modules_folder();
        for (const fs::path& candidate : {folder / name, folder / (name + MODULE_EXTENSION)})
            if (is_file(candidate)) return candidate;
        if (const std::optional<fs::path> named = module_of_gauge(folder, name)) return *named;
        std::error_code error;
        if (!fs::exists(name, error))
            throw HostError("no such module: " + name + " (not here, nor in " + folder.string() +
                            ", by file or gauge name); the gauges there are " + gauge_modules_in(folder));
    }
    return fs::absolute(name);  // the loader says what is wrong with it
}

fs::path find_glider_library() {
    std::string tried;
    for (const fs::path& folder : data_folders("gliders")) {
        if (is_file(folder / "gliders.csv")) return folder / "gliders.csv";
        tried += (tried.empty() ? "" : ", ") + (folder / "gliders.csv").string();
    }
    throw HostError("no glider library beside the panel program (looked for " + tried + ")");
}
