// Where the panel program finds what it needs when the command line does not say: the
// gauge modules, the panel configurations and the scenarios, looked for beside the
// program itself, so that every command works from any folder. Two layouts are known:
//
//   build tree     build/panel, build/modules/; panels/, scenarios/ and gliders/ in the source tree
//   installed      PREFIX/bin/panel, PREFIX/lib/glider-panel/modules/,
//                  PREFIX/share/glider-panel/{panels,scenarios,gliders}/
//   Windows zip    panel.exe with the .gau files in Gauges/ (or modules/) beside it
#pragma once

#include <filesystem>
#include <string>

// The folder the running program lies in; throws HostError when it cannot be told.
std::filesystem::path program_folder();

// The first modules folder of the layouts above that exists; throws HostError naming
// the places tried when none does.
std::filesystem::path default_modules_folder();

// A panel configuration or scenario named on the command line: the path as given when it
// exists, else the file of that name (".cfg" or ".txt" may be left out) in the panels or
// scenarios folder beside the program. Throws HostError naming what was tried and the
// files of that kind there are.
std::filesystem::path find_panel_file(const std::string& name);
std::filesystem::path find_scenario_file(const std::string& name);

// The first folder beside the program that holds panel configurations, or empty.
std::filesystem::path panels_folder();

// A module named on the command line: the path as given when it exists, else MODULE.so
// (MODULE.gau on Windows) in the default modules folder, or the module there whose gauge
// has that name ("Corvantis T-KOR"); a bare name found in none throws HostError listing
// the modules of that folder.
std::filesystem::path find_module_file(const std::string& name);

// The library of gliders, gliders.csv in the gliders folder beside the program; throws
// HostError naming the places tried when there is none.
std::filesystem::path find_glider_library();
