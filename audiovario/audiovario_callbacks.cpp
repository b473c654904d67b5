// The audio variometer's glue: the shared climb sampling, the tone for it, the pump.
#include "audiovario_callbacks.h"

#include "audiovario_geometry.h"
#include "frame/module_clock.h"
#include "frame/panel_calls.h"
#include "frame/units.h"
#include "sound_device.h"
#include "sound_pump.h"
#include "vario_tone.h"

VarioClimb toon_climb;
int32_t toon_volume_step = 0;

namespace {

SoundPump pump(platform_sound_device);

// Each step louder by about a half again as much as the last: quiet, cockpit, loud, full.
constexpr double LEVELS[TOON_VOLUME_STEPS + 1] = {0.0, 0.15, 0.3, 0.55, 0.9};

void update_sound() {
    const double climb_256ths = vario_sampled_climb(toon_climb, toon_vs_var, toon_airspeed_var);
    pump.update({.wall_ms = platform_wall_clock_ms(),
                 .module_ms = module_clock_ms(),
                 .level = LEVELS[toon_volume_step],
                 .tone = vario_tone(climb_256ths / VERTICAL_SPEED_256THS_PER_MS)});
}

}  // namespace

void GAUGE_CALL toon_gauge_cb(GAUGEHDR*, int32_t service, uint32_t) {
    switch (service) {
        case TOON_SERVICE_PRE_INITIALIZE:
            initialize_var(&toon_vs_var);
            initialize_var(&toon_airspeed_var);
            break;
        case TOON_SERVICE_PRE_UPDATE:
            update_sound();
            break;
        case TOON_SERVICE_PRE_KILL:
            pump.close();
            break;
        default:
            break;  // the other stages change nothing
    }
}

FLOAT64 GAUGE_CALL toon_knob_cb(ELEMENT_HEADER*) {
    return TOON_OFF_ANGLE_DEG + TOON_STEP_ANGLE_DEG * toon_volume_step;
}

uint32_t GAUGE_CALL toon_knob_down_cb(PIXPOINT*, uint32_t flags) {
    if (toon_volume_step > 0) --toon_volume_step;
    return flags;
}

uint32_t GAUGE_CALL toon_knob_up_cb(PIXPOINT*, uint32_t flags) {
    if (toon_volume_step < TOON_VOLUME_STEPS) ++toon_volume_step;
    return flags;
}
