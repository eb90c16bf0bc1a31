"""Writes Resources/Images/Sky5.jpg: the sky behind the scene, haze at the horizon
rising to a deep blue with soft flattened clouds.

The sky quad shows half of the picture's height at a time: looking level it shows
the lower half, looking straight up the upper half. The screen's centre at a view
elevation e shows the picture at the height fraction 0.25 + 0.5 sin(e) from the
bottom, so the horizon lies a quarter of the way up and the zenith three quarters.
Below the horizon is the same haze the fog fades the far ground into.
"""

import math
import os
import sys
import tempfile

import raster

WIDTH, HEIGHT = 1024, 1024
SEED = 5

# Sky colour by sin(elevation).
GRADIENT = [
    (0.00, (0.74, 0.79, 0.86)),
    (0.10, (0.62, 0.73, 0.87)),
    (0.40, (0.38, 0.56, 0.83)),
    (1.00, (0.18, 0.35, 0.70)),
]
BELOW_HORIZON = (0.72, 0.77, 0.84)
CLOUD_LIT = (0.99, 0.99, 1.00)
CLOUD_SHADOW = (0.66, 0.70, 0.78)


def gradient(s):
    for (p0, c0), (p1, c1) in zip(GRADIENT, GRADIENT[1:]):
        if s <= p1:
            return raster.mix(c0, c1, (s - p0) / (p1 - p0))
    return GRADIENT[-1][1]


def main(out_path):
    with tempfile.TemporaryDirectory() as tmp:
        narrow = os.path.join(tmp, "narrow.pgm")
        wide = os.path.join(tmp, "wide.pgm")
        # Made at half the width and stretched: clouds come out flatter than tall.
        raster.soft_noise(narrow, WIDTH // 2, HEIGHT, SEED, [40, 16, 6, 2.5], [0.45, 0.3, 0.17, 0.08])
        raster.convert(narrow, "-filter", "Cubic", "-resize", "%dx%d!" % (WIDTH, HEIGHT), wide)
        _, _, _, noise = raster.read_pnm(wide)

        pixels = bytearray(WIDTH * HEIGHT * 3)
        shade_step = 6
        for j in range(HEIGHT):
            f = 1.0 - (j + 0.5) / HEIGHT
            s = max(-1.0, min(1.0, (f - 0.25) / 0.5))
            if s < 0.0:
                sky = raster.mix(BELOW_HORIZON, GRADIENT[0][1], raster.smoothstep(-0.06, 0.0, s))
            else:
                sky = gradient(s)
            cover = raster.smoothstep(0.015, 0.14, s)
            haze = (1.0 - max(s, 0.0)) ** 6
            low = 0.50 + 0.06 * (1.0 - max(s, 0.0))
            row = j * WIDTH
            above = max(j - shade_step, 0) * WIDTH
            for i in range(WIDTH):
                n = noise[row + i] / 255.0
                density = raster.smoothstep(low, low + 0.22, n) * cover
                if density <= 0.0:
                    colour = sky
                else:
                    # Lit from above: brighter where the cloud thins towards the top.
                    lit = raster.clamp01(0.55 + 3.0 * (n - noise[above + i] / 255.0))
                    cloud = raster.mix(CLOUD_SHADOW, CLOUD_LIT, lit)
                    cloud = raster.mix(cloud, GRADIENT[0][1], haze)
                    colour = raster.mix(sky, cloud, density * 0.92)
                k = (row + i) * 3
                pixels[k] = raster.to_byte(colour[0])
                pixels[k + 1] = raster.to_byte(colour[1])
                pixels[k + 2] = raster.to_byte(colour[2])
        ppm = os.path.join(tmp, "sky.ppm")
        raster.write_ppm(ppm, WIDTH, HEIGHT, pixels)
        raster.encode_jpeg(ppm, out_path)


if __name__ == "__main__":
    main(sys.argv[1])
