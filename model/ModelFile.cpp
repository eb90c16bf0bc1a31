/*
 * Picks a model reader from a table by the ending of a file's name and runs it on the file. The
 * caller's rule decides both how the ending is cut from the name and which table rows are open to
 * it. Failures come back as null with a reason, while a model without faces comes back together
 * with one.
 */
#include "model/ModelFile.h"

#include "model/AseReader.h"
#include "model/GltfReader.h"
#include "model/Mesh.h"
#include "model/ModelLink.h"
#include "model/ObjReader.h"
#include "model/PlyReader.h"
#include "model/StlReader.h"
#include "model/ThreeDsReader.h"
#include "texture/MappedDataBuffer.h"

#include <cctype>
#include <new>

namespace {

struct ReaderChoice {
    const char* ending;
    ModelReader read;
    // Differs from read only in the OBJ row.
    ModelReader readAllTheAuthorSet;
    bool sceneFiles;  // also chosen by the scene's rule; the newer formats only for names a user gives
};

// Compared in this order.
const ReaderChoice kReaders[] = {{"3ds", load3ds, load3ds, true},
                                 {"ase", loadAse, loadAse, true},
                                 {"obj", loadObj, loadObjAsAuthored, true},
                                 {"ply", loadPly, loadPly, false},
                                 {"stl", loadStl, loadStl, false},
                                 {"gltf", loadGltf, loadGltf, false},
                                 {"glb", loadGlb, loadGlb, false}};

std::string lowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string endingOf(const std::string& fileName, ReaderNameRule rule) {
    // No dot is needed and case counts: "treeobj" gives "obj", but "tree.OBJ" gives "OBJ", which
    // matches no row.
    if (rule == ReaderNameRule::LastThreeAsWritten)
        return fileName.size() < 3 ? std::string() : fileName.substr(fileName.size() - 3);
    size_t dot = fileName.find_last_of('.');
    size_t slash = fileName.find_last_of('/');
    // A dot before the last slash belongs to a directory: "v1.2/tree" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string();
    return lowerCase(fileName.substr(dot + 1));
}

}  // namespace

// Looks one level deep: neither the root's own mesh nor grandchildren count.
bool hasFaces(const Model& model) {
    for (const ModelLink* link : model.children)
        if (link->child && link->child->mesh && link->child->mesh->faceCount > 0) return true;
    return false;
}

namespace {

const ReaderChoice* readerChoiceFor(const std::string& fileName, ReaderNameRule rule) {
    const std::string ending = endingOf(fileName, rule);
    // "ply" and "stl" also fit the three-character rule, so the ending alone cannot keep them from
    // scene names; sceneFiles does.
    for (const ReaderChoice& choice : kReaders)
        if (ending == choice.ending && (choice.sceneFiles || rule == ReaderNameRule::ExtensionAnyCase)) return &choice;
    return nullptr;
}

}  // namespace

ModelReader modelReaderFor(const std::string& fileName, ReaderNameRule rule) {
    const ReaderChoice* choice = readerChoiceFor(fileName, rule);
    return choice ? choice->read : nullptr;
}

Model* readModelFile(const std::string& fileName, ReaderNameRule rule, std::string* refusal) {
    return readModelFile(
        fileName, rule,
        rule == ReaderNameRule::ExtensionAnyCase ? ModelReading::AllTheAuthorSet : ModelReading::AsDesigned, refusal);
}

Model* readModelFile(const std::string& fileName, ReaderNameRule rule, ModelReading reading, std::string* refusal) {
    auto refuse = [refusal](const std::string& reason) -> Model* {
        if (refusal) *refusal = reason;
        return nullptr;
    };
    const ReaderChoice* choice = readerChoiceFor(fileName, rule);
    if (!choice) return refuse("no reader for this extension");
    ModelReader read = reading == ModelReading::AllTheAuthorSet ? choice->readAllTheAuthorSet : choice->read;
    try {
        MappedDataBuffer buffer(fileName.c_str());
        Model* model = read(buffer);
        // Tested before the null check, so a changed file is reported as such even when the reader
        // gave up on it; deleting null does nothing.
        if (buffer.changedWhileRead()) {
            delete model;
            return refuse(kFileChangedReason);
        }
        if (!model) return refuse(buffer.refusal.empty() ? "not a model of this kind" : buffer.refusal);
        // Only the reason is wanted here, and the null that refuse returns is dropped. With faces
        // present, refusal is left untouched, so a caller that tests it should pass it in empty.
        if (!hasFaces(*model)) refuse(buffer.refusal.empty() ? "nothing to draw" : buffer.refusal);
        return model;
    } catch (const std::bad_alloc&) {
        return refuse("memory ran out");
    }
}
