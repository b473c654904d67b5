// The icon: its pictures, three resource numbers apart, and the one its value selects.
#include "element_kinds.h"

namespace {

void install(ElementState& state, const BitmapLookup& bitmaps, std::string& error) {
    const uint32_t count = record_of<ELEMENT_ICON>(state).picture_count;
    if (count > ICON_MAX_PICTURES) {
        error = "declares " + std::to_string(count) + " pictures, more than " + std::to_string(ICON_MAX_PICTURES);
        return;
    }
    for (uint32_t k = 0; k < count; ++k) {
        std::string missing;
        const Bitmap* picture = bitmaps(state.record->resource_id + 3 * k, missing);
        if (picture == nullptr && error.empty()) error = "picture " + std::to_string(k) + ": " + missing;
        state.pictures.push_back(picture);
    }
}

void update(ElementState& state, const SimulatorVariables& sim, uint32_t failure_action) {
    if (frozen(state, failure_action)) return;
    auto& icon = record_of<ELEMENT_ICON>(state);
    const double value = failure_action == FAIL_ACTION_ZERO ? 0.0 : axis_value(icon.source_var, icon.source_fn, sim);
    state.picture = icon_picture(value, state.pictures.size());
    state.value = value;
    state.updated = true;
}

void kill(ElementState&) {}

}  // namespace

const ElementKind ICON_ELEMENT = {ELEMENT_TYPE_ICON, "icon", install, update, kill};
