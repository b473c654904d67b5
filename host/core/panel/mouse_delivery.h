// The mouse as the simulator delivers it: a press clicks the child area under the point;
// while the button is held, repeating areas are called again at the host's repeat rate
// and dragging areas follow the pointer (also outside their box). Points are in face
// pixels of the gauge pressed.
#pragma once

#include <cstdint>

#include "frame/gauge_frame.h"
#include "gauge_instance.h"
#include "host/core/base/sim_clock.h"

// How a mouse function reaches its module: through the host's one way of calling into modules.
class MouseFunctionCaller {
public:
    virtual ~MouseFunctionCaller() = default;
    virtual void call_mouse_function(GaugeInstance& gauge, MOUSE_FUNCTION function, PIXPOINT relative_point,
                                     uint32_t mouse_flags) = 0;
};

class MouseDelivery {
public:
    // Holding the button: the first repeat after this long, then one per repeat interval.
    static constexpr int64_t REPEAT_DELAY_MS = 300;
    static constexpr int64_t REPEAT_INTERVAL_MS = 100;

    MouseDelivery(MouseFunctionCaller& caller, const SimClock& clock) : caller_(caller), clock_(clock) {}

    // Presses at a point of an installed gauge with a registered mouse list; false when no
    // child area is there. A button already held is let go first.
    bool press(GaugeInstance& gauge, PIXPOINT face_point);
    void drag_to(PIXPOINT face_point);
    void release() { held_ = {}; }
    bool button_held() const { return held_.gauge != nullptr; }
    const GaugeInstance* held_gauge() const { return held_.gauge; }

    // The repeats that have come due by the clock's time; the panel calls it every frame.
    void deliver_repeats();

private:
    void call(uint32_t flags, PIXPOINT face_point);

    MouseFunctionCaller& caller_;
    const SimClock& clock_;
    struct HeldButton {
        GaugeInstance* gauge = nullptr;
        const MouseArea* area = nullptr;
        int64_t pressed_at_ms = 0;
        int64_t repeats = 0;
    } held_;
    PIXPOINT held_point_{};
};
