#include "texture/PngWriter.h"

#include "platform/ReplacingFile.h"

#include <png.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Run-length matching after the Paeth filter: a 1280 × 720 scene picture is written some six
// times faster than with libpng's defaults (adaptive filters, level 6), and 2 % smaller. The zlib
// level does not change what the run-length strategy finds.
constexpr int kStrategy = Z_RLE;
constexpr int kFilters = PNG_FILTER_PAETH;
constexpr size_t kCompressionBuffer = 1 << 17;

int colourTypeOf(int components) {
    switch (components) {
        case 1: return PNG_COLOR_TYPE_GRAY;
        case 2: return PNG_COLOR_TYPE_GRAY_ALPHA;
        case 3: return PNG_COLOR_TYPE_RGB;
        case 4: return PNG_COLOR_TYPE_RGB_ALPHA;
        default: return -1;
    }
}

// Where libpng's bytes go, and the system's reason when they could not.
struct Sink {
    FILE* file;
    int error;
};

void writeToSink(png_structp png, png_bytep bytes, size_t count) {
    Sink* sink = static_cast<Sink*>(png_get_io_ptr(png));
    if (std::fwrite(bytes, 1, count, sink->file) == count) return;
    sink->error = errno;
    png_error(png, "write failed");
}

void flushSink(png_structp png) { std::fflush(static_cast<Sink*>(png_get_io_ptr(png))->file); }

// The caller says why a picture was not written: libpng prints nothing of its own.
[[noreturn]] void jumpBack(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void ignoreWarning(png_structp, png_const_charp) {}

// libpng reports errors by long-jumping here; nothing with a destructor lives in this frame.
bool encode(Sink& sink, int width, int height, int colourType, size_t rowBytes, const uint8_t* rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, jumpBack, ignoreWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &sink, writeToSink, flushSink);
    png_set_compression_strategy(png, kStrategy);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, kFilters);
    png_set_compression_buffer_size(png, kCompressionBuffer);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, colourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) png_write_row(png, rows + static_cast<size_t>(y) * rowBytes);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool fail(std::string* reason, const std::string& text) {
    if (reason) *reason = text;
    return false;
}

}  // namespace

bool writePng(const char* path, int width, int height, int components, const uint8_t* rows, std::string* reason) {
    const int colourType = colourTypeOf(components);
    if (colourType < 0 || width <= 0 || height <= 0 || !rows) return fail(reason, "not a picture libpng can write");
    platform::ReplacingFile file(path);
    if (!file.stream()) return fail(reason, file.error());
    const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(components);
    Sink sink{file.stream(), 0};
    if (!encode(sink, width, height, colourType, rowBytes, rows))
        return fail(reason, sink.error ? std::strerror(sink.error) : "libpng could not encode the picture");
    if (!file.commit()) return fail(reason, file.error());
    return true;
}
