// The sprite: its texture and mask, the texture moved along and turned by three axes.
#include "element_kinds.h"

namespace {

void install(ElementState& state, const BitmapLookup& bitmaps, std::string& error) {
    state.bitmap = bitmaps(state.record->resource_id, error);
    std::string mask_error;
    state.mask = bitmaps(state.record->resource_id + 3, mask_error);
    if (state.mask == nullptr && error.empty()) error = "mask: " + mask_error;
}

void update(ElementState& state, const SimulatorVariables& sim, uint32_t failure_action) {
    if (frozen(state, failure_action)) return;
    auto& sprite = record_of<ELEMENT_SPRITE>(state);
    double x = 0.0;
    double y = 0.0;
    double turn = 0.0;
    if (failure_action != FAIL_ACTION_ZERO) {
        x = axis_offset(sprite.source_var_x, sprite.source_fn_x, sprite.scale_x, sim);
        y = axis_offset(sprite.source_var_y, sprite.source_fn_y, sprite.scale_y, sim);
        turn = axis_offset(sprite.source_var_0, sprite.source_fn_0, sprite.scale_0, sim);
    }
    keep_if_finite(state.offset_x, x);
    keep_if_finite(state.offset_y, y);
    keep_if_finite(state.rotation, turn);
    state.value = turn;
    state.updated = true;
}

void kill(ElementState&) {}

}  // namespace

const ElementKind SPRITE_ELEMENT = {ELEMENT_TYPE_SPRITE, "sprite", install, update, kill};
