// The needles show their trim token unchanged; each area sends one trim step.
#include "trimdisplay_callbacks.h"

#include "frame/held_reading.h"
#include "frame/panel_calls.h"
#include "frame/simulator_events.h"
#include "frame/simulator_tokens.h"

namespace {

HeldReading elev_reading, rudder_reading, aileron_reading;

// The three needles share the callback; each keeps a value of its own, told apart by
// the trim token it shows.
HeldReading& reading_of(uint32_t token) {
    switch (token) {
    case TOKEN_RUDDER_TRIM_RAD: return rudder_reading;
    case TOKEN_AILERON_TRIM_RAD: return aileron_reading;
    default: return elev_reading;
    }
}

}  // namespace

FLOAT64 GAUGE_CALL trimdisp_needle_cb(ELEMENT_HEADER* element) {
    const MODULE_VAR& trim = reinterpret_cast<ELEMENT_NEEDLE*>(element)->source_var;
    return reading_of(trim.id).hold(trim.var_value.n);
}

namespace {

uint32_t send_step(uint32_t event_id) {
    trigger_key_event(event_id, 0);
    return 0;
}

}  // namespace

uint32_t GAUGE_CALL trimdisp_elev_up_cb(PIXPOINT*, uint32_t) { return send_step(EVENT_ELEVATOR_TRIM_UP); }
uint32_t GAUGE_CALL trimdisp_elev_down_cb(PIXPOINT*, uint32_t) { return send_step(EVENT_ELEVATOR_TRIM_DOWN); }
uint32_t GAUGE_CALL trimdisp_rudder_right_cb(PIXPOINT*, uint32_t) { return send_step(EVENT_RUDDER_TRIM_RIGHT); }
uint32_t GAUGE_CALL trimdisp_rudder_left_cb(PIXPOINT*, uint32_t) { return send_step(EVENT_RUDDER_TRIM_LEFT); }
uint32_t GAUGE_CALL trimdisp_aileron_up_cb(PIXPOINT*, uint32_t) { return send_step(EVENT_AILERON_TRIM_RIGHT); }
uint32_t GAUGE_CALL trimdisp_aileron_down_cb(PIXPOINT*, uint32_t) { return send_step(EVENT_AILERON_TRIM_LEFT); }
