"""Writes Resources/Images/Fog1.jpg: the fog texture of texture unit 1, a soft
grey noise that repeats seamlessly, so the shader can drift it across the scene
as wisps of thicker and thinner haze."""

import os
import sys
import tempfile

import raster

SIZE = 256
SEED = 1


def main(out_path):
    with tempfile.TemporaryDirectory() as tmp:
        noise = os.path.join(tmp, "noise.pgm")
        grey = os.path.join(tmp, "fog.ppm")
        raster.soft_noise(noise, SIZE, SIZE, SEED, [24, 10, 4], [0.6, 0.3, 0.1])
        # Keep the contrast gentle: the fog varies, it never vanishes.
        raster.convert(noise, "-sigmoidal-contrast", "3x50%", "-level", "-10%,110%",
                       "-type", "TrueColor", "-depth", "8", "ppm:" + grey)
        raster.encode_jpeg(grey, out_path)


if __name__ == "__main__":
    main(sys.argv[1])
