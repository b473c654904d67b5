// The static image: its bitmap, and the image record through which the module reads the
// installed size.
#include "element_kinds.h"

namespace {

void install(ElementState& state, const BitmapLookup& bitmaps, std::string& error) {
    state.bitmap = bitmaps(state.record->resource_id, error);
    // The module reads the installed size through image_data; it gets a record even when
    // the bitmap is missing, so it never follows a null pointer.
    state.image_info = std::make_unique<IMAGE_INFO>();
    if (state.bitmap != nullptr) state.image_info->dim = {state.bitmap->width, state.bitmap->height};
    record_of<ELEMENT_STATIC_IMAGE>(state).image_data = state.image_info.get();
}

void update(ElementState&, const SimulatorVariables&, uint32_t) {}

void kill(ElementState& state) { record_of<ELEMENT_STATIC_IMAGE>(state).image_data = nullptr; }

}  // namespace

const ElementKind STATIC_IMAGE_ELEMENT = {ELEMENT_TYPE_STATIC_IMAGE, "static image", install, update, kill};
