#pragma once
#include "model/Material.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

struct SharedTexture;

// The materials of an OBJ file's mtllib libraries: per newmtl name, the diffuse colour Kd, what else
// the author set (ambient Ka, specular Ks, exponent Ns up to 128, opacity d or else 1 - Tr, each
// marking the material authored) and the map_Kd image as the slot-4 map, its name relative to the
// library file. Every map that names one
// image file holds the same SharedTexture, so the image is decoded and uploaded once per model.
class ObjMaterials {
public:
    // Libraries are named relative to this folder (the OBJ file's, as directoryOf gives it).
    explicit ObjMaterials(std::string objDirectory);
    ~ObjMaterials();

    // The rest of an mtllib line: one or more library file names separated by white space. A
    // library that cannot be read adds nothing.
    void readLibraries(std::string_view names);

    // The material of that name; null when no library defines it.
    const Material* find(const std::string& name) const;

private:
    void readLibrary(const std::string& fileName);

    std::string directory;
    std::map<std::string, Material, std::less<>> materials;
    std::map<std::string, std::shared_ptr<SharedTexture>> textures;  // by the map's file name
};
