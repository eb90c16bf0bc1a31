// PNG through libpng, straight from the buffer's bytes (nothing is copied).
// Decodes, bottom row first and interlaced or not: grey into 1 component, grey with alpha into its
// grey value (1 component), RGB and palette colours into 3, RGB with alpha into 4, stored alpha and
// transparency chunks otherwise ignored. 8-bit files are read as stored; only other depths ask libpng
// to unpack samples below 8 bits (grey scaled to 0..255) and to scale 16-bit samples to 8.
// Refuses, saying why: a wrong signature (no libpng call beyond the check), any libpng error (its
// message printed as libpng's default handler prints it, and kept as the reason), a side of 0 or
// above kMaxImageSide, a decoded size above kMaxImageBytes.
#include "texture/PngLoader.h"

#include "texture/DataBuffer.h"
#include "texture/ImageLimits.h"
#include "texture/Texture.h"
#include "texture/TextureRegistry.h"

#include <png.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct MemorySource {
    const uint8_t* next;
    size_t left;
};

// Everything one decode owns, in plain C structures: libpng's errors jump over no destructor.
struct PngDecode {
    png_structp png;
    png_infop info;
    png_infop endInfo;
    MemorySource source;
    Texture* image;
    png_bytep* rowPointers;
    uint8_t* fileRows;  // only when the file's rows need converting: palette indices, grey with alpha
};

// Says what libpng's default handler says (unless the one-line messages are on), records it as the refusal and jumps
// back to the loader.
void raiseError(png_structp png, png_const_charp message) {
    const char* text = message ? message : "undefined";
    if (loadMessages() == LoadMessages::Design) std::fprintf(stderr, "libpng error: %s\n", text);
    static_cast<DataBuffer*>(png_get_error_ptr(png))->refuse(std::string("libpng: ") + text);
    png_longjmp(png, 1);
}

void readBytes(png_structp png, png_bytep destination, size_t count) {
    MemorySource* source = static_cast<MemorySource*>(png_get_io_ptr(png));
    if (source->left < count) png_error(png, "Read error");
    std::memcpy(destination, source->next, count);
    source->next += count;
    source->left -= count;
}

int componentsOf(int colourType) {
    switch (colourType) {
        case PNG_COLOR_TYPE_GRAY:
        case PNG_COLOR_TYPE_GRAY_ALPHA: return 1;
        case PNG_COLOR_TYPE_RGB:
        case PNG_COLOR_TYPE_PALETTE: return 3;
        case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
        default: return 0;
    }
}

// Afterwards every sample is one byte.
void requestEightBitSamples(png_structp png, int bitDepth, int colourType) {
    if (bitDepth < 8) {
        if (colourType == PNG_COLOR_TYPE_GRAY)
            png_set_expand_gray_1_2_4_to_8(png);
        else
            png_set_packing(png);
    } else if (bitDepth == 16) {
        png_set_scale_16(png);
    }
}

// Indices past the stored palette give black.
void convertPaletteRows(PngDecode& decode) {
    png_colorp entries = nullptr;
    int count = 0;
    uint8_t palette[256][3] = {};
    if (png_get_PLTE(decode.png, decode.info, &entries, &count) != 0) {
        if (count > 256) count = 256;
        for (int i = 0; i < count; ++i) {
            palette[i][0] = entries[i].red;
            palette[i][1] = entries[i].green;
            palette[i][2] = entries[i].blue;
        }
    }
    Texture& image = *decode.image;
    for (int j = 0; j < image.height; ++j) {
        const uint8_t* from = decode.rowPointers[j];
        uint8_t* to = image.pixels + static_cast<size_t>(image.height - 1 - j) * image.width * 3;
        for (int x = 0; x < image.width; ++x, to += 3) std::memcpy(to, palette[from[x]], 3);
    }
}

void convertGreyAlphaRows(PngDecode& decode) {
    Texture& image = *decode.image;
    for (int j = 0; j < image.height; ++j) {
        const uint8_t* from = decode.rowPointers[j];
        uint8_t* to = image.pixels + static_cast<size_t>(image.height - 1 - j) * image.width;
        for (int x = 0; x < image.width; ++x) to[x] = from[2 * x];
    }
}

