// Choosing and writing a picture's format.
#include "picture_file.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

#include "host/render/frame_encoding.h"
#include "host/render/gauge_renderer.h"

namespace {

std::string extension_of(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return extension;
}

bool is_jpeg(const std::string& extension) { return extension == ".jpg" || extension == ".jpeg"; }

}  // namespace

CLI::Validator picture_file_name() {
    return CLI::Validator(
        [](std::string& text) {
            const std::string extension = extension_of(text);
            if (extension == ".png" || is_jpeg(extension)) return std::string();
            return "the picture's format comes from its name: .png or .jpg, not \"" + text + "\"";
        },
        "FILE.png|FILE.jpg");
}

void add_picture_output(CLI::App& command, std::string& out) {
    command.add_option("-o,--out", out, "The picture to write: FILE.png, or FILE.jpg for JPEG")
        ->required()
        ->check(picture_file_name());
}

void write_picture(CairoImage image, const std::filesystem::path& path) {
    std::filesystem::path partial = path;
    partial += ".partial";
    try {
        if (is_jpeg(extension_of(path))) {
            const std::vector<uint8_t> bytes = encode_jpeg(image.get(), 95);
            std::ofstream out(partial, std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
            out.close();
            if (!out) throw std::runtime_error("cannot write " + path.string());
        } else {
            write_png(image.get(), partial.string());
        }
        std::filesystem::rename(partial, path);
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        throw;
    }
    std::cout << "wrote " << path.string() << "\n";
}
