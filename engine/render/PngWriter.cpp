#include "engine/render/PngWriter.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace engine {

namespace {

// What libpng reports through its callbacks while encoding into memory.
struct Sink {
    std::vector<uint8_t>* out = nullptr;
    char error[200] = {};
};

void onError(png_structp png, png_const_charp message) {
    auto* s = static_cast<Sink*>(png_get_error_ptr(png));
    std::snprintf(s->error, sizeof s->error, "%s", message ? message : "libpng error");
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

void onWrite(png_structp png, png_bytep data, png_size_t n) {
    auto* s = static_cast<Sink*>(png_get_io_ptr(png));
    s->out->insert(s->out->end(), data, data + n);
}

void onFlush(png_structp) {}

// Only plain values live in this frame, since a libpng error leaves it by longjmp. Level 1
// without row filters: the flat fills of the art are long repeats that deflate's fastest
// setting packs about as tightly as filtered rows (35 kB for a fight), in half the time.
bool encodeInto(png_structp png, png_infop info, int width, int height, const uint8_t* rgb) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    const size_t stride = static_cast<size_t>(width) * 3;
    for (int y = 0; y < height; ++y) {
        png_write_row(png, const_cast<png_bytep>(rgb + stride * static_cast<size_t>(y)));
    }
    png_write_end(png, info);
    return true;
}

}  // namespace

std::vector<uint8_t> PngWriter::encode(int width, int height, const uint8_t* rgb,
                                       std::string& error) {
    std::vector<uint8_t> out;
    if (width <= 0 || height <= 0 || !rgb) {
        error = "nothing to encode (empty image)";
        return out;
    }
    Sink sink;
    sink.out = &out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, &onError, &onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(png ? &png : nullptr, nullptr);
        error = "cannot start the PNG encoder (out of memory)";
        return out;
    }
    // Flat art: a 1280x720 frame packs to a few tens of kilobytes; start with room for that.
    out.reserve(64 * 1024);
    png_set_write_fn(png, &sink, &onWrite, &onFlush);
    const bool ok = encodeInto(png, info, width, height, rgb);
    png_destroy_write_struct(&png, &info);
    if (!ok) {
        error = std::string("cannot encode the PNG (") + sink.error + ")";
        out.clear();
    }
    return out;
}

bool PngWriter::write(const std::string& path, int width, int height, const uint8_t* rgb,
                      std::string& error) {
    if (width <= 0 || height <= 0) {
        error = path + ": nothing to write (empty image)";
        return false;
    }
    std::string why;
    std::vector<uint8_t> png = encode(width, height, rgb, why);
    if (png.empty()) {
        error = path + ": " + why;
        return false;
    }
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!f) {
        error = path + ": cannot write the screenshot (" + std::strerror(errno) + ")";
        return false;
    }
    if (std::fwrite(png.data(), 1, png.size(), f.get()) != png.size()) {
        error = path + ": cannot write the screenshot (" + std::strerror(errno) + ")";
        return false;
    }
    if (std::fclose(f.release()) != 0) {
        error = path + ": cannot write the screenshot (" + std::strerror(errno) + ")";
        return false;
    }
    return true;
}

}  // namespace engine
