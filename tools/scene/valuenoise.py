"""Seeded 2D value noise for scripts that sample noise along directions rather
than over a pixel grid (an environment map's sky, a mountain skyline)."""

import math
import random


class ValueNoise:
    def __init__(self, seed, period=256):
        rng = random.Random(seed)
        self.period = period
        self.perm = list(range(period))
        rng.shuffle(self.perm)
        self.values = [rng.random() for _ in range(period)]

    def _lattice(self, i, j):
        p = self.perm
        n = self.period
        return self.values[p[(p[i % n] + j) % n]]

    def at(self, x, y):
        """Smoothly interpolated lattice noise in [0, 1]."""
        i, j = math.floor(x), math.floor(y)
        fx, fy = x - i, y - j
        sx = fx * fx * (3.0 - 2.0 * fx)
        sy = fy * fy * (3.0 - 2.0 * fy)
        a = self._lattice(i, j)
        b = self._lattice(i + 1, j)
        c = self._lattice(i, j + 1)
        d = self._lattice(i + 1, j + 1)
        return a + (b - a) * sx + (c - a + (a - b - c + d) * sx) * sy

    def fractal(self, x, y, octaves=4):
        total, amplitude, norm = 0.0, 1.0, 0.0
        for _ in range(octaves):
            total += amplitude * self.at(x, y)
            norm += amplitude
            x, y, amplitude = x * 2.03 + 17.1, y * 2.03 + 5.3, amplitude * 0.5
        return total / norm
