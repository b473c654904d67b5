// What the polar commands read and write: a glider by its name, from a polar file or the
// library, and a text file written whole.
#pragma once

#include <filesystem>
#include <string>

#include "host/sim/glider_library.h"

// The glider's three points: from a polar file when one of that name exists, else from
// the library; throws HostError naming the nearest names when neither has it.
LibraryGlider find_glider(const std::string& name);

// Writes the text whole or not at all (through NAME.partial), and says so unless quiet;
// throws HostError when it cannot.
void write_text_file(const std::string& text, const std::filesystem::path& path, bool quiet);
