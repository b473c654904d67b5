// Runs a field tool over a text through temporary files.
#include "field_tool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace flightdata_test {

std::string run_field_tool(const std::string& command, const std::string& input) {
    static std::atomic<int> counter{0};
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("flightdata-tool-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(folder);
    std::filesystem::path in = folder / "in", out = folder / "out";
    std::ofstream(in, std::ios::binary) << input;
    std::string line = command + " < '" + in.string() + "' > '" + out.string() + "'";
    int status = std::system(line.c_str());
    std::ostringstream output;
    output << std::ifstream(out, std::ios::binary).rdbuf();
    std::filesystem::remove_all(folder);
    EXPECT_EQ(status, 0) << line;
    return status == 0 ? output.str() : std::string();
}

}  // namespace flightdata_test
