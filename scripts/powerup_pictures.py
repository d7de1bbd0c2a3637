"""The power-ups' pictures (the profile's power-ups tab, a power-up's detail
popup, the gift boxes' prizes), as make-profile-art.py writes them: each
power-up's disc in the colour and with the mark the store's power-up shop
draws for it, so a power-up looks the same wherever it is shown. The coins
reward's lower-case "c" is drawn as a smaller capital."""
import math

from pixelfont import text_mask
from store_shops_art import POWER_UPS

SIZE = 60
RADIUS = 28.5
RING = 2.5
SAMPLES = 4  # per side, for smooth edges


def rgb(colour):
    return tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))


def powerup_picture(colour, mark):
    """pixel(x, y) of the SIZE x SIZE picture: (r, g, b, a)."""
    face = rgb(colour)
    scale = 3 if mark.islower() else 4
    width, height, lit = text_mask(mark, scale)
    left, top = (SIZE - width) // 2, (SIZE - height) // 2
    centre = SIZE / 2

    def pixel(x, y):
        if lit(x - left, y - top):
            return (255, 255, 255, 255)
        inside = ring = 0
        for sy in range(SAMPLES):
            for sx in range(SAMPLES):
                d = math.hypot(x + (sx + 0.5) / SAMPLES - centre, y + (sy + 0.5) / SAMPLES - centre)
                if d <= RADIUS:
                    inside += 1
                    ring += d > RADIUS - RING
        if not inside:
            return (0, 0, 0, 0)
        # A light from the top left, as the store's discs have.
        light = 1.15 - 0.3 * math.hypot(x - centre * 0.7, y - centre * 0.7) / SIZE
        shaded = tuple(min(255, int(c * light)) for c in face)
        body = inside - ring
        mixed = tuple((shaded[i] * body + 255 * ring) // inside for i in range(3))
        return mixed + (255 * inside // (SAMPLES * SAMPLES),)
    return pixel
