// The glide computer "Corvantis T-KOR": a face with an LCD of eleven text places, label
// and mark icons, the glide bar and the PULL/PUSH column, and six mouse areas over the
// power knob and the five push buttons.
#include "flightcomputer_callbacks.h"
#include "flightcomputer_geometry.h"
#include "frame/module_exports.h"
#include "frame/mouse_records.h"
#include "frame/simulator_tokens.h"
#include "frame/standard_routines.h"

// Declared ahead because element_header points every element back to this header long before its
// definition at the end of the file.
extern GAUGEHDR fc_header;
// The icons; the strings and the glide bar are declared with the callbacks that write them.
extern ELEMENT_ICON fc_net_label, fc_avg_label, fc_dist_label, fc_alt_label, fc_req_diff_label;
extern ELEMENT_ICON fc_glide_bar_index, fc_speed_command, fc_scale_half_mark, fc_scale_double_mark;

// The eight variables, bound at install in this order.
MODULE_VAR fc_units_var = {TOKEN_UNITS_OF_MEASURE, nullptr, 0, {}, {}};
// Each variable starts unbound with an empty value. fc_bind_vars binds it at install, and
// read_number refreshes it with lookup_var before every read.
MODULE_VAR fc_airspeed_var = {TOKEN_AIRSPEED_KNOTS, nullptr, 0, {}, {}};
MODULE_VAR fc_altitude_var = {TOKEN_BARO_ALTITUDE_FT_OR_M, nullptr, 0, {}, {}};
MODULE_VAR fc_vertical_speed_var = {TOKEN_VERTICAL_SPEED_256THS_MS, nullptr, 0, {}, {}};
MODULE_VAR fc_pressure_var = {TOKEN_PRESSURE_SETTING_MBAR, nullptr, 0, {}, {}};
MODULE_VAR fc_hour_var = {TOKEN_CLOCK_HOURS, nullptr, 0, {}, {}};
MODULE_VAR fc_minute_var = {TOKEN_CLOCK_MINUTES, nullptr, 0, {}, {}};
MODULE_VAR fc_second_var = {TOKEN_CLOCK_SECONDS, nullptr, 0, {}, {}};

namespace {

// Each element that names it gets its own copy as a value, so these slots stay apart from the
// eight bound variables.
constexpr MODULE_VAR TICK18_VAR = {TOKEN_TICK18, nullptr, 0, {}, {}};  // declared, carries nothing this gauge uses
// Token 0 fills the source slots an element leaves empty.
constexpr MODULE_VAR NO_VAR = {0, nullptr, 0, {}, {}};
constexpr uint32_t ICON_FLAGS = 0x3;

// The fields are filled by position, so their order must follow ELEMENT_HEADER's declaration.
// Every element gets fc_header as its gauge and the given next list as its successor.
constexpr ELEMENT_HEADER element_header(uint32_t type, uint32_t bitmap, PIXPOINT at, uint32_t image_flags,
                                        ELEMENT_HEADER** next) {
    return {type, bitmap, at, {}, {}, &fc_header, nullptr, next, nullptr, image_flags, 0, 0};
}

// An LCD text place: bold "Terminal", black on the LCD grey, centred on one line.
constexpr ELEMENT_STRING lcd_text(PIXPOINT at, PIXPOINT box, uint32_t chars, ELEMENT_CALLBACK callback,
                                  ELEMENT_HEADER** next) {
    // Fields left unnamed in these designated initializers are value-initialized.
    // max_string_length is the number of character places, and the box gives each place 17 px.
    return ELEMENT_STRING{
        .header = element_header(ELEMENT_TYPE_STRING, NO_RESOURCE, at, 0x2, next),
        .source_var = {TICK18_VAR, NO_VAR, NO_VAR},
        .source_fn = callback,
        .box_width = uint32_t(box.x),
        .box_height = uint32_t(box.y),
        .fg_color = FC_STRING_TEXT,
        .bg_color = FC_STRING_BACKGROUND,
        .hilite_color = FC_STRING_TEXT,
        .font_name = "Terminal",
        .font_weight = 700,
        .font_charset = 1,
        .draw_text_flags = DT_CENTER_FLAG | DT_VCENTER_FLAG | DT_SINGLELINE_FLAG,
        .max_string_length = chars,
    };
}

// Picture k of an icon is its first bitmap plus 3 k. With three pictures, the Req/Diff label uses
// FC_REQ_DIFF_LABEL_BITMAP, +3 and +6, and req_diff_picture's return of 0 to 2 picks among them.
constexpr ELEMENT_ICON lcd_icon(uint32_t first_bitmap, uint32_t pictures, PIXPOINT at, MODULE_VAR source,
                                ELEMENT_CALLBACK callback, ELEMENT_HEADER** next) {
    return ELEMENT_ICON{
        .header = element_header(ELEMENT_TYPE_ICON, first_bitmap, at, ICON_FLAGS, next),
        .source_var = source,
        .source_fn = callback,
        .picture_count = pictures,
    };
}

}  // namespace

