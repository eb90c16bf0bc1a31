/*
 * Reads the command line's model and works out where it stands. loadOwnModel checks the texture
 * first, then the model's path, extension, content and box, and stops at the first fault with a
 * reason that starts with the file's name. The tree belongs to OwnModel until takeModel hands it
 * on; the placement stays behind for standInSofaPlace to apply.
 */
#include "app/OwnModel.h"

#include "app/InputFileCheck.h"
#include "model/ModelFile.h"
#include "objects/txObj_Model.h"
#include "texture/Texture.h"
#include "texture/TextureRegistry.h"

#include <strings.h>
#include <cctype>
#include <chrono>

OwnModel::~OwnModel() { delete model; }

Model* OwnModel::takeModel() {
    Model* taken = model;
    // The null keeps the destructor from deleting a tree that now belongs to the caller.
    model = nullptr;
    return taken;
}

bool modelIsZUp(const ViewerOptions& options) {
    // An axis named by the user overrides the extension.
    if (options.up != ViewerOptions::UpAxis::FromExtension) return options.up == ViewerOptions::UpAxis::Z;
    // Where the files come from: 3DS and ASE editors, CAD programs and slicers (STL) put z up; OBJ and
    // PLY exporters put y up, and glTF defines +y as up.
    static const char* const kZUpExtensions[] = {"3ds", "ase", "stl"};
    const size_t dot = options.model.find_last_of('.');
    if (dot == std::string::npos) return false;
    for (const char* extension : kZUpExtensions)
        if (strcasecmp(options.model.c_str() + dot + 1, extension) == 0) return true;
    return false;
}

std::string modelFormat(const std::string& path) {
    const size_t dot = path.rfind('.');
    std::string format = dot == std::string::npos ? std::string() : path.substr(dot + 1);
    // toupper is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char.
    for (char& c : format) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return format;
}

bool loadOwnModel(const ViewerOptions& options, OwnModel& own, std::string& reason) {
    const auto started = std::chrono::steady_clock::now();
    own.options = options;
    own.path = options.model;
    own.texture = options.texture;
    if (!own.texture.empty()) {
        reason = unreadableFileReason(own.texture);
        // Decoded here, before any window, so that a file its loader refuses ends the start with why.
        if (reason.empty()) delete decodeImage(own.texture.c_str(), reason);
        if (!reason.empty()) {
            reason = own.texture + ": " + reason;
            return false;
        }
    }
    // Returns false, so a failing check can set the reason and leave in one statement.
    auto refuse = [&](const std::string& why) {
        reason = own.path + ": " + why;
        return false;
    };
    std::string why = unreadableFileReason(own.path);
    if (!why.empty()) return refuse(why);
    if (!modelReaderFor(own.path, ReaderNameRule::ExtensionAnyCase)) return refuse("no reader for this extension");

    std::string refusal;
    Model* model = readModelFile(own.path, ReaderNameRule::ExtensionAnyCase, &refusal);
    // A model returned with a reason has nothing to draw.
    if (model && !refusal.empty()) {
        // The tree is not yet in own, so no destructor would free it on this way out.
        delete model;
        return refuse(refusal);
    }
    if (!model) return refuse(refusal.empty() ? "not a model of this kind" : refusal);
    ModelBox box;
    if (!modelBox(*model, box)) {
        delete model;
        return refuse("nothing to draw");
    }
    // Reached once nothing can be refused any more: a tree from an earlier call survives a failed
    // one and is freed just here.
    delete own.model;
    own.model = model;
    own.box = box;
    own.placement =
        placeModel(box, modelIsZUp(options),
                   options.backdrop == ViewerOptions::Backdrop::Plain ? ModelStand::Origin : ModelStand::SofaSpot);
    // The clock started before the texture check, so its decoding is included.
    own.readMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    return true;
}

void standInSofaPlace(txObj_Model& object, const ModelPlacement& placement) {
    for (int i = 0; i < 3; ++i) object.matrix.translation[i] = placement.translation[i];
    object.matrix.rotation[0] = placement.rotationX;
    object.matrix.SetScale(placement.scale);
}
