// The slider: its bitmap, moved by its two axes' values times their scales.
#include "element_kinds.h"

namespace {

void install(ElementState& state, const BitmapLookup& bitmaps, std::string& error) {
    state.bitmap = bitmaps(state.record->resource_id, error);
}

void update(ElementState& state, const SimulatorVariables& sim, uint32_t failure_action) {
    if (frozen(state, failure_action)) return;
    auto& slider = record_of<ELEMENT_SLIDER>(state);
    double x = 0.0;
    double y = 0.0;
    if (failure_action != FAIL_ACTION_ZERO) {
        x = axis_offset(slider.source_var_x, slider.source_fn_x, slider.scale_x, sim);
        y = axis_offset(slider.source_var_y, slider.source_fn_y, slider.scale_y, sim);
    }
    keep_if_finite(state.offset_x, x);
    keep_if_finite(state.offset_y, y);
    state.value = state.offset_y;
    state.updated = true;
}

void kill(ElementState&) {}

}  // namespace

const ElementKind SLIDER_ELEMENT = {ELEMENT_TYPE_SLIDER, "slider", install, update, kill};
