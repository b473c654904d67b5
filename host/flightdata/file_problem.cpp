// Messages of file problems.
#include "host/flightdata/file_problem.h"

namespace flightdata {
namespace {

std::string messages(const std::vector<FileProblem>& problems) {
    std::string text;
    for (const FileProblem& problem : problems) {
        if (!text.empty()) text += '\n';
        text += message(problem);
    }
    return text;
}

}  // namespace

std::string message(const FileProblem& problem) {
    std::string text = problem.file.string();
    if (problem.line > 0) text += ":" + std::to_string(problem.line);
    return text + ": " + problem.text;
}

FileError::FileError(std::vector<FileProblem> problems_found)
    : std::runtime_error(messages(problems_found)), problems(std::move(problems_found)) {}

}  // namespace flightdata
