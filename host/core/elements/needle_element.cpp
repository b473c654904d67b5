// The needle: its bitmap and table directions at install; at each update the source
// variable, the callback (of either header version) and the angle it turns to.
#include <cmath>

#include "element_kinds.h"
#include "host/core/module/module_variables.h"
#include "needle_angle.h"

namespace {

bool is_version_800(const ELEMENT_HEADER* record) {
    return record->gauge_header != nullptr && record->gauge_header->gauge_header_version == GAUGE_HEADER_VERSION_800;
}

void install(ElementState& state, const BitmapLookup& bitmaps, std::string& error) {
    auto& needle = record_of<ELEMENT_NEEDLE>(state);
    state.bitmap = bitmaps(state.record->resource_id, error);
    if (needle.nonlinearity != nullptr && needle.nonlinearity_table_size > 0) {
        state.table_degrees = table_degrees(state.record->position, needle.nonlinearity, needle.nonlinearity_table_size);
        for (size_t row = 0; row < state.table_degrees.size(); ++row)
            needle.nonlinearity[row].degrees = state.table_degrees[row];
    }
}

void update(ElementState& state, const SimulatorVariables& sim, uint32_t failure_action) {
    if (frozen(state, failure_action)) return;
    auto& needle = record_of<ELEMENT_NEEDLE>(state);
    double value = 0.0;
    if (failure_action != FAIL_ACTION_ZERO) {
        refresh_variable(needle.source_var, sim);
        value = needle.source_var.var_value.n;
        if (is_version_800(state.record)) {
            auto& needle_800 = record_of<ELEMENT_NEEDLE_800>(state);
            if (needle_800.element_callback != nullptr) value = needle_800.element_callback(state.record);
        } else if (needle.source_fn != nullptr) {
            value = needle.source_fn(&needle.source_var);
        }
    }
    const double goal = state.table_degrees.empty() ? value : table_angle(needle.nonlinearity, state.table_degrees, value);
    // A value that is no number leaves the needle where it was.
    if (std::isfinite(goal)) state.angle = state.updated ? limit_turn(state.angle, goal, needle.max_degrees_per_tick) : goal;
    state.value = value;
    state.updated = true;
}

void kill(ElementState&) {}

}  // namespace

const ElementKind NEEDLE_ELEMENT = {ELEMENT_TYPE_NEEDLE, "needle", install, update, kill};