// The chain from the face to the last mark, one element per next list.
ELEMENT_HEADER* fc_face_next[] = {&fc_net_point.header, nullptr};

ELEMENT_STATIC_IMAGE fc_face = {
    .header = element_header(ELEMENT_TYPE_STATIC_IMAGE, FC_FACE_BITMAP, {0, 0}, 0x1, fc_face_next),
};

// The gauge header receives the address of this pointer, so the face is where the element chain
// begins.
ELEMENT_HEADER* fc_root = &fc_face.header;

ELEMENT_HEADER* fc_net_point_next[] = {&fc_net_whole.header, nullptr};
// This place has no callback. net_readout_cb writes it together with fc_net_whole and
// fc_net_tenths, and it leaves all three untouched when the readout asks to keep them.
ELEMENT_STRING fc_net_point = lcd_text({135, 104}, {17, 30}, 1, nullptr, fc_net_point_next);
ELEMENT_HEADER* fc_net_whole_next[] = {&fc_net_tenths.header, nullptr};
// This callback drives the whole net row and also computes the air data when they are due, whether
// the computer is on or off.
ELEMENT_STRING fc_net_whole = lcd_text({103, 104}, {34, 30}, 2, net_readout_cb, fc_net_whole_next);
ELEMENT_HEADER* fc_net_tenths_next[] = {&fc_avg_point.header, nullptr};
ELEMENT_STRING fc_net_tenths = lcd_text({143, 104}, {17, 30}, 1, nullptr, fc_net_tenths_next);
ELEMENT_HEADER* fc_avg_point_next[] = {&fc_avg_whole.header, nullptr};
ELEMENT_STRING fc_avg_point = lcd_text({191, 104}, {17, 30}, 1, nullptr, fc_avg_point_next);
ELEMENT_HEADER* fc_avg_whole_next[] = {&fc_avg_tenths.header, nullptr};
// avg_readout_cb fills the point and the tenths of this row as well.
ELEMENT_STRING fc_avg_whole = lcd_text({159, 104}, {34, 30}, 2, avg_readout_cb, fc_avg_whole_next);
ELEMENT_HEADER* fc_avg_tenths_next[] = {&fc_dist_point.header, nullptr};
ELEMENT_STRING fc_avg_tenths = lcd_text({199, 104}, {17, 30}, 1, nullptr, fc_avg_tenths_next);
ELEMENT_HEADER* fc_dist_point_next[] = {&fc_dist_whole.header, nullptr};
ELEMENT_STRING fc_dist_point = lcd_text({191, 139}, {17, 30}, 1, nullptr, fc_dist_point_next);
ELEMENT_HEADER* fc_dist_whole_next[] = {&fc_dist_tenths.header, nullptr};
// The box is three places of 17 px, so 51 px wide, the same rule that gives 34 px for two places,
// 85 for five and 170 for ten.
ELEMENT_STRING fc_dist_whole = lcd_text({141, 139}, {51, 30}, 3, dist_readout_cb, fc_dist_whole_next);
ELEMENT_HEADER* fc_dist_tenths_next[] = {&fc_alt_readout.header, nullptr};
ELEMENT_STRING fc_dist_tenths = lcd_text({199, 139}, {17, 30}, 1, nullptr, fc_dist_tenths_next);
ELEMENT_HEADER* fc_alt_readout_next[] = {&fc_title_line.header, nullptr};
// This is a single five-place string; alt_readout_cb writes an empty text when the readout is
// hidden.
ELEMENT_STRING fc_alt_readout = lcd_text({130, 169}, {85, 30}, 5, alt_readout_cb, fc_alt_readout_next);
// This link leads from the last string to the first icon.
ELEMENT_HEADER* fc_title_line_next[] = {&fc_net_label.header, nullptr};
// Ten places hold a full flight time such as "FT01:02:05". title_line_cb blanks this line while
// the power is off.
ELEMENT_STRING fc_title_line = lcd_text({73, 199}, {170, 30}, 10, title_line_cb, fc_title_line_next);
ELEMENT_HEADER* fc_net_label_next[] = {&fc_avg_label.header, nullptr};
// Each label icon has no source variable and takes its picture from label_picture with its show
// flag, 0 blank or 1 label.
ELEMENT_ICON fc_net_label =
    lcd_icon(FC_NET_LABEL_BITMAP, FC_NET_LABEL_PICTURES, {110, 90}, NO_VAR, net_label_cb, fc_net_label_next);
