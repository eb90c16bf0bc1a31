#pragma once
#include <string>
#include <vector>

class txErrorFile;

// The command line's model as the window's keys see it; made where the model is read.
class ModelSource {
public:
    virtual ~ModelSource() = default;

    // After the engine's Init: writes the record of the loaded model.
    virtual void logLoaded(txErrorFile& log) = 0;
    // Reads the model again from disk into the scene object. False with the reason, the model on
    // screen kept.
    virtual bool reload(std::string& reason) = 0;
    // The info panel's lines: file, format, counts, textures, load time, box size.
    virtual std::vector<std::string> describe() const = 0;
    // The files whose change reloads the model: the model, its material library, its textures.
    virtual std::vector<std::string> watchedFiles() const = 0;
};
