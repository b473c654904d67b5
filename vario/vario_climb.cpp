// The variometer's climb: settings from the file, a sample when due, the average.
#include "vario_climb.h"

#include "frame/module_clock.h"
#include "frame/panel_calls.h"
#include "frame/shared_files.h"
#include "vario_settings_file.h"

double vario_sampled_climb(VarioClimb& climb, MODULE_VAR& vertical_speed, MODULE_VAR& airspeed) {
    read_vario_settings_file(SETTINGS_FILE_NAME, climb.settings);
    const int32_t now_ms = module_clock_ms();
    if (vario_sample_due(climb.sampler, now_ms)) {
        lookup_var(&vertical_speed);
        const double vertical_speed_256ths = vertical_speed.var_value.n;
        lookup_var(&airspeed);
        const double airspeed_knots = airspeed.var_value.n;
        vario_take_sample(climb.sampler, climb.settings, now_ms, vertical_speed_256ths, airspeed_knots);
    }
    return vario_needle_value(climb.sampler);
}
