/*
 * Loads an uncompressed DDS volume into one zero-filled block. The header is checked for
 * compression and the depth flag, its layout is chosen, and the size must pass the limits before
 * memory is taken; decodeDdsRows then fills the slices in file order. The volume owns the block
 * and frees it.
 */
#include "texture/DdsVolumeReader.h"

#include "texture/DataBuffer.h"
#include "texture/DdsFormat.h"
#include "texture/ImageLimits.h"

#include <cstdlib>

namespace {

// The volume's routing: the alpha mask wins over the colour masks of an 8-bit file.
DdsLayout volumeLayout(const DdsHeader& header) {
    const uint32_t bits = header.bitsPerPixel;
    if (header.pixelFlags & kDdsAlphaPixels) return bits == 16 ? DdsLayout::Masked16Alpha : DdsLayout::Bgra32;
    if (bits == 24) return DdsLayout::Bgr24;
    if (bits == 8) {
        DdsLayout single = ddsEightBitLayout(header, true);
        return single == DdsLayout::None ? DdsLayout::Grey8 : single;
    }
    if (bits == 16) return DdsLayout::Masked16;
    if (bits == 32) return DdsLayout::Bgrx32;
    return DdsLayout::None;
}

}  // namespace

DdsVolume::~DdsVolume() { std::free(pixels); }

bool readDdsVolume(DataBuffer& buffer, DdsVolume& volume) {
    DdsHeader header;
    if (!readDdsHeader(buffer, header)) return false;
    if (header.pixelFlags & kDdsFourCC) {
        buffer.refuse("compressed DDS volume");
        return false;
    }
    if (!(header.flags & kDdsVolumeFlag)) {
        buffer.refuse("DDS without the depth flag (not a volume)");
        return false;
    }
    DdsLayout layout = volumeLayout(header);
    int components = ddsComponents(layout);
    // An undecoded layout has 0 components, which the limit check would refuse; counting 1 still
    // checks its sides.
    size_t bytes = imageBytesWithinLimits(header.width, header.height, header.depth, components ? components : 1);
    if (bytes == 0) {
        buffer.refuse(imageLimitRefusal(header.width, header.height, header.depth, components ? components : 1));
        return false;
    }
    volume.width = static_cast<int>(header.width);
    volume.height = static_cast<int>(header.height);
    volume.depth = static_cast<int>(header.depth);
    volume.components = components;
    // Success with sizes but null pixels, so callers must look at components before reading
    // pixels.
    if (components == 0) return true;
    // Zeroed because decodeDdsRows leaves rows past the end of the data untouched; free in the
    // destructor pairs with this.
    volume.pixels = static_cast<uint8_t*>(std::calloc(bytes, 1));
    if (!volume.pixels) {
        buffer.refuse("memory ran out");
        return false;
    }
    // Slices follow one another without gaps, so 16 slices of 64 rows decode as 1024 rows.
    decodeDdsRows(buffer, header, layout, int64_t(header.height) * header.depth, volume.pixels);
    return true;
}
