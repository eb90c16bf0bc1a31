/*
 * Decodes each image of a glTF document as the parser hands it over and keeps the result in the
 * GltfImageStore. The bytes come from the image's buffer view or from the parser, a loader is
 * picked, the decoded size is charged to the shared memory prediction, and the texture is filed
 * under the image's index. Returning false ends the parse, while an entry in failures lets it go
 * on.
 */
#include "model/GltfImages.h"

#include "model/GltfBufferView.h"
#include "model/MemoryPrediction.h"
#include "model/ModelMemoryLimit.h"
#include "texture/DataBuffer.h"
#include "texture/JpegLoader.h"
#include "texture/PngLoader.h"
#include "texture/Texture.h"

#include <strings.h>

namespace {

// Both loaders are static and shared by every call, so the caller must not delete the one it gets.
// A mimeType that is set decides alone: "image/webp" on a URI ending in .png gives null without a
// look at the extension.
TextureLoader* loaderFor(const tinygltf::Image& image) {
    static PngLoader png;
    static JpegLoader jpeg;
    if (image.mimeType == "image/png") return &png;
    if (image.mimeType == "image/jpeg") return &jpeg;
    if (!image.mimeType.empty()) return nullptr;
    const size_t dot = image.uri.find_last_of('.');
    if (dot == std::string::npos) return nullptr;
    const char* extension = image.uri.c_str() + dot + 1;
    if (strcasecmp(extension, "png") == 0) return &png;
    if (strcasecmp(extension, "jpg") == 0 || strcasecmp(extension, "jpeg") == 0) return &jpeg;
    return nullptr;
}

}  // namespace

bool loadGltfImage(tinygltf::Image* image, int index, std::string* err, std::string*, int, int,
                   const unsigned char* bytes, int size, void* user) {
    auto& store = *static_cast<GltfImageStore*>(user);
    const std::string label = "image " + std::to_string(index);
    size_t byteCount = size > 0 ? static_cast<size_t>(size) : 0;
    std::string reason;
    if (image->bufferView != -1 && !gltfBufferView(*store.document, image->bufferView, bytes, byteCount, reason)) {
        if (err) *err += label + ": " + reason;
        return false;
    }
    // Grown before a loader is chosen, so that a skipped image still leaves a null at its index.
    if (store.decoded.size() <= static_cast<size_t>(index)) store.decoded.resize(static_cast<size_t>(index) + 1);
    TextureLoader* loader = loaderFor(*image);
    if (!loader) {
        store.failures.push_back(label + ": neither PNG nor JPEG" +
                                 (image->mimeType.empty() ? std::string() : " (" + image->mimeType + ")"));
        return true;
    }
    if (byteCount > INT32_MAX) {
        store.failures.push_back(label + ": " + std::to_string(byteCount) + " bytes, too many to decode");
        return true;
    }
    DataBuffer buffer(label.c_str(), bytes, static_cast<int32_t>(byteCount));
    std::shared_ptr<Texture> decoded(loader->load(buffer));
    if (!decoded) {
        store.failures.push_back(label + ": " + (buffer.refusal.empty() ? "not decoded" : buffer.refusal));
        return true;
    }
    // Widened before multiplying: 65536 × 65536 × 4 would wrap to 0 in 32 bits.
    const uint64_t pixels = static_cast<uint64_t>(decoded->width) * decoded->height * decoded->components;
    if (!store.prediction->add(pixels, 1)) {
        if (err) *err += kModelTooLargeReason;
        return false;
    }
    store.decoded[index] = std::move(decoded);
    return true;
}
