/*
 * Runs the glTF parser between two sets of checks. Before it, the chunk layout, the JSON depth and
 * the predicted memory are tested; during it, file and image callbacks work with the same
 * prediction; after it, required extensions, the limit and the parser's own result are judged, in
 * that order. On false the document may be partly filled.
 */
#include "model/GltfDocument.h"

#include "model/GltfExtensions.h"
#include "model/GltfFiles.h"
#include "model/GltfGlbChunks.h"
#include "model/GltfJsonDepth.h"
#include "model/MemoryPrediction.h"
#include "model/ModelMemoryLimit.h"
#include "texture/DataBuffer.h"

#include <new>
#include <stdexcept>

namespace {

// The parser's tree of a JSON text takes several times the text.
constexpr uint64_t kParsedBytesPerJsonByte = 6;

// The parser's message on one line, without its trailing line ends.
std::string oneLine(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

}  // namespace

bool parseGltfDocument(DataBuffer& buffer, bool binary, MemoryPrediction& prediction, GltfDocument& document,
                       std::string& reason) {
    if (buffer.length <= 0) {
        reason = binary ? "GLB file is empty" : "glTF file is empty";
        return false;
    }
    const char* json = reinterpret_cast<const char*>(buffer.data);
    size_t jsonLength = static_cast<size_t>(buffer.length);
    if (binary) {
        GlbChunks chunks;
        if (!readGlbChunks(buffer.data, buffer.length, chunks, reason)) return false;
        // A JSON chunk of 1000 bytes counts as 6000, while the binary chunk counts once.
        prediction.add(chunks.jsonLength, kParsedBytesPerJsonByte);
        prediction.add(chunks.binLength, 1);
        // Leaves json and jsonLength covering the JSON chunk alone, for the depth check; the
        // parser still gets the whole file.
        json += kGlbJsonOffset;
        jsonLength = chunks.jsonLength;
    } else {
        prediction.add(static_cast<uint64_t>(buffer.length), kParsedBytesPerJsonByte);
    }
    if (!gltfJsonDepthWithin(json, jsonLength, reason)) return false;
    if (!prediction.withinLimit()) {
        reason = kModelTooLargeReason;
        return false;
    }

    GltfFileAccess access;
    access.folder = gltfFolderOf(buffer.path);
    access.prediction = &prediction;
    // The image store keeps plain pointers, so document must not move, and prediction must live
    // on, while the store uses them.
    document.images.document = &document.model;
    document.images.prediction = &prediction;
    tinygltf::TinyGLTF parser;
    // The callbacks hold the address of access, a local that lives until this function returns, as
    // the parser does.
    parser.SetFsCallbacks(gltfFileCallbacks(access));
    parser.SetImageLoader(loadGltfImage, &document.images);
    std::string error, warning;
    bool parsed = false;
    try {
        parsed = binary ? parser.LoadBinaryFromMemory(&document.model, &error, &warning, buffer.data,
                                                      static_cast<unsigned int>(buffer.length), access.folder)
                        : parser.LoadASCIIFromString(&document.model, &error, &warning,
                                                     reinterpret_cast<const char*>(buffer.data),
                                                     static_cast<unsigned int>(buffer.length), access.folder);
    } catch (const std::bad_alloc&) {
        // Memory exhaustion is left to the caller. This handler must stand before the next one,
        // which would catch bad_alloc as well and report it as a parser error.
        throw;
    } catch (const std::exception& exception) {
        parsed = false;
        error = exception.what();
    }
    // The required extensions are read before the buffers, so a compressed file that fails later is
    // still refused by its extension's name.
    const std::string missing = gltfMissingRequiredExtension(document.model);
    if (!missing.empty()) {
        reason = "glTF requires the extension " + missing + ", which this reader does not implement";
        return false;
    }
    // Tested again because external files add to the prediction during the parse. It precedes the
    // parser's result, so a file refused for its size is reported as too large and not by the
    // parser's message.
    if (!prediction.withinLimit()) {
        reason = kModelTooLargeReason;
        return false;
    }
    if (!parsed) {
        reason = "glTF parser: " + (error.empty() ? std::string("the document is not glTF") : oneLine(error));
        return false;
    }
    return true;
}
