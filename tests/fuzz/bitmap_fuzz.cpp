// Fuzz target: the BMP decoder over any bytes, as the host decodes a module's bitmaps.
// A std::runtime_error is a fine answer; a picture it gives must be whole.
#include <cstdint>
#include <stdexcept>

#include "fuzz_check.h"
#include "host/core/module/bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    try {
        const Bitmap bitmap = decode_bmp(data, size);
        fuzz_expect(bitmap.width >= 1 && bitmap.width <= BITMAP_MAX_DIMENSION && bitmap.height >= 1 &&
                        bitmap.height <= BITMAP_MAX_DIMENSION,
                    "a decoded bitmap's sides lie from 1 to BITMAP_MAX_DIMENSION");
        fuzz_expect(bitmap.rgb.size() == std::size_t(bitmap.width) * std::size_t(bitmap.height),
                    "a decoded bitmap has a colour for every pixel");
        for (const uint32_t rgb : bitmap.rgb) fuzz_expect(rgb <= 0xFFFFFF, "a pixel is 0x00RRGGBB");
    } catch (const std::runtime_error&) {
    }
    return 0;
}
