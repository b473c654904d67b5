// Tokens and failure keys from an installed gauge's records.
#include "gauge_reads.h"

namespace {

void add(std::set<uint32_t>& tokens, const MODULE_VAR& var) {
    if (var.id != 0) tokens.insert(var.id);
}

}  // namespace

std::set<uint32_t> tokens_read(const GaugeInstance& gauge) {
    std::set<uint32_t> tokens = gauge.bound_tokens();
    for (const ElementState& state : gauge.chain().elements()) {
        const ELEMENT_HEADER& record = *state.record;
        switch (record.element_type) {
            case ELEMENT_TYPE_NEEDLE: add(tokens, reinterpret_cast<const ELEMENT_NEEDLE&>(record).source_var); break;
            case ELEMENT_TYPE_STRING:
                for (const MODULE_VAR& var : reinterpret_cast<const ELEMENT_STRING&>(record).source_var) add(tokens, var);
                break;
            case ELEMENT_TYPE_SLIDER: {
                const auto& slider = reinterpret_cast<const ELEMENT_SLIDER&>(record);
                add(tokens, slider.source_var_x);
                add(tokens, slider.source_var_y);
                break;
            }
            case ELEMENT_TYPE_ICON: add(tokens, reinterpret_cast<const ELEMENT_ICON&>(record).source_var); break;
            case ELEMENT_TYPE_SPRITE: {
                const auto& sprite = reinterpret_cast<const ELEMENT_SPRITE&>(record);
                add(tokens, sprite.source_var_x);
                add(tokens, sprite.source_var_y);
                add(tokens, sprite.source_var_0);
                break;
            }
            default: break;
        }
    }
    return tokens;
}

std::set<uint32_t> failure_keys(const GaugeInstance& gauge) {
    std::set<uint32_t> keys;
    for (const ElementState& state : gauge.chain().elements()) {
        const FAILURE_RECORD* list = state.record->failure_systems;
        for (int i = 0; list != nullptr && i < 256 && list[i].key != 0; ++i) keys.insert(list[i].key);
    }
    return keys;
}
