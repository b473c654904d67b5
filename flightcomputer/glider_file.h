// The glider file "GLIDER.QVD" at switch-on: the polar the computer flies until the next.
#pragma once

#include "computer_state.h"

// Reads GLIDER_FILE_NAME in the current directory (creating it empty when it is missing)
// and makes its polar the one in force when the five numbers are taken together
// (frame/glider_file.h says when); otherwise the built-in polar is in force. Reads at
// most five short lines, however large the file.
void load_glider_polar(ComputerState& state);
