// The glider the page chooses, written for the flight computer and flown at once.
#include "live_glider_menu.h"

#include <fstream>

#include "frame/glider_file.h"
#include "frame/shared_files.h"
#include "host/core/base/host_error.h"
#include "host/scenario/glider_choice.h"

void choose_live_glider(const std::string& glider, double ballast_l, Simulation& simulation, LiveSettings& settings) {
    try {
        const ChosenGlider chosen = glider.empty() ? ChosenGlider{"", 0.0, GliderPolar{}, glider_file_text(GliderPolar{})}
                                                   : choose_library_glider(glider, ballast_l);
        std::ofstream(GLIDER_FILE_NAME, std::ios::binary | std::ios::trunc) << chosen.file_text;
        if (GliderFlight* flight = simulation.flight()) flight->polar = chosen.polar;
        settings.glider = glider;
        settings.ballast_l = glider.empty() ? 0.0 : ballast_l;
    } catch (const HostError&) {
        // The route let only the library's names through; a library changed since keeps the glider flown.
    }
}
