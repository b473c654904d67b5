// The audio variometer's face: a speaker grille over a volume knob whose pointer the
// host turns, and the bitmaps. The knob's positions are the gauge's volume steps.
#pragma once

#include "../frame/gauge_frame.h"

constexpr PIXPOINT TOON_FACE_SIZE = {150, 200};
constexpr PIXPOINT TOON_SPEAKER_CENTRE = {75, 74};
constexpr double TOON_SPEAKER_RADIUS = 56.0;
constexpr PIXPOINT TOON_KNOB_CENTRE = {75, 158};  // the pointer's pivot on the face
constexpr double TOON_KNOB_RADIUS = 17.0;
constexpr PIXPOINT TOON_POINTER_SIZE = {32, 32};  // pointer bitmap
constexpr PIXPOINT TOON_POINTER_PIVOT = {16, 16};

constexpr uint32_t TOON_FACE_BITMAP = 0x1000;
constexpr uint32_t TOON_POINTER_BITMAP = 0x2000;

// Off and four volumes. The pointer turns clockwise from 3 o'clock: OFF at 135 degrees
// (half past seven), each step 67.5 degrees on, the loudest at 405 (half past four).
constexpr int32_t TOON_VOLUME_STEPS = 4;
constexpr double TOON_OFF_ANGLE_DEG = 135.0;
constexpr double TOON_STEP_ANGLE_DEG = 67.5;

// The knob's two mouse areas: its left half turns it down, its right half up.
constexpr PIXBOX TOON_KNOB_DOWN_BOX = {TOON_KNOB_CENTRE.x - 26, TOON_KNOB_CENTRE.y - 26, 26, 52};
constexpr PIXBOX TOON_KNOB_UP_BOX = {TOON_KNOB_CENTRE.x, TOON_KNOB_CENTRE.y - 26, 26, 52};
