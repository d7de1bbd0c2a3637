"""The room pictures loaded as files (mobile/btn_main/btn_main_<id>_carrousel.png:
the profile's highest room, the collection tiles, the store's rooms tab): the
lobby door's look as pixels, a gradient in the room's own colour with a white
rim and, in its middle, the door's emblem: what the room is about (a gem room a
gem, the disco room a mirror ball, the puppies a paw...). The name is not
drawn in: each of those screens writes it in a text field of its own beside
the picture, as the lobby's doors write theirs in their title field."""
import math

W, H = 180, 100
WHITE, INK = (255, 255, 255), (0x1d, 0x0f, 0x3d)
# The rooms whose content is downloaded have tall door pictures of their own
# (scripts/make-lobby-art.py draws them, in these top colours).
DOWNLOADED_DOORS = {5: (0x12, 0xB8, 0x86), 32: (0xF7, 0x67, 0x07)}


def _card(lit_cell, colour):
    """A bingo card of five by five with the cells lit_cell(row, col) marked."""
    def draw(x, y):
        if abs(x) > 22 or abs(y) > 22:
            return None
        if abs(x) > 19 or abs(y) > 19:
            return colour
        c, r = int((x + 19) // 7.6), int((y + 19) // 7.6)
        cx, cy = -19 + 7.6 * (c + 0.5), -19 + 7.6 * (r + 0.5)
        if lit_cell(min(r, 4), min(c, 4)) and (x - cx) ** 2 + (y - cy) ** 2 <= 7:
            return colour
        return WHITE
    return draw


def emblem(rid, kind, colour):
    """draw(x, y) -> a colour or None, about the emblem's centre."""
    ring = lambda x, y, r: x * x + y * y <= r * r
    if rid == 500:  # coming soon: an hourglass
        return lambda x, y: (0xFF, 0xD4, 0x3B) if abs(y) <= 20 and abs(x) <= abs(y) * 0.8 + 1 else None
    if rid == 400:  # the slot machine: three reels
        return lambda x, y: (WHITE if abs(y) <= 11 and (x + 24) % 17 < 14 and abs(x) <= 24 else (0xE0, 0x31, 0x31)) \
            if abs(x) <= 28 and abs(y) <= 16 else None
    if kind == "disco":  # a mirror ball
        return lambda x, y: ((0x6A, 0x6A, 0x80) if (x % 7 == 0 or y % 7 == 0) else (0xC0, 0xC0, 0xD0)) if ring(x, y, 21) else None
    if kind == "puppies":  # a paw
        toes = ((-14, -12), (-5, -19), (5, -19), (14, -12))
        return lambda x, y: colour if ((x / 13) ** 2 + ((y - 4) / 10) ** 2 <= 1
                                       or any(ring(x - tx, y - ty, 5) for tx, ty in toes)) else None
    if kind == "caterpillar":
        return lambda x, y: colour if any(ring(x + 21 - 14 * k, y - (4 if k % 2 else -3), 8) for k in range(4)) else None
    if kind == "pandaJam":
        def panda(x, y):
            if ring(x + 13, y + 14, 6) or ring(x - 13, y + 14, 6):
                return (0x22, 0x22, 0x22)
            if not ring(x, y, 18):
                return None
            eyes = ((x + 7) / 4) ** 2 + ((y + 3) / 5) ** 2 <= 1 or ((x - 7) / 4) ** 2 + ((y + 3) / 5) ** 2 <= 1
            return (0x22, 0x22, 0x22) if eyes or ring(x, y - 7, 3) else WHITE
        return panda
    if kind == "tournament":  # a cup
        return lambda x, y: (0xFF, 0xD4, 0x3B) if ((-20 <= y <= 0 and abs(x) <= 16 - (y + 20) * 0.4)
                                                  or (0 < y <= 12 and abs(x) <= 3) or (12 < y <= 18 and abs(x) <= 11)) else None
    if kind == "wheelCollection":
        def wheel(x, y):
            if not ring(x, y, 21):
                return None
            a = math.degrees(math.atan2(y, x)) % 45
            return WHITE if a < 5 or ring(x, y, 4) else colour
        return wheel
    if kind == "megacard":
        return _card(lambda r, c: True, colour)
    if kind == "pattern":
        return _card(lambda r, c: r == c or r + c == 4, colour)
    if kind in ("blackout", "blackoutSpecial"):
        return _card(lambda r, c: True, (0x21, 0x25, 0x29))
    if kind in ("seasonal", "specialPattern"):
        return _card(lambda r, c: r == 2 or c == 2, colour)
    if kind == "tutorial":
        return _card(lambda r, c: r == 2, colour)

    def gem(x, y):  # a cut gem: a crown over a point, a light facet
        if -12 <= y <= -3 and abs(x) <= 11 + (y + 12) * 1.1:
            return WHITE if abs(x) <= (y + 12) * 0.9 and y > -10 else colour
        if -3 < y <= 20 and abs(x) <= 21 - (y + 3) * 21 / 23:
            return colour
        return None
    return gem


def door_picture(rid, kind, colour):
    """pixel(x, y) -> (r, g, b, a) of a W x H room picture."""
    top = tuple(max(60, c) for c in colour)
    draw = emblem(rid, kind, top)
    ey = H // 2
    radius = 14

    def pixel(x, y):
        cx, cy = min(max(x, radius), W - 1 - radius), min(max(y, radius), H - 1 - radius)
        d = math.hypot(x - cx, y - cy)
        if d > radius:
            return (0, 0, 0, 0)
        if min(x, y, W - 1 - x, H - 1 - y) < 3 or d > radius - 3:
            return WHITE + (255,)
        mark = draw(x - W // 2, y - ey)
        if mark is not None:
            return tuple(mark) + (255,)
        # A white outline sets the emblem off its own colour.
        if any(draw(x - W // 2 + dx, y - ey + dy) is not None for dx, dy in ((-2, 0), (2, 0), (0, -2), (0, 2))):
            return WHITE + (255,)
        t = y / (H - 1)
        return tuple(round(top[i] * (1 - t) + INK[i] * t) for i in range(3)) + (255,)
    return pixel
