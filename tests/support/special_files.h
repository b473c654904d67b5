// Names that are not plain files (a pipe, a folder, a device) where a gauge expects its
// shared file, and a time limit for work that would hang on a pipe.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <vector>

enum class SpecialFile { Pipe, Folder, Device };
inline constexpr SpecialFile SPECIAL_FILES[] = {SpecialFile::Pipe, SpecialFile::Folder, SpecialFile::Device};
const char* special_file_name(SpecialFile kind);  // "a pipe", "a folder", "a device"

// Makes path a FIFO without a writer or reader, an empty folder, or a link to /dev/zero
// (a device whose reads never end and whose writes vanish).
void make_special_file(SpecialFile kind, const std::filesystem::path& path);

// Whether path is still what make_special_file made of it.
bool is_special_file(SpecialFile kind, const std::filesystem::path& path);

// Runs work on a thread of its own and says whether it finished within limit. When it
// did not, the pipes are opened and closed again and again until it does, which frees
// an open() waiting on one, so a test that would hang fails instead. A write into a
// pipe freed that way fails quietly: SIGPIPE is ignored from the first call on.
bool finishes_within(std::chrono::milliseconds limit, const std::function<void()>& work,
                     const std::vector<std::filesystem::path>& pipes);
