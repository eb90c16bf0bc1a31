/*
 * Makes test input for decoders without any picture on disk: a computed RGBA picture, and encoders
 * that turn such pixels into JPEG or PNG bytes in memory. The picture depends on its size alone,
 * so runs with the same size decode the same content. Both encoders expect tightly packed rows of
 * four bytes per pixel, and only the PNG keeps the alpha.
 */
#include "bench/texture-decode/SyntheticImages.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>
#include <png.h>

std::vector<uint8_t> makeSyntheticPicture(int width, int height) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    // The fixed seed makes the noise repeat from run to run; the unsigned arithmetic below wraps
    // at 32 bits by definition.
    uint32_t noise = 12345;
    uint8_t* at = rgba.data();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x, at += 4) {
            noise = noise * 1664525u + 1013904223u;
            // The top three bits give 0 to 7, so the grain lies between -4 and 3 and shifts all
            // three colours alike.
            int grain = static_cast<int>(noise >> 29) - 4;
            double wave = 40.0 * std::sin(x * 0.013 + std::sin(y * 0.007) * 3.0);
            int r = static_cast<int>(x * 200.0 / width + wave) + 20 + grain;
            int g = static_cast<int>(y * 200.0 / height - wave) + 30 + grain;
            int b = static_cast<int>(128 + 60.0 * std::cos((x + y) * 0.004)) + grain;
            // Alpha stays within 192 to 255: x = 5 and y = 3 give 5 ^ 3 = 6, hence 249.
            int a = static_cast<int>(255 - (x ^ y) % 64);
            // Gradient, wave and grain together can leave the byte range, with red reaching about
            // 263, so clamping prevents wrapped colours.
            at[0] = static_cast<uint8_t>(r < 0 ? 0 : r > 255 ? 255 : r);
            at[1] = static_cast<uint8_t>(g < 0 ? 0 : g > 255 ? 255 : g);
            at[2] = static_cast<uint8_t>(b < 0 ? 0 : b > 255 ? 255 : b);
            at[3] = static_cast<uint8_t>(a);
        }
    }
    return rgba;
}

std::vector<uint8_t> encodeJpeg(const std::vector<uint8_t>& rgba, int width, int height, int quality) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    // Starting from null and 0 makes libjpeg allocate the buffer itself, which leaves freeing it
    // to this function.
    unsigned char* output = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &output, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that must be set before this call.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> line(static_cast<size_t>(width) * 3);
    while (info.next_scanline < info.image_height) {
        const uint8_t* from = rgba.data() + static_cast<size_t>(info.next_scanline) * width * 4;
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c) line[x * 3 + c] = from[x * 4 + c];
        JSAMPROW row = line.data();
        jpeg_write_scanlines(&info, &row, 1);
    }
    // Finishing flushes the last bytes and stores the final pointer and size, so output may be
    // read only afterwards.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<uint8_t> bytes(output, output + size);
    std::free(output);
    return bytes;
}

namespace {

void appendBytes(png_structp png, png_bytep data, size_t count) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    bytes->insert(bytes->end(), data, data + count);
}

// Without a flush function libpng would use its own, which treats the io pointer as a FILE; here
// it is a vector.
void flushNothing(png_structp) {}

}  // namespace

std::vector<uint8_t> encodePng(const std::vector<uint8_t>& rgba, int width, int height) {
    std::vector<uint8_t> bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &bytes, appendBytes, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, rgba.data() + static_cast<size_t>(y) * width * 4);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return bytes;
}
