// Problems printed as the user reads them, and kept in the order of their lines.
#include "scenario_problem.h"

#include <algorithm>
#include <limits>

namespace scenario {

std::string message(const Problem& problem) {
    const std::string place = problem.line > 0 ? ":" + std::to_string(problem.line) : "";
    return problem.file.string() + place + ": " + problem.text;
}

ScenarioError::ScenarioError(std::vector<Problem> problems_found)
    : std::runtime_error([&] {
          std::string all;
          for (const Problem& problem : problems_found) all += (all.empty() ? "" : "\n") + message(problem);
          return all;
      }()),
      problems(std::move(problems_found)) {}

std::vector<Problem> in_line_order(std::vector<Problem> first, const std::vector<Problem>& second) {
    first.insert(first.end(), second.begin(), second.end());
    const auto order = [](const Problem& problem) {
        return problem.line > 0 ? problem.line : std::numeric_limits<int>::max();
    };
    std::stable_sort(first.begin(), first.end(),
                     [&](const Problem& a, const Problem& b) { return order(a) < order(b); });
    return first;
}

}  // namespace scenario
