// JPEG through libjpeg, straight from the buffer's bytes (nothing is copied).
// Decodes every colour space libjpeg turns into RGB, and greyscale (the grey value three times),
// into 3 components, bottom row first. A truncated stream ends at a supplied end-of-image marker and
// the image is returned as libjpeg filled it.
// Refuses, saying why (libjpeg's own message where libjpeg raised the error): not a JPEG, CMYK and
// other colour spaces it cannot convert, a broken stream, a side of 0 or above kMaxImageSide, a
// decoded size above kMaxImageBytes, working memory above kMaxImageBytes, more than kMaxScans scans.
#include "texture/JpegLoader.h"

#include "texture/DataBuffer.h"
#include "texture/TextureRegistry.h"
#include "texture/ImageLimits.h"
#include "texture/Texture.h"

#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first
#include <string>

#include <jerror.h>
#include <jpeglib.h>

namespace {

// Encoders write a few dozen scans at most. Each scan of a progressive file is a pass over the
// whole coefficient buffer, so a small file of thousands of empty scans would decode for minutes.
constexpr int kMaxScans = 500;

const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

// libjpeg's standard error manager with a way back to the loader. The standard part comes first:
// libjpeg hands the routines a pointer to it.
struct ErrorManager {
    jpeg_error_mgr standard;
    jmp_buf jump;
    DataBuffer* buffer;  // takes the refusal
};

ErrorManager& errorsOf(j_common_ptr info) { return *reinterpret_cast<ErrorManager*>(info->err); }

// Everything one decode owns, in plain C structures: errors jump over no destructor.
struct JpegDecode {
    jpeg_decompress_struct info;
    ErrorManager errors;
    jpeg_source_mgr source;
    jpeg_progress_mgr progress;
    Texture* image;
};

void initSource(j_decompress_ptr) {}

void termSource(j_decompress_ptr) {}

// Only called once the bytes are used up: end the stream as libjpeg's file source does at end of
// file, so a truncated file never reads past the buffer.
boolean fillInputBuffer(j_decompress_ptr info) {
    WARNMS(info, JWRN_JPEG_EOF);
    info->src->next_input_byte = kEndOfImage;
    info->src->bytes_in_buffer = sizeof kEndOfImage;
    return TRUE;
}

void skipInputData(j_decompress_ptr info, long count) {
    if (count <= 0) return;
    jpeg_source_mgr* source = info->src;
    size_t step = static_cast<unsigned long>(count) < source->bytes_in_buffer ? static_cast<size_t>(count)
                                                                              : source->bytes_in_buffer;
    source->next_input_byte += step;
    source->bytes_in_buffer -= step;
}

// libjpeg's message unchanged on standard error (unless the one-line messages are on) and as the refusal (CMYK named as
// such), then back to the loader instead of ending the process.
void errorExit(j_common_ptr info) {
    if (loadMessages() == LoadMessages::Design) (*info->err->output_message)(info);
    const J_COLOR_SPACE space = reinterpret_cast<j_decompress_ptr>(info)->jpeg_color_space;
    if (info->err->msg_code == JERR_CONVERSION_NOTIMPL && (space == JCS_CMYK || space == JCS_YCCK)) {
        errorsOf(info).buffer->refuse("JPEG in CMYK");
    } else {
        char message[JMSG_LENGTH_MAX];
        (*info->err->format_message)(info, message);
        errorsOf(info).buffer->refuse(std::string("libjpeg: ") + message);
    }
    std::longjmp(errorsOf(info).jump, 1);
}

void limitScans(j_common_ptr info) {
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxScans) {
        errorsOf(info).buffer->refuse("JPEG of more than " + std::to_string(kMaxScans) + " scans");
        std::longjmp(errorsOf(info).jump, 1);
    }
}