ELEMENT_HEADER* fc_avg_label_next[] = {&fc_dist_label.header, nullptr};
ELEMENT_ICON fc_avg_label =
    lcd_icon(FC_AVG_LABEL_BITMAP, FC_AVG_LABEL_PICTURES, {169, 90}, NO_VAR, avg_label_cb, fc_avg_label_next);
ELEMENT_HEADER* fc_dist_label_next[] = {&fc_alt_label.header, nullptr};
ELEMENT_ICON fc_dist_label =
    lcd_icon(FC_DIST_LABEL_BITMAP, FC_DIST_LABEL_PICTURES, {116, 145}, NO_VAR, dist_label_cb, fc_dist_label_next);
ELEMENT_HEADER* fc_alt_label_next[] = {&fc_req_diff_label.header, nullptr};
ELEMENT_ICON fc_alt_label =
    lcd_icon(FC_ALT_LABEL_BITMAP, FC_ALT_LABEL_PICTURES, {108, 180}, NO_VAR, alt_label_cb, fc_alt_label_next);
ELEMENT_HEADER* fc_req_diff_label_next[] = {&fc_glide_bar.header, nullptr};
ELEMENT_ICON fc_req_diff_label =
    lcd_icon(FC_REQ_DIFF_LABEL_BITMAP, FC_REQ_DIFF_LABEL_PICTURES,
             {214, 188}, NO_VAR, req_diff_label_cb, fc_req_diff_label_next);
// The slider below moves only vertically, since its x source has scale 0. glide_bar_cb's offset in
// metres times FC_GLIDE_BAR_SCALE gives pixels, so 300 m gives 15 px.
ELEMENT_HEADER* fc_glide_bar_next[] = {&fc_glide_bar_index.header, nullptr};
// Starts hidden; glide_bar_cb shows and hides it through its own hidden bit.
ELEMENT_SLIDER fc_glide_bar = {
    .header = element_header(ELEMENT_TYPE_SLIDER, FC_GLIDE_BAR_BITMAP, {217, 143}, 0x40000007, fc_glide_bar_next),
    .source_var_x = TICK18_VAR,
    .source_fn_x = nullptr,
    .scale_x = 0.0,
    .source_var_y = NO_VAR,
    .source_fn_y = glide_bar_cb,
    .scale_y = FC_GLIDE_BAR_SCALE,
};
ELEMENT_HEADER* fc_glide_bar_index_next[] = {&fc_speed_command.header, nullptr};
// The index shares y 143 with the glide bar and shows picture 1 only while the bar is enabled and
// the computer is on.
ELEMENT_ICON fc_glide_bar_index =
    lcd_icon(FC_GLIDE_INDEX_BITMAP, FC_GLIDE_INDEX_PICTURES,
             {215, 143}, TICK18_VAR, glide_bar_index_cb, fc_glide_bar_index_next);
