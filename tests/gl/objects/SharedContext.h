#pragma once
#include <cstdint>
#include <functional>
#include <vector>

class txEngine;

namespace objects_test {

// Every test of this binary shares the gl test main's one context: each starts from the same
// state, whatever the previous test left behind (a current program, an active unit, switched caps).
void resetSharedContext();

// One frame as the window draws it: clear colour and depth (not stencil), then the engine's passes
// between a push and a pop of the modelview matrix, after the given view.
void drawFrame(txEngine& engine, const std::function<void()>& view = {});

struct Rgb {
    int r, g, b;
};

// Draws under a modelview matrix that is not the identity and expects the same matrix afterwards.
void expectModelviewKept(const std::function<void()>& draw);

// The back buffer of the whole window, RGB rows bottom first.
class Picture {
public:
    Picture();
    Rgb at(int x, int y) const;

    const int width;
    const int height;

private:
    std::vector<uint8_t> rgb_;
};

// The stencil buffer of the whole window, rows bottom first.
std::vector<uint8_t> readStencil();

// Reads a float uniform of a linked program (as many floats as it has) into values; false when
// the program has no such active uniform.
bool readUniform(unsigned program, const char* name, float* values);
// Likewise for an integer (sampler) uniform.
bool readUniform(unsigned program, const char* name, int* value);

// Within tolerance on each channel.
bool near(Rgb actual, Rgb expected, int tolerance);

}  // namespace objects_test
