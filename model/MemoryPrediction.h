#pragma once
#include <cstdint>

class Material;

// What one model load is predicted to need, summed from the counts it reads before the arrays they
// size are made, against the model memory limit (taken once, when the load starts).
class MemoryPrediction {
public:
    MemoryPrediction();

    // Adds count elements of bytesEach each; false once the sum lies above the limit.
    bool add(uint64_t count, uint64_t bytesEach);
    // Materials kept by name: a Material in a map entry keyed by its name (long names' characters
    // apart). Meshes each under a node and a link of their own (their vertices and faces apart).
    bool addMaterials(uint64_t count);
    bool addMeshes(uint64_t count);
    // Materials kept by number (an int key in place of the name).
    bool addNumberedMaterials(uint64_t count);
    // A string of that many characters: its heap block, none while the string holds them itself.
    static uint64_t textBytes(uint64_t characters);
    bool addText(uint64_t characters) { return add(1, textBytes(characters)); }
    // What a copy of material allocates beyond the Material: its name's and map file names' blocks.
    bool addMaterialTexts(const Material& material);

    bool withinLimit() const { return total <= limit; }
    uint64_t bytes() const { return total; }

private:
    uint64_t limit;
    uint64_t total = 0;
};
