// What is wrong with a scenario, one Problem from where it is found to where it is
// printed: the file, the line (0 for the whole file) and what is wrong.
#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace scenario {

struct Scenario;

struct Problem {
    std::filesystem::path file;
    int line = 0;  // from 1; 0 for what the whole file lacks
    std::string text;
};

// "FILE:LINE: text", or "FILE: text" for the whole file: as the user reads it.
std::string message(const Problem& problem);

// Thrown for a scenario that cannot be used, with every problem found; what() holds
// their messages, one a line.
struct ScenarioError : std::runtime_error {
    explicit ScenarioError(Problem problem) : ScenarioError(std::vector<Problem>{std::move(problem)}) {}
    explicit ScenarioError(std::vector<Problem> problems);
    std::vector<Problem> problems;
    // From parse: the lines that could be read, so the rest can be checked too.
    std::shared_ptr<const Scenario> readable;
};

// The problems of both lists, in the order of their lines; those of the whole file last.
std::vector<Problem> in_line_order(std::vector<Problem> first, const std::vector<Problem>& second);

}  // namespace scenario
