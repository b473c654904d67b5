// The glider file "GLIDER.QVD" at switch-on: the polar the computer flies until the next.
#include "glider_file.h"

#include "frame/glider_file.h"
#include "frame/shared_files.h"

void load_glider_polar(ComputerState& state) {
    const GliderFileReading reading = read_glider_file(GLIDER_FILE_NAME);
    state.polar = reading.taken() ? reading.polar : GliderPolar{};
}
