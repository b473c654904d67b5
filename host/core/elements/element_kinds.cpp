// The table of element kinds, and the axis and picture rules several kinds share.
#include "element_kinds.h"

#include <cmath>

#include "host/core/module/module_variables.h"

namespace {

const ElementKind* const KINDS[] = {&STATIC_IMAGE_ELEMENT, &NEEDLE_ELEMENT, &STRING_ELEMENT,
                                    &SLIDER_ELEMENT,       &ICON_ELEMENT,   &SPRITE_ELEMENT};

}  // namespace

const ElementKind* element_kind(uint32_t element_type) {
    for (const ElementKind* kind : KINDS)
        if (kind->type == element_type) return kind;
    return nullptr;
}

const char* element_type_name(uint32_t element_type) {
    const ElementKind* kind = element_kind(element_type);
    return kind != nullptr ? kind->name : "unknown";
}

double axis_value(MODULE_VAR& var, ELEMENT_CALLBACK callback, const SimulatorVariables& sim) {
    if (var.id == 0 && callback == nullptr) return 0.0;
    refresh_variable(var, sim);
    return callback != nullptr ? callback(&var) : var.var_value.n;
}

double axis_offset(MODULE_VAR& var, ELEMENT_CALLBACK callback, double scale, const SimulatorVariables& sim) {
    if (var.id == 0 && callback == nullptr) return 0.0;
    return axis_value(var, callback, sim) * scale;
}

void keep_if_finite(double& field, double result) {
    if (std::isfinite(result)) field = result;
}

int icon_picture(double value, size_t picture_count) {
    // Written so that NaN fails the test too.
    if (!(value >= 0.0 && value < double(picture_count))) return -1;
    return int(value);
}
