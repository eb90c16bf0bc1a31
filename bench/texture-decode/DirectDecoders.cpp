/*
 * Decodes a whole JPEG or PNG from memory with bare library calls, as a baseline for timing. Both
 * decoders read the header first, size one buffer from it, fill that buffer row by row and free
 * it, so allocation is part of the cost. The PNG side needs a small cursor over the input, which
 * libpng advances through a read callback.
 */
#include "bench/texture-decode/DirectDecoders.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

size_t decodeJpegDirectly(const uint8_t* bytes, size_t count) {
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes, static_cast<unsigned long>(count));
    jpeg_read_header(&info, TRUE);
    // Set between header and start, this makes every row three bytes per pixel, which the buffer
    // size relies on.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    size_t rowBytes = static_cast<size_t>(info.output_width) * 3;
    size_t total = rowBytes * info.output_height;
    auto* pixels = static_cast<uint8_t*>(std::malloc(total));
    // jpeg_read_scanlines advances output_scanline, which both ends the loop and places the next
    // row.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels + info.output_scanline * rowBytes;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::free(pixels);
    return total;
}

namespace {

struct Reader {
    const uint8_t* next;
    size_t left;
};

void readFromMemory(png_structp png, png_bytep destination, size_t count) {
    auto* reader = static_cast<Reader*>(png_get_io_ptr(png));
    // png_error does not return, so the copy never runs past the input.
    if (reader->left < count) png_error(png, "Read error");
    std::memcpy(destination, reader->next, count);
    reader->next += count;
    reader->left -= count;
}

}  // namespace

size_t decodePngDirectly(const uint8_t* bytes, size_t count) {
    Reader reader{bytes, count};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_read_fn(png, &reader, readFromMemory);
    png_read_info(png, info);
    // No transformations are requested, so this is the file's own row size: 16384 bytes for 4096
    // pixels of 8-bit RGBA.
    size_t rowBytes = png_get_rowbytes(png, info);
    png_uint_32 height = png_get_image_height(png, info);
    size_t total = rowBytes * height;
    auto* pixels = static_cast<uint8_t*>(std::malloc(total));
    auto* rows = static_cast<png_bytep*>(std::malloc(height * sizeof(png_bytep)));
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels + y * rowBytes;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::free(rows);
    std::free(pixels);
    return total;
}