ELEMENT_HEADER* fc_speed_command_next[] = {&fc_scale_half_mark.header, nullptr};
// speed_command_picture returns 0 to 9. With a difference of 12 km/h it returns picture 7, which
// is bitmap FC_SPEED_COMMAND_BITMAP + 21.
ELEMENT_ICON fc_speed_command =
    lcd_icon(FC_SPEED_COMMAND_BITMAP, FC_SPEED_COMMAND_PICTURES,
             {73, 92}, TICK18_VAR, speed_command_cb, fc_speed_command_next);
ELEMENT_HEADER* fc_scale_half_mark_next[] = {&fc_scale_double_mark.header, nullptr};
ELEMENT_ICON fc_scale_half_mark =
    lcd_icon(FC_HALF_MARK_BITMAP, FC_HALF_MARK_PICTURES,
             {214, 88}, TICK18_VAR, scale_half_mark_cb, fc_scale_half_mark_next);
// Its null next list ends the element chain.
ELEMENT_ICON fc_scale_double_mark =
    lcd_icon(FC_DOUBLE_MARK_BITMAP, FC_DOUBLE_MARK_PICTURES, {231, 88}, NO_VAR, scale_double_mark_cb, nullptr);

constexpr uint32_t CLICK = MOUSE_LEFTSINGLE;
// Up and down keep firing while held, so a setting can be stepped repeatedly; the knob and the
// other buttons act once per click.
constexpr uint32_t CLICK_REPEAT = MOUSE_LEFTSINGLE | MOUSE_DOWN_REPEAT;

// Each child area passes its click to a callback that hands back the flags it was given. The
// parent entry opens the list, and the end markers close the parent and then the list.
MOUSERECT fc_mouse_rect[] = {
    mouse_parent({0, 0, 0, 0}, 0),
    mouse_child({85, 17, 40, 45}, CURSOR_HAND, CLICK, knob_click),           // power knob
    mouse_child({197, 25, 28, 28}, CURSOR_HAND, CLICK, go_click),            // GO button
    mouse_child({21, 182, 28, 28}, CURSOR_HAND, CLICK, left_click),          // left button
    mouse_child({268, 183, 28, 28}, CURSOR_HAND, CLICK, right_click),        // right button
    mouse_child({89, 263, 28, 28}, CURSOR_HAND, CLICK_REPEAT, up_click),     // up button
    mouse_child({199, 263, 28, 28}, CURSOR_HAND, CLICK_REPEAT, down_click),  // down button
    mouse_end_parent(),
    mouse_end_list(),
};

// The header receives the address of fc_root, not the face itself, as its first element.
GAUGEHDR fc_header = standard_gauge_header("Corvantis T-KOR", &fc_root, 80);

// Here extern gives the const object external linkage so the frame can find it by name.
// fc_bind_vars runs after the elements are installed, so the variables are bound before any
// callback reads them.
extern const StandardGauge standard_gauge = {
    &fc_header, fc_mouse_rect,
    {.after_element_install = fc_bind_vars, .after_mouse_register = nullptr,
     .before_element_initialize = nullptr}};

extern "C" {
// The export uses C linkage so the host can find the Linkage symbol under its plain name.
GAUGE_EXPORT GAUGE_LINKAGE Linkage = make_linkage(&fc_header);
}
