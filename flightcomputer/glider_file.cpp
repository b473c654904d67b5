// The glider file "GLIDER.QVD" at switch-on: the polar the computer flies until the next.
#include "glider_file.h"

#include "frame/glider_file_rules.h"
#include "frame/shared_files.h"

void load_glider_polar(ComputerState& state) {
    state.polar = polar_in_force(GLIDER_FILE_NAME);
}
