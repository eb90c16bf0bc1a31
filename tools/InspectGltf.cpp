/*
 * Turns the notes that readGltfNotes collects about a glTF file into text lines or JSON members.
 * Both functions check the extension, fill a local GltfNotes and walk the same table from listsOf,
 * so the two outputs keep the same lists in the same order.
 */
#include "tools/InspectGltf.h"

#include "model/GltfNotes.h"
#include "tools/JsonText.h"

#include <strings.h>

#include <cstring>
#include <vector>

namespace {

bool isGltf(const char* file) {
    const char* dot = std::strrchr(file, '.');
    return dot && (strcasecmp(dot + 1, "gltf") == 0 || strcasecmp(dot + 1, "glb") == 0);
}

struct NoteList {
    const char* textLabel;
    const char* jsonName;
    const std::vector<std::string>* items;
};

// The entries point into notes, which must outlive the returned table.
std::vector<NoteList> listsOf(const GltfNotes& notes) {
    return {{"skipped primitive", "skippedPrimitives", &notes.skippedPrimitives},
            {"unused extension", "unusedExtensions", &notes.unusedExtensions},
            {"image left out", "imagesLeftOut", &notes.imageFailures}};
}

}  // namespace

std::string gltfNotesText(const char* file) {
    GltfNotes notes;
    // The name is tested first, so readGltfNotes is not called for other kinds of file.
    if (!isGltf(file) || !readGltfNotes(file, notes)) return std::string();
    std::string out;
    for (const NoteList& list : listsOf(notes))
        for (const std::string& item : *list.items) out += std::string(list.textLabel) + ": " + item + "\n";
    return out;
}

std::string gltfNotesJson(const char* file) {
    GltfNotes notes;
    if (!isGltf(file) || !readGltfNotes(file, notes)) return std::string();
    std::string out;
    for (const NoteList& list : listsOf(notes)) {
        // Each member starts with a comma, so the text can follow an earlier member directly; a
        // list without items is written as [].
        out += ", \"" + std::string(list.jsonName) + "\": [";
        for (size_t i = 0; i < list.items->size(); ++i) out += (i ? ", " : "") + jsonString((*list.items)[i]);
        out += "]";
    }
    return out;
}