// Where the file's 8-bit samples are the image's bytes, libpng writes each row straight into the
// image row it lands in (the top row of the file last); otherwise into rows of their own, top first.
bool pointRows(PngDecode& decode, int channels) {
    Texture& image = *decode.image;
    size_t height = static_cast<size_t>(image.height);
    decode.rowPointers = static_cast<png_bytep*>(std::malloc(height * sizeof(png_bytep)));
    if (!decode.rowPointers) return false;
    if (channels == image.components) {
        size_t rowBytes = static_cast<size_t>(image.width) * image.components;
        for (size_t j = 0; j < height; ++j) decode.rowPointers[j] = image.pixels + (height - 1 - j) * rowBytes;
        return true;
    }
    size_t rowBytes = static_cast<size_t>(image.width) * channels;
    decode.fileRows = static_cast<uint8_t*>(std::malloc(rowBytes * height));
    if (!decode.fileRows) return false;
    for (size_t j = 0; j < height; ++j) decode.rowPointers[j] = decode.fileRows + j * rowBytes;
    return true;
}

// libpng's errors come back here as false. The caller frees what the decode made.
bool readImage(PngDecode& decode) {
    if (setjmp(png_jmpbuf(decode.png))) return false;
    png_set_read_fn(decode.png, &decode.source, readBytes);
    // The decode needs no ancillary chunk but tRNS. Skipping the others unread also keeps libpng from
    // allocating whatever length a text chunk declares: on read that is only a warning.
    png_set_keep_unknown_chunks(decode.png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(decode.png, decode.info);
    png_uint_32 width = png_get_image_width(decode.png, decode.info);
    png_uint_32 height = png_get_image_height(decode.png, decode.info);
    int bitDepth = png_get_bit_depth(decode.png, decode.info);
    int colourType = png_get_color_type(decode.png, decode.info);
    int components = componentsOf(colourType);
    DataBuffer& buffer = *static_cast<DataBuffer*>(png_get_error_ptr(decode.png));
    if (components == 0) {
        buffer.refuse("PNG colour type " + std::to_string(colourType));
        return false;
    }
    if (imageBytesWithinLimits(width, height, 1, components) == 0) {
        buffer.refuse(imageLimitRefusal(width, height, 1, components));
        return false;
    }

    requestEightBitSamples(decode.png, bitDepth, colourType);
    png_set_interlace_handling(decode.png);
    png_read_update_info(decode.png, decode.info);
    int channels = png_get_channels(decode.png, decode.info);
    if (png_get_rowbytes(decode.png, decode.info) != static_cast<size_t>(width) * channels) {
        buffer.refuse("PNG rows of " + std::to_string(png_get_rowbytes(decode.png, decode.info)) + " bytes for " +
                      std::to_string(width) + " pixels");
        return false;
    }
    if (imageBytesWithinLimits(width, height, 1, channels) == 0) {
        buffer.refuse(imageLimitRefusal(width, height, 1, channels));
        return false;
    }

    decode.image = new Texture(static_cast<int>(width), static_cast<int>(height), components);
    if (!decode.image->pixels || !pointRows(decode, channels)) {
        buffer.refuse("memory ran out");
        return false;
    }
    png_read_image(decode.png, decode.rowPointers);
    if (colourType == PNG_COLOR_TYPE_PALETTE)
        convertPaletteRows(decode);
    else if (colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        convertGreyAlphaRows(decode);
    png_read_end(decode.png, decode.endInfo);
    return true;
}

}  // namespace

Texture* PngLoader::load(DataBuffer& buffer) {
    int32_t start = buffer.position > 0 ? buffer.position : 0;
    const uint8_t* bytes = buffer.data + start;
    size_t count = start < buffer.length ? static_cast<size_t>(buffer.length - start) : 0;
    if (count == 0 || png_sig_cmp(bytes, 0, count < 8 ? count : 8) != 0) {
        buffer.refuse("not a PNG file");
        return nullptr;
    }

    PngDecode decode{};
    decode.source = {bytes, count};
    // Warnings keep libpng's default handler.
    decode.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &buffer, raiseError, nullptr);
    if (!decode.png) {
        buffer.refuse("memory ran out");
        return nullptr;
    }
    decode.info = png_create_info_struct(decode.png);
    decode.endInfo = png_create_info_struct(decode.png);
    if (!decode.info || !decode.endInfo) buffer.refuse("memory ran out");
    bool decoded = decode.info && decode.endInfo && readImage(decode);
    png_destroy_read_struct(&decode.png, &decode.info, &decode.endInfo);
    std::free(decode.fileRows);
    std::free(decode.rowPointers);
    if (decoded) return decode.image;
    delete decode.image;
    return nullptr;
}
