// The trim handle's mouse function: reads the face's installed height, asks trim_drag for
// the position and sends it.
#include "trimhandle_callbacks.h"

#include "frame/panel_calls.h"
#include "frame/simulator_events.h"
#include "trim_drag.h"

uint32_t GAUGE_CALL trim_drag_cb(PIXPOINT* point, uint32_t) {
    int32_t face_height = trim_face.image_data != nullptr ? trim_face.image_data->dim.y : 0;
    trigger_key_event(EVENT_ELEVATOR_TRIM_SET, static_cast<uint32_t>(trim_position_at(point->y, face_height)));
    return 0;
}
