// Copying what each element shows out of a gauge's chain, and telling two copies apart.
#include "gauge_scene.h"

#include <optional>
#include <tuple>

namespace {

ElementPicture sprite_picture(const ElementState& state) {
    const auto& sprite = *reinterpret_cast<const ELEMENT_SPRITE*>(state.record);
    ElementPicture picture;
    picture.kind = ElementPicture::SPRITE;
    picture.bitmap = state.bitmap;
    picture.transparent = sprite.header.image_flags & IMAGE_USE_TRANSPARENCY;
    SpriteView& view = picture.sprite;
    view.mask = state.mask;
    view.position = sprite.header.position;
    view.centre = sprite.header.ofs;
    view.texture_scale_x = sprite.texture_scale_x;
    view.texture_scale_y = sprite.texture_scale_y;
    view.offset_x = state.offset_x;
    view.offset_y = state.offset_y;
    view.rotation_deg = state.rotation;
    return picture;
}

// The element as it is to be drawn, or nothing when it draws nothing.
std::optional<ElementPicture> picture_of(const ElementState& state) {
    const ELEMENT_HEADER& record = *state.record;
    if (record.image_flags & IMAGE_HIDDEN) return std::nullopt;
    ElementPicture picture;
    picture.transparent = record.image_flags & IMAGE_USE_TRANSPARENCY;
    picture.position = record.position;
    switch (record.element_type) {
        case ELEMENT_TYPE_STRING:
            picture.kind = ElementPicture::STRING;
            picture.string = string_view_of(*reinterpret_cast<const ELEMENT_STRING*>(state.record));
            return picture;
        case ELEMENT_TYPE_SPRITE: return sprite_picture(state);
        case ELEMENT_TYPE_ICON:
            if (state.picture < 0 || size_t(state.picture) >= state.pictures.size() ||
                state.pictures[state.picture] == nullptr)
                return std::nullopt;
            picture.kind = ElementPicture::ICON;
            picture.bitmap = state.pictures[state.picture];
            return picture;
        case ELEMENT_TYPE_SLIDER:
            if (state.bitmap == nullptr) return std::nullopt;
            picture.kind = ElementPicture::SLIDER;
            picture.bitmap = state.bitmap;
            picture.offset_x = state.offset_x;
            picture.offset_y = state.offset_y;
            return picture;
        default:
            if (state.bitmap == nullptr) return std::nullopt;
            picture.bitmap = state.bitmap;
            if (record.element_type == ELEMENT_TYPE_NEEDLE) {
                picture.kind = ElementPicture::NEEDLE;
                picture.needle_pivot = record.ofs;
                picture.angle_deg = state.angle;
            }
            return picture;
    }
}

auto point_key(PIXPOINT p) { return std::make_tuple(p.x, p.y); }

auto string_key(const StringView& s) {
    return std::tie(s.box_width, s.box_height, s.text, s.fg_color, s.bg_color, s.fill_background, s.font_name,
                    s.font_weight, s.draw_text_flags);
}

auto sprite_key(const SpriteView& s) {
    return std::make_tuple(s.mask, point_key(s.position), point_key(s.centre), s.texture_scale_x, s.texture_scale_y,
                           s.offset_x, s.offset_y, s.rotation_deg);
}

bool same_picture(const ElementPicture& a, const ElementPicture& b) {
    return a.kind == b.kind && a.bitmap == b.bitmap && a.transparent == b.transparent &&
           point_key(a.position) == point_key(b.position) && point_key(a.needle_pivot) == point_key(b.needle_pivot) &&
           a.angle_deg == b.angle_deg && a.offset_x == b.offset_x && a.offset_y == b.offset_y &&
           string_key(a.string) == string_key(b.string) && point_key(a.string.position) == point_key(b.string.position) &&
           sprite_key(a.sprite) == sprite_key(b.sprite);
}

bool same_placed(const PlacedScene& a, const PlacedScene& b) {
    if (std::make_tuple(a.box.x, a.box.y, a.box.width, a.box.height, a.face.x, a.face.y) !=
        std::make_tuple(b.box.x, b.box.y, b.box.width, b.box.height, b.face.x, b.face.y))
        return false;
    if (a.scene.elements.size() != b.scene.elements.size()) return false;
    for (size_t i = 0; i < a.scene.elements.size(); ++i)
        if (!same_picture(a.scene.elements[i], b.scene.elements[i])) return false;
    return true;
}

}  // namespace

GaugeScene scene_of(const GaugeInstance& gauge) {
    GaugeScene scene;
    for (const ElementState& state : gauge.chain().elements())
        if (auto picture = picture_of(state)) scene.elements.push_back(std::move(*picture));
    return scene;
}

PanelScene scene_of(const PanelLayout& layout) {
    PanelScene panel{layout.width, layout.height, {}};
    for (const PlacedGauge& placed : layout.gauges)
        panel.gauges.push_back({placed.box, placed.gauge->face_size(), scene_of(*placed.gauge)});
    return panel;
}

bool same_scene(const PanelScene& a, const PanelScene& b) {
    if (a.width != b.width || a.height != b.height || a.gauges.size() != b.gauges.size()) return false;
    for (size_t i = 0; i < a.gauges.size(); ++i)
        if (!same_placed(a.gauges[i], b.gauges[i])) return false;
    return true;
}
