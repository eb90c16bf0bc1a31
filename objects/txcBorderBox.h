#pragma once
#include "objects/txcBox.h"

// A box that keeps the camera inside whatever its mode (mode 2 only makes the walk always ask it).
class txcBorderBox : public txcBox {
public:
    using txcSimple::Accepts;
    bool Accepts(float x, float y, float z) const override { return Contains(x, y, z); }
};
