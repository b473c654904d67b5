// The flight computer's callbacks as the host calls them: element callbacks, mouse
// functions and the variables bound at install.
#pragma once

#include "computer_state.h"
#include "frame/gauge_frame.h"

// Declared with the gauge's records.
extern MODULE_VAR fc_units_var;           // TOKEN_UNITS_OF_MEASURE
extern MODULE_VAR fc_airspeed_var;        // TOKEN_AIRSPEED_KNOTS
extern MODULE_VAR fc_altitude_var;        // TOKEN_BARO_ALTITUDE_FT_OR_M
extern MODULE_VAR fc_vertical_speed_var;  // TOKEN_VERTICAL_SPEED_256THS_MS
extern MODULE_VAR fc_pressure_var;        // TOKEN_PRESSURE_SETTING_MBAR
extern MODULE_VAR fc_hour_var;            // TOKEN_CLOCK_HOURS
extern MODULE_VAR fc_minute_var;          // TOKEN_CLOCK_MINUTES
extern MODULE_VAR fc_second_var;          // TOKEN_CLOCK_SECONDS
extern ELEMENT_STRING fc_net_point, fc_net_whole, fc_net_tenths;
extern ELEMENT_STRING fc_avg_point, fc_avg_whole, fc_avg_tenths;
extern ELEMENT_STRING fc_dist_point, fc_dist_whole, fc_dist_tenths;
extern ELEMENT_STRING fc_alt_readout;
extern ELEMENT_STRING fc_title_line;
extern ELEMENT_SLIDER fc_glide_bar;

// The module's one state, from load to unload.
extern ComputerState fc_state;

FLOAT64 GAUGE_CALL net_readout_cb(MODULE_VAR*);
FLOAT64 GAUGE_CALL avg_readout_cb(MODULE_VAR*);
FLOAT64 GAUGE_CALL dist_readout_cb(MODULE_VAR*);
FLOAT64 GAUGE_CALL alt_readout_cb(MODULE_VAR*);
FLOAT64 GAUGE_CALL title_line_cb(MODULE_VAR*);
FLOAT64 GAUGE_CALL net_label_cb(MODULE_VAR*);
FLOAT64 GAUGE_CALL avg_label_cb(MODULE_VAR*);
FLOAT64 GAUGE_CALL dist_label_cb(MODULE_VAR*);
FLOAT64 GAUGE_CALL alt_label_cb(MODULE_VAR*);
FLOAT64 GAUGE_CALL req_diff_label_cb(MODULE_VAR*);
FLOAT64 GAUGE_CALL glide_bar_cb(MODULE_VAR*);
FLOAT64 GAUGE_CALL glide_bar_index_cb(MODULE_VAR*);
FLOAT64 GAUGE_CALL speed_command_cb(MODULE_VAR*);
FLOAT64 GAUGE_CALL scale_half_mark_cb(MODULE_VAR*);
FLOAT64 GAUGE_CALL scale_double_mark_cb(MODULE_VAR*);

uint32_t GAUGE_CALL knob_click(PIXPOINT*, uint32_t flags);
uint32_t GAUGE_CALL go_click(PIXPOINT*, uint32_t flags);
uint32_t GAUGE_CALL left_click(PIXPOINT*, uint32_t flags);
uint32_t GAUGE_CALL right_click(PIXPOINT*, uint32_t flags);
uint32_t GAUGE_CALL up_click(PIXPOINT*, uint32_t flags);
uint32_t GAUGE_CALL down_click(PIXPOINT*, uint32_t flags);

void fc_bind_vars();  // install: the eight variables, in their table's order
