// How each record's layout is pinned beside its declaration: the build checks the sizes
// and offsets the simulator reads wherever pointers are 32 bits, as in the simulator, so
// a layout mistake breaks the Windows build. Elsewhere the checks compile to nothing.
#pragma once

#include <cstddef>
#include <cstdint>

#define GAUGE_LAYOUT_IS_32BIT (UINTPTR_MAX == 0xFFFFFFFFu)

#if GAUGE_LAYOUT_IS_32BIT
#define GAUGE_PIN(type, field, offset) \
    static_assert(offsetof(type, field) == (offset), "the host reads " #type "." #field " at byte " #offset)
#define GAUGE_SIZE(type, size) static_assert(sizeof(type) == (size), #type " is " #size " bytes")
#else
#define GAUGE_PIN(type, field, offset) static_assert(true, "pinned where pointers are 32 bits")
#define GAUGE_SIZE(type, size) static_assert(true, "pinned where pointers are 32 bits")
#endif
