// The audio variometer's module-wide state, its gauge callback, its knob's pointer and
// its two mouse areas.
#pragma once

#include "frame/gauge_frame.h"
#include "vario/vario_climb.h"

// Declared with the gauge's records: bound at initialize (vertical speed first), looked
// up by the shared climb sampling when a sample is due.
extern MODULE_VAR toon_vs_var;        // TOKEN_VERTICAL_SPEED_256THS_MS
extern MODULE_VAR toon_airspeed_var;  // TOKEN_AIRSPEED_KNOTS

// Owned by the module from load to unload; a panel's kill and install leave them alone.
extern VarioClimb toon_climb;
extern int32_t toon_volume_step;  // 0 off, up to TOON_VOLUME_STEPS; off at load

// The stages the gauge acts on; the host tells it of others too.
constexpr int32_t TOON_SERVICE_PRE_INITIALIZE = 4;
constexpr int32_t TOON_SERVICE_PRE_UPDATE = 6;
constexpr int32_t TOON_SERVICE_PRE_KILL = 12;

// Binds the variables at initialize; at every update samples the climb as the variometer
// does and keeps the sound fed; closes the sound device at kill.
void GAUGE_CALL toon_gauge_cb(GAUGEHDR* header, int32_t service, uint32_t datum);

// The knob pointer's angle in degrees, clockwise from 3 o'clock.
FLOAT64 GAUGE_CALL toon_knob_cb(ELEMENT_HEADER* element);

// One step of the knob down (towards OFF) and up (louder), stopping at the ends.
uint32_t GAUGE_CALL toon_knob_down_cb(PIXPOINT* point, uint32_t mouse_flags);
uint32_t GAUGE_CALL toon_knob_up_cb(PIXPOINT* point, uint32_t mouse_flags);
