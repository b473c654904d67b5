// The one place that says what each element kind shows.
#include "element_report.h"

#include <cstring>

#include "host/core/elements/element_kinds.h"

namespace {

constexpr const char* NEEDLE_VALUES[] = {"angle"};
constexpr const char* STRING_VALUES[] = {"text"};
constexpr const char* ICON_VALUES[] = {"picture"};
constexpr const char* SLIDER_VALUES[] = {"x", "y"};
constexpr const char* SPRITE_VALUES[] = {"x", "y", "rotation"};

std::string_view text_of(const ElementState& state) {
    const auto& string = *reinterpret_cast<const ELEMENT_STRING*>(state.record);
    if (string.string == nullptr) return {};
    return {string.string, strnlen(string.string, string.max_string_length)};
}

}  // namespace

std::span<const char* const> shown_value_names(uint32_t element_type) {
    switch (element_type) {
        case ELEMENT_TYPE_NEEDLE: return NEEDLE_VALUES;
        case ELEMENT_TYPE_STRING: return STRING_VALUES;
        case ELEMENT_TYPE_ICON: return ICON_VALUES;
        case ELEMENT_TYPE_SLIDER: return SLIDER_VALUES;
        case ELEMENT_TYPE_SPRITE: return SPRITE_VALUES;
        default: return {};
    }
}

ElementReport report_element(const ElementState& state) {
    const uint32_t type = state.record->element_type;
    ElementReport report;
    report.kind = state.kind != nullptr ? state.kind->name : element_type_name(type);
    report.hidden = (state.record->image_flags & IMAGE_HIDDEN) != 0;
    report.updated = state.updated;
    report.value = state.value;
    const auto show = [&](double number, ShownKind kind = ShownKind::Number, std::string_view text = {},
                          bool has_text = true) {
        const char* name = shown_value_names(type)[report.shown_count];
        report.shown[report.shown_count++] = {name, kind, number, text, has_text};
    };
    switch (type) {
        case ELEMENT_TYPE_NEEDLE: show(state.angle); break;
        case ELEMENT_TYPE_STRING:
            show(0.0, ShownKind::Text, text_of(state),
                 reinterpret_cast<const ELEMENT_STRING*>(state.record)->string != nullptr);
            break;
        case ELEMENT_TYPE_ICON: show(state.picture, ShownKind::Whole); break;
        case ELEMENT_TYPE_SLIDER:
            show(state.offset_x);
            show(state.offset_y);
            break;
        case ELEMENT_TYPE_SPRITE:
            show(state.offset_x);
            show(state.offset_y);
            show(state.rotation);
            break;
        default: break;
    }
    return report;
}
