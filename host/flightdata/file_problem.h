// What is wrong with a file of the field's formats, one FileProblem from where it is
// found to where it is printed: the file, the line (0 for the whole file) and what is wrong.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace flightdata {

struct FileProblem {
    std::filesystem::path file;
    int line = 0;  // from 1; 0 for what the whole file lacks
    std::string text;
};

// "FILE:LINE: text", or "FILE: text" for the whole file: as the user reads it.
std::string message(const FileProblem& problem);

// Thrown for a file that cannot be used, with every problem found; what() holds their
// messages, one a line.
struct FileError : std::runtime_error {
    explicit FileError(std::vector<FileProblem> problems);
    std::vector<FileProblem> problems;
};

}  // namespace flightdata
