#pragma once
#include "engine/txObject.h"

#include <cstdint>

// Full-scene antialiasing through the accumulation buffer. A bracketing object (mode 1): its Draw
// draws the rest of the chain once per sample with a sub-pixel shift of the projection, adds the
// samples with equal weights into the accumulation buffer and ends the engine's forward pass by
// clearing next; its Finish returns the average to the back buffer and restores next.
// An unsupported sample count makes the object inactive (mode 5): the engine then draws the rest.
// State left behind: the projection matrix holds the last sample's frustum, the modelview matrix
// is selected and GL_BACK is the draw buffer.
class txObj_Antialias : public txObject {
public:
    explicit txObj_Antialias(int32_t sampleCount);

    void Init() override;
    void Draw() override;
    void Finish() override;

    // Pixel offsets of the chosen count, one per sample; nullptr when the count is not supported.
    const float* offsets = nullptr;
    // Samples per frame; 0 when the count is not supported.
    int32_t count = 0;
    // The object after this one, kept while Draw has cleared next.
    txObject* savedNext = nullptr;

private:
    void LoadJitteredProjection(float offset) const;
    void DrawSample();
};
