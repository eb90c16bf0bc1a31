#pragma once

// Holder of an object's transform.
class txObjMatrix {
public:
    // Translation, then rotations about x, y and z in degrees, then scale.
    class txMatrix {
    public:
        virtual void SetScale(float s);
        // The x scale drives all three axes: (2, 1, 1) grows to (2.1, 2.1, 2.1).
        virtual void Grow();
        virtual void Shrink();
        // Multiplies the current matrix by the transform.
        virtual void Apply();

        float translation[3] = {0, 0, 0};
        float rotation[3] = {0, 0, 0};
        float scale[3] = {1, 1, 1};
    };

    txMatrix matrix;
};
