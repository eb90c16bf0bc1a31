/*
 * Loads one image through the loader chosen by its file name, prints what came out and, on
 * request, writes the picture to a file. inspectImage runs the steps in order and ends at the
 * first that fails, with a reason sent through reportRefusal. writePicture brings compressed and
 * plain pixels into one tight buffer of rows, then hands it to the PNG or the PAM writer.
 */
#include "tools/InspectImage.h"

#include "texture/DataBuffer.h"
#include "texture/PngWriter.h"
#include "texture/Texture.h"
#include "texture/TextureLoader.h"
#include "texture/TextureRegistry.h"
#include "tools/DxtDecode.h"
#include "tools/InspectRefusal.h"
#include "tools/PamWriter.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Only labels the text output; the number is printed beside it, so a format that falls to the
// default can still be told.
const char* formatName(int format) {
    switch (format) {
        case GL_ALPHA: return "GL_ALPHA";
        case GL_RGB: return "GL_RGB";
        case GL_RGBA: return "GL_RGBA";
        case GL_COMPRESSED_RGB_S3TC_DXT1_EXT: return "GL_COMPRESSED_RGB_S3TC_DXT1_EXT";
        case GL_COMPRESSED_RGBA_S3TC_DXT1_EXT: return "GL_COMPRESSED_RGBA_S3TC_DXT1_EXT";
        case GL_COMPRESSED_RGBA_S3TC_DXT3_EXT: return "GL_COMPRESSED_RGBA_S3TC_DXT3_EXT";
        case GL_COMPRESSED_RGBA_S3TC_DXT5_EXT: return "GL_COMPRESSED_RGBA_S3TC_DXT5_EXT";
        default: return "none";
    }
}

void print(const Texture& image, bool json) {
    if (json) {
        std::printf(
            "{\"kind\": \"image\", \"width\": %d, \"height\": %d, \"components\": %d, \"format\": %d, "
            "\"levels\": %d, \"compressed\": %s}\n",
            image.width, image.height, image.components, image.format, image.levels,
            image.compressed ? "true" : "false");
        return;
    }
    std::printf("kind: image\nwidth: %d\nheight: %d\ncomponents: %d\nformat: %d (%s)\nlevels: %d\ncompressed: %s\n",
                image.width, image.height, image.components, image.format, formatName(image.format), image.levels,
                image.compressed ? "yes" : "no");
}

// Compares what follows the last dot, in any case; extension is given without its dot. A name with
// no dot matches nothing.
bool hasExtension(const char* file, const char* extension) {
    const char* dot = std::strrchr(file, '.');
    return dot && strcasecmp(dot + 1, extension) == 0;
}

// Every loader but the DDS one stores the picture's bottom row first.
bool storesBottomRowFirst(const char* file) { return !hasExtension(file, "dds"); }

bool writePicture(const Texture& image, const char* file, const char* path) {
    // Rows have no padding; decodeDxtLevel, the copy below and both writers count on this same
    // layout.
    const size_t rowBytes = static_cast<size_t>(image.width) * image.components;
    // The memory comes from malloc, so the pointer carries free as its deleter; every return below
    // releases it.
    std::unique_ptr<uint8_t, decltype(&std::free)> rows(static_cast<uint8_t*>(std::malloc(rowBytes * image.height)),
                                                        &std::free);
    if (!rows) return false;
    if (image.compressed) {
        // Only image.width x image.height pixels are decoded, from the start of image.pixels. The
        // rows keep the order of the blocks, without a flip.
        decodeDxtLevel(image.format, image.width, image.height, image.pixels, image.components, rows.get());
    } else {
        // The order depends on the name of the source file, not on that of the output.
        const bool flip = storesBottomRowFirst(file);
        // With a height of 4 and flip set, output row 0 comes from stored row 3 and row 3 from
        // stored row 0.
        for (int y = 0; y < image.height; ++y)
            std::memcpy(rows.get() + y * rowBytes, image.pixels + (flip ? image.height - 1 - y : y) * rowBytes,
                        rowBytes);
    }
    if (hasExtension(path, "png")) return writePng(path, image.width, image.height, image.components, rows.get());
    return writePam(path, image.width, image.height, image.components, rows.get());
}

// Why the buffer holds no file to decode.
const char* emptyBufferReason(const DataBuffer& buffer) {
    // A length of 0 with data present means the file was read and had nothing in it; otherwise the
    // reading itself is given as the reason.
    return buffer.length == 0 && buffer.data ? "empty file" : "cannot be read";
}

// The name's extension as the registry takes it: from the last '.' on.
std::string extensionOf(const char* file) {
    const char* dot = std::strrchr(file, '.');
    return dot ? std::string(dot) : std::string("a name without an extension");
}

}  // namespace

int inspectImage(const char* file, bool json, const char* writePath) {
    // The registry's own path prints the viewer's messages; the tool asks the loader itself, for its reason.
    TextureLoader* loader = loaderFor(file);
    // No kind is passed, since without a loader nothing says that the file is an image.
    if (!loader) return reportRefusal(file, nullptr, "no loader or reader for " + extensionOf(file), json);
    std::unique_ptr<DataBuffer> buffer(openDataBuffer(file));
    if (!buffer) return reportRefusal(file, "image", "no such file", json);
    // Tested before load, so a loader is not handed a buffer without bytes.
    if (buffer->length < 1) return reportRefusal(file, "image", emptyBufferReason(*buffer), json);
    std::unique_ptr<Texture> image(loader->load(*buffer));
    // The loader's own reason, left in the buffer, is preferred; the general wording stands in
    // when it gave none.
    if (!image)
        return reportRefusal(file, "image", buffer->refusal.empty() ? "refused by its loader" : buffer->refusal, json);
    // Printed before the picture is written, so the description still appears when writing fails
    // and the exit status is 1.
    print(*image, json);
    if (writePath && !writePicture(*image, file, writePath)) {
        std::fprintf(stderr, "orvalis-inspect: cannot write %s\n", writePath);
        return 1;
    }
    return 0;
}
