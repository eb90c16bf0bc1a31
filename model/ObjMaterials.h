#pragma once
#include "model/Material.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>

class DataBuffer;
class MemoryPrediction;
struct SharedTexture;

// The materials of an OBJ file's mtllib libraries: per newmtl name, the diffuse colour Kd, what else
// the author set (ambient Ka, specular Ks, exponent Ns up to 128, opacity d or else 1 - Tr, each
// marking the material authored) and the map_Kd image as the slot-4 map, its name relative to the
// library file. Every map that names one
// image file holds the same SharedTexture, so the image is decoded and uploaded once per model.
//
// Each library file is read once however often it is named. What a library holds (its text while
// it is read, its materials, its maps) is added to the load's memory prediction before it is read;
// a library that would take the load above the limit, that cannot be mapped for want of memory or
// whose file changed while it was read ends the reading of libraries, and refusal() says why.
class ObjMaterials {
public:
    // Libraries are named relative to this folder (the OBJ file's, as directoryOf gives it).
    ObjMaterials(std::string objDirectory, MemoryPrediction& prediction);
    ~ObjMaterials();

    // The rest of an mtllib line: one or more library file names separated by white space. A
    // library that cannot be read adds nothing.
    void readLibraries(std::string_view names);

    // One library's text, from its position to its end; map names are relative to its folder.
    void readLibrary(DataBuffer& library);

    // The material of that name; null when no library defines it.
    const Material* find(const std::string& name) const;

    // Why the libraries fail the load (kModelTooLargeReason, the mapping's memory reason or
    // kFileChangedReason); empty when they do not.
    const std::string& refusal() const { return failure; }

private:
    bool predictLibrary(DataBuffer& library);

    std::string directory;
    MemoryPrediction& prediction;
    std::string failure;
    std::set<std::pair<uint64_t, uint64_t>> filesRead;  // device and inode of each library read
    std::map<std::string, Material, std::less<>> materials;
    std::map<std::string, std::shared_ptr<SharedTexture>> textures;  // by the map's file name
};
