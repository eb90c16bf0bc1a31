#pragma once
#include "model/ModelNode.h"

#include <string>

class DataBuffer;

// The one place that chooses a model reader by a file's name and reads the file.
using ModelReader = Model* (*)(DataBuffer&);

enum class ReaderNameRule {
    LastThreeAsWritten,  // the scene's own files: "obj", "3ds" or "ase" as the name's last three characters
    ExtensionAnyCase,    // names a user gives: the extension after the last '.', in any case
};

// How much of what a model's author set the readers take.
enum class ModelReading {
    AsDesigned,       // the scene's own files: OBJ normals and vertex colours are passed over
    AllTheAuthorSet,  // a model the user names: OBJ "vn" normals and "v" line colours too
};

// The reader the name selects, or nullptr when none does (the one of ModelReading::AsDesigned).
ModelReader modelReaderFor(const std::string& fileName, ReaderNameRule rule);

// True when at least one mesh among the root's children has a face.
bool hasFaces(const Model& model);

// Reads the file with the reader the name selects. Null when no reader is selected or the reader
// refuses the file; then `refusal` (when given) says why. Running out of memory is a refusal too,
// never an escaped exception, and so is a file that changed while it was read (kFileChangedReason).
// A model with no face to draw is returned (the scene draws nothing for it, as designed) and
// `refusal` says why too, so tools and the command line can refuse it. The caller owns the result.
// Names a user gives are read with all the author set, the scene's own files as designed.
Model* readModelFile(const std::string& fileName, ReaderNameRule rule, std::string* refusal = nullptr);
Model* readModelFile(const std::string& fileName, ReaderNameRule rule, ModelReading reading, std::string* refusal);
