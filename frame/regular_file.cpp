// Opening the shared text files only while they are plain files.
#include "regular_file.h"

#include <filesystem>
#include <system_error>

bool regular_file_or_missing(const char* name) {
    std::error_code error;
    const std::filesystem::file_type type = std::filesystem::status(name, error).type();
    return type == std::filesystem::file_type::regular || type == std::filesystem::file_type::not_found;
}

std::FILE* open_regular_file(const char* name, const char* mode) {
    return regular_file_or_missing(name) ? std::fopen(name, mode) : nullptr;
}