void installSource(JpegDecode& decode, const uint8_t* bytes, size_t count) {
    decode.source.init_source = initSource;
    decode.source.fill_input_buffer = fillInputBuffer;
    decode.source.skip_input_data = skipInputData;
    decode.source.resync_to_restart = jpeg_resync_to_restart;
    decode.source.term_source = termSource;
    decode.source.next_input_byte = bytes;
    decode.source.bytes_in_buffer = count;
    decode.info.src = &decode.source;
}

// Top line first into the last row: where the layouts agree a scan line goes straight into its row.
void readRgbLines(JpegDecode& decode) {
    jpeg_decompress_struct& info = decode.info;
    Texture& image = *decode.image;
    size_t rowBytes = static_cast<size_t>(image.width) * 3;
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.pixels + static_cast<size_t>(image.height - 1 - info.output_scanline) * rowBytes;
        if (jpeg_read_scanlines(&info, &row, 1) != 1) return;
    }
}

void readGreyLines(JpegDecode& decode) {
    jpeg_decompress_struct& info = decode.info;
    Texture& image = *decode.image;
    JSAMPARRAY samples =
        (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, info.output_width, 1);
    size_t rowBytes = static_cast<size_t>(image.width) * 3;
    while (info.output_scanline < info.output_height) {
        uint8_t* row = image.pixels + static_cast<size_t>(image.height - 1 - info.output_scanline) * rowBytes;
        if (jpeg_read_scanlines(&info, samples, 1) != 1) return;
        for (int x = 0; x < image.width; ++x, row += 3) row[0] = row[1] = row[2] = samples[0][x];
    }
}

// libjpeg's errors come back here as false. The caller destroys the decompressor and, on false, the
// image.
bool decompress(JpegDecode& decode, const uint8_t* bytes, size_t count) {
    if (setjmp(decode.errors.jump)) return false;
    jpeg_decompress_struct& info = decode.info;
    jpeg_create_decompress(&info);
    // Its virtual arrays (the whole-image coefficients of progressive files) count against this.
    info.mem->max_memory_to_use = static_cast<long>(kMaxImageBytes);
    installSource(decode, bytes, count);
    decode.progress.progress_monitor = limitScans;
    info.progress = &decode.progress;

    jpeg_read_header(&info, TRUE);
    bool grey = info.jpeg_color_space == JCS_GRAYSCALE;
    if (!grey) info.out_color_space = JCS_RGB;
    jpeg_calc_output_dimensions(&info);
    DataBuffer& buffer = *decode.errors.buffer;
    if (imageBytesWithinLimits(info.output_width, info.output_height, 1, 3) == 0) {
        buffer.refuse(imageLimitRefusal(info.output_width, info.output_height, 1, 3));
        return false;
    }
    jpeg_start_decompress(&info);
    if (info.output_components != (grey ? 1 : 3)) {
        buffer.refuse("JPEG of " + std::to_string(info.output_components) + " output components");
        return false;
    }

    decode.image = new Texture(static_cast<int>(info.output_width), static_cast<int>(info.output_height), 3);
    if (!decode.image->pixels) {
        buffer.refuse("memory ran out");
        return false;
    }
    if (grey)
        readGreyLines(decode);
    else
        readRgbLines(decode);
    jpeg_finish_decompress(&info);
    return true;
}

}  // namespace

Texture* JpegLoader::load(DataBuffer& buffer) {
    JpegDecode decode{};
    decode.info.err = jpeg_std_error(&decode.errors.standard);
    decode.errors.standard.error_exit = errorExit;
    decode.errors.buffer = &buffer;
    int32_t start = buffer.position > 0 ? buffer.position : 0;
    size_t count = start < buffer.length ? static_cast<size_t>(buffer.length - start) : 0;
    bool decoded = decompress(decode, count > 0 ? buffer.data + start : nullptr, count);
    jpeg_destroy_decompress(&decode.info);
    if (decoded) return decode.image;
    delete decode.image;
    return nullptr;
}
