// A folder the program is about to write into, created and checked first, so that a
// folder that cannot be written is said plainly with its path rather than as the
// failure of some file inside it.
#pragma once

#include <filesystem>
#include <string>

// Creates the folder (and its parents) when missing. Throws HostError "cannot create the
// folder PATH (for WHAT): REASON" or "cannot write in the folder PATH (for WHAT): ...".
void make_writable_folder(const std::filesystem::path& folder, const std::string& what);
