// The picture a command writes: its format from the file's name, PNG (.png) or JPEG
// (.jpg, .jpeg); any other name is refused before anything is drawn.
#pragma once

#include <cairo.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <memory>
#include <string>

// A drawn picture, destroyed with its owner.
using CairoImage = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// A name ending in .png, .jpg or .jpeg.
CLI::Validator picture_file_name();
// Adds -o,--out, the picture to write: required, its name ending in .png, .jpg or .jpeg.
void add_picture_output(CLI::App& command, std::string& out);
// Writes the image in the format its name asks for, whole or not at all (a picture that
// cannot be finished leaves no file), and says on standard output that it did. Throws
// std::runtime_error naming the file when it cannot.
void write_picture(CairoImage image, const std::filesystem::path& path);
