// Presses, drags and the repeats of a held button.
#include "mouse_delivery.h"

void MouseDelivery::call(uint32_t flags, PIXPOINT face_point) {
    const MouseArea* area = held_.area;
    MOUSE_FUNCTION function = area->record->mouse_function;
    if (function == nullptr) return;
    caller_.call_mouse_function(*held_.gauge, function, {face_point.x - area->box.x, face_point.y - area->box.y}, flags);
}

bool MouseDelivery::press(GaugeInstance& gauge, PIXPOINT face_point) {
    release();
    if (!gauge.installed || !gauge.mouse().registered()) return false;
    const MouseArea* area = gauge.mouse().hit(face_point);
    if (area == nullptr) return false;
    held_ = {&gauge, area, clock_.now_ms(), 0};
    if (area->record->mouse_flags & MOUSE_LEFTSINGLE) call(MOUSE_LEFTSINGLE, face_point);
    held_point_ = face_point;
    return true;
}

void MouseDelivery::drag_to(PIXPOINT face_point) {
    if (held_.gauge == nullptr) return;
    held_point_ = face_point;
    if (held_.area->record->mouse_flags & MOUSE_LEFTDRAG) call(MOUSE_LEFTDRAG, face_point);
}

void MouseDelivery::deliver_repeats() {
    if (held_.gauge == nullptr || !(held_.area->record->mouse_flags & MOUSE_DOWN_REPEAT)) return;
    const int64_t held_ms = clock_.now_ms() - held_.pressed_at_ms;
    const int64_t due = held_ms < REPEAT_DELAY_MS ? 0 : 1 + (held_ms - REPEAT_DELAY_MS) / REPEAT_INTERVAL_MS;
    while (held_.gauge != nullptr && held_.repeats < due) {
        ++held_.repeats;
        call(MOUSE_DOWN_REPEAT, held_point_);
    }
}
