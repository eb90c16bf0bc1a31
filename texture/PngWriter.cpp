#include "texture/PngWriter.h"

#include <png.h>

#include <cstdio>

namespace {

int colourTypeOf(int components) {
    switch (components) {
        case 1: return PNG_COLOR_TYPE_GRAY;
        case 2: return PNG_COLOR_TYPE_GRAY_ALPHA;
        case 3: return PNG_COLOR_TYPE_RGB;
        case 4: return PNG_COLOR_TYPE_RGB_ALPHA;
        default: return -1;
    }
}

// libpng reports errors by long-jumping here; nothing with a destructor lives in this frame.
bool encode(FILE* file, int width, int height, int colourType, size_t rowBytes, const uint8_t* rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, colourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) png_write_row(png, rows + static_cast<size_t>(y) * rowBytes);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool writePng(const char* path, int width, int height, int components, const uint8_t* rows) {
    const int colourType = colourTypeOf(components);
    if (colourType < 0 || width <= 0 || height <= 0 || !rows) return false;
    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(components);
    bool written = encode(file, width, height, colourType, rowBytes, rows);
    if (std::fclose(file) != 0) written = false;
    if (!written) std::remove(path);
    return written;
}
