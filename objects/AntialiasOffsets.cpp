/*
 * Keeps the sub-pixel sample positions as fixed tables, one for each supported sample count, and
 * finds the right one by linear search. Each array is wrapped with its own length into a row of
 * one lookup table, and a request is compared with those lengths. Everything is constant static
 * data, so a returned pointer stays valid for the whole run and is never freed.
 */
#include "objects/AntialiasOffsets.h"

namespace {

const float offsets2[] = {0.246490f, -0.246490f};

const float offsets3[] = {-0.373411f, 0.256263f, 0.117148f};

// The negative values add up to -0.500773 and the positive ones to 0.500773, so four equally
// weighted samples average to the pixel centre.
const float offsets4[] = {-0.208147f, 0.203849f, -0.292626f, 0.296924f};

const float offsets8[] = {-0.334818f, 0.286438f, 0.459462f,  -0.414498f,
                          -0.183790f, -0.079263f, 0.102254f, 0.164216f};

const float offsets15[] = {0.285561f,  0.360176f, -0.111751f, -0.055918f, -0.080231f,
                           0.138721f,  0.384120f, -0.454968f, 0.179271f,  -0.307049f,
                           0.105354f,  -0.154180f, -0.370135f, 0.451636f, -0.370610f};

// Sixteen distinct offsets (k + 0.5) / 16 - 0.5, in 32nds of a pixel. Each pair is symmetric, so
// every even prefix averages to the pixel centre; the first 4 and the first 8 samples are already
// spread across the pixel, so a frame shows no drift as samples are added.
const float offsets16[] = {
    -11 / 32.0f, 11 / 32.0f, 3 / 32.0f,   -3 / 32.0f,  -15 / 32.0f, 15 / 32.0f, 7 / 32.0f,  -7 / 32.0f,
    -13 / 32.0f, 13 / 32.0f, 5 / 32.0f,   -5 / 32.0f,  -9 / 32.0f,  9 / 32.0f,  1 / 32.0f,  -1 / 32.0f,
};

const float offsets24[] = {0.030245f,  0.018865f,  -0.350114f, 0.222181f,  -0.393670f, 0.404568f,
                           0.098381f,  0.462671f,  0.400373f,  -0.409988f, -0.115878f, 0.348425f,
                           -0.464016f, -0.138674f, 0.144932f,  -0.250195f, -0.181400f, 0.196097f,
                           -0.311082f, 0.268379f,  -0.040601f, -0.234392f, -0.003102f, 0.297997f};

const float offsets66[] = {
    0.266377f,  -0.170919f, 0.047356f,  -0.430063f, -0.221638f, 0.124758f,  -0.400021f, 0.247882f,
    -0.286709f, -0.426790f, -0.361249f, -0.040643f, -0.189296f, -0.453521f, 0.408216f,  0.328973f,
    -0.055540f, 0.194421f,  0.404051f,  0.310136f,  -0.021743f, -0.466210f, 0.341369f,  0.124156f,
    -0.461321f, 0.013210f,  0.174258f,  0.294061f,  -0.114836f, 0.041206f,  0.079227f,  -0.109319f,
    0.425005f,  0.009146f,  -0.339084f, -0.224596f, 0.083475f,  0.295962f,  0.452998f,  0.206511f,
    0.447544f,  -0.108006f, -0.380810f, -0.242440f, -0.200363f, -0.344844f, 0.408660f,  -0.233016f,
    0.158475f,  0.486972f,  -0.301610f, 0.282245f,  0.482046f,  -0.121527f, -0.477606f, -0.083941f,
    -0.345773f, 0.234646f,  0.394102f,  -0.312571f, 0.200906f,  0.018703f,  -0.209349f, 0.076248f,
    -0.073036f, 0.145087f,
};

struct OffsetTable {
    int32_t count;
    const float* offsets;
};

// N is deduced from the array itself, so the stored count cannot drift from the data when values
// are added or removed.
template <int32_t N>
constexpr OffsetTable entry(const float (&offsets)[N]) {
    return {N, offsets};
}

const OffsetTable tables[] = {entry(offsets2),  entry(offsets3),  entry(offsets4),  entry(offsets8),
                              entry(offsets15), entry(offsets16), entry(offsets24), entry(offsets66)};

}  // namespace

// Only an exact match counts: 8 gives its table, while 5 gives nullptr rather than a neighbouring
// one. The pointer carries no length, so the caller must keep the count it asked for and read no
// further than that.
const float* antialiasOffsets(int32_t count) {
    for (const OffsetTable& table : tables) {
        if (table.count == count) return table.offsets;
    }
    return nullptr;
}
