// A glider by its name, and a text file written whole.
#include "polar_files.h"

#include <fstream>
#include <iostream>

#include "host/core/base/host_error.h"
#include "host/sim/polar_file.h"
#include "program_paths.h"

namespace fs = std::filesystem;

LibraryGlider find_glider(const std::string& name) {
    std::error_code error;
    if (fs::is_regular_file(name, error)) return {fs::path(name).filename().string(), read_polar_file(name)};
    if (fs::exists(name, error)) throw HostError(name + ": not a polar file");
    const fs::path csv = find_glider_library();
    const auto library = read_glider_library(csv);
    if (const LibraryGlider* glider = find_library_glider(library, name)) return *glider;
    throw HostError("no polar file and no glider \"" + name + "\" in " + csv.string() + library_names_like(library, name));
}

void write_text_file(const std::string& text, const fs::path& path, bool quiet) {
    fs::path partial = path;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        if (!out) {
            std::error_code ignored;
            fs::remove(partial, ignored);
            throw HostError("cannot write " + path.string());
        }
    }
    std::error_code error;
    fs::rename(partial, path, error);
    if (error) {
        fs::remove(partial, error);
        throw HostError("cannot write " + path.string());
    }
    if (!quiet) std::cout << "wrote " << path.string() << "\n";
}
