// Fuzz target: what the host reads of a module file besides its code: the ELF section
// that carries the bitmap pack, the pack's table, and each BMP in it, as a module's
// bitmaps reach the panel. An input that does not start as an ELF file is taken as a
// bitmap pack by itself, so the pack's parser is reached without an ELF around it.
// std::runtime_error is a fine answer from each; what they give must be in bounds.
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "frame/resource_pack.h"
#include "fuzz_check.h"
#include "host/core/module/bitmap.h"
#include "host/core/module/module_bitmaps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    ResourceMap resources;
    try {
        const bool elf = size >= 4 && std::memcmp(data, "\x7F" "ELF", 4) == 0;
        resources = elf ? read_module_bitmaps_from_image(data, size, "fuzz.so") : parse_resource_pack(data, size);
    } catch (const std::runtime_error&) {
        return 0;
    }
    std::size_t total = 0;
    for (const auto& [id, bytes] : resources) {
        fuzz_expect(!bytes.empty(), "no resource of a pack is empty");
        total += bytes.size();
        try {
            decode_bmp(bytes.data(), bytes.size());
        } catch (const std::runtime_error&) {
        }
    }
    fuzz_expect(total <= size, "a pack's resources lie within the file, none overlapping");
    return 0;
}
