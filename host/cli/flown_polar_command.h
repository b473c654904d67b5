// `panel polar --fit SOURCE`: the polar a glider flew, fitted from a run folder or an IGC
// log, printed with its polar line and glider file, beside a glider when asked, drawn.
#pragma once

#include <string>

struct FlownPolarOptions {
    std::string source;         // a run folder or an IGC log
    std::string compare;        // a glider to set beside the fit; empty: none
    double mass_kg = -1.0;      // below 0: the run's glider's, or the compared glider's
    double wing_area_m2 = -1.0; // as the mass
    std::string out;            // the glider file to write; empty: none
    std::string plot;           // the picture to draw; empty: none
    bool quiet = false;
};

// Prints the fit and writes what is asked; throws HostError (nothing written) when no
// polar is fitted, saying why.
int fit_flown_polar(const FlownPolarOptions& options);
