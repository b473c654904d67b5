// Encoders over an image surface: TurboJPEG for the live view, Cairo's PNG writer for files.
#include "frame_encoding.h"

#include <turbojpeg.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

struct CompressorFree {
    void operator()(void* handle) const { tjDestroy(handle); }
};

}  // namespace

std::vector<uint8_t> encode_jpeg(cairo_surface_t* image, int quality) {
    // One compressor a thread: making one allocates its tables anew.
    thread_local std::unique_ptr<void, CompressorFree> compressor(tjInitCompress());
    if (!compressor) throw std::runtime_error("libjpeg-turbo: cannot make a compressor");
    cairo_surface_flush(image);
    const int width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    // Cairo's ARGB32 is a native-endian 32-bit word: B, G, R, A in memory on this host.
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    int failed = tjCompress2(compressor.get(), cairo_image_surface_get_data(image), width,
                             cairo_image_surface_get_stride(image), height, TJPF_BGRX, &jpeg, &size, TJSAMP_420,
                             quality, TJFLAG_FASTDCT);
    if (failed != 0) {
        std::string reason = tjGetErrorStr2(compressor.get());
        tjFree(jpeg);
        throw std::runtime_error("libjpeg-turbo: " + reason);
    }
    std::vector<uint8_t> bytes(jpeg, jpeg + size);
    tjFree(jpeg);
    return bytes;
}

std::vector<uint8_t> encode_png(cairo_surface_t* image) {
    std::vector<uint8_t> bytes;
    cairo_status_t status = cairo_surface_write_to_png_stream(image, append_bytes, &bytes);
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error(std::string("PNG: ") + cairo_status_to_string(status));
    return bytes;
}
