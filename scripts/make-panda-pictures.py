#!/usr/bin/env python3
"""Writes the panda jam room's placeholder pictures: under data/content/panda/
the pow under a landing panda and the glow behind the special panda's
showcase; under data/mobile/panda/ the card backgrounds, the blocks of each
colour and the 31 pictures of the devices' celebration (a panda hopping in a
growing halo), and the phones' hostess pictures of the room (as she stands,
happy after a win, sad after a loss). Flat colours and round shapes, as the room's library art."""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "data")
COLOURS = {"yellow": (0xF5, 0xC4, 0x00), "green": (0x29, 0xC4, 0x6A), "orange": (0xF0, 0x7A, 0x14),
           "cyan": (0x2E, 0xC4, 0xE8)}


def png(path, width, height, pixel):
    """pixel(x, y) gives (r, g, b, a)."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    raw = b"".join(b"\x00" + bytes(c for x in range(width) for c in pixel(x, y)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def ellipse(width, height, fill, rim):
    cx, cy = (width - 1) / 2, (height - 1) / 2

    def pixel(x, y):
        d = ((x - cx) / (width / 2)) ** 2 + ((y - cy) / (height / 2)) ** 2
        if d > 1:
            return (0, 0, 0, 0)
        return rim + (255,) if d > 0.7 else fill + (255,)
    return pixel


def glow(size):
    c = (size - 1) / 2

    def pixel(x, y):
        d = math.hypot(x - c, y - c) / (size / 2)
        return (0xFF, 0xF3, 0xA0, max(0, int(200 * (1 - d))))
    return pixel


def rounded(width, height, fill, radius=6):
    def pixel(x, y):
        dx = max(radius - x, 0, x - (width - 1 - radius))
        dy = max(radius - y, 0, y - (height - 1 - radius))
        if dx * dx + dy * dy > radius * radius:
            return (0, 0, 0, 0)
        edge = x < 2 or y < 2 or x > width - 3 or y > height - 3
        return (255, 255, 255, 230) if edge else fill + (255,)
    return pixel


def hopping_panda(n, size=64):
    """Frame n of 31: the panda rises and falls once while its halo grows."""
    lift = 14 * math.sin(math.pi * (n - 1) / 30)
    halo = 10 + 20 * (n - 1) / 30
    c = size / 2

    def pixel(x, y):
        head_y = size - 22 - lift
        d_head = math.hypot(x - c, y - head_y)
        for ex in (c - 11, c + 11):
            if math.hypot(x - ex, y - (head_y - 11)) < 6:
                return (0x1A, 0x1A, 0x1A, 255)
        if d_head < 15:
            for ex in (c - 6, c + 6):
                if math.hypot(x - ex, y - (head_y - 2)) < 4:
                    return (0x1A, 0x1A, 0x1A, 255)
            return (255, 255, 255, 255)
        if abs(math.hypot(x - c, y - head_y) - halo) < 1.5:
            return (0xFF, 0xF3, 0xA0, 200)
        return (0, 0, 0, 0)
    return pixel


def hostess(look, size=120):
    """The panda room's hostess on phones: a panda face, smiling or not."""
    c = size / 2

    def pixel(x, y):
        for ex in (c - 34, c + 34):
            if math.hypot(x - ex, y - (c - 34)) < 16:
                return (0x1A, 0x1A, 0x1A, 255)
        d = math.hypot(x - c, y - c)
        if d > 46:
            return (0, 0, 0, 0)
        for ex in (c - 18, c + 18):
            if math.hypot(x - ex, y - (c - 8)) < 9:
                return (0x1A, 0x1A, 0x1A, 255)
        # The mouth: a curve up (happy), down (sad) or a line (normal).
        bend = {"normal": 0, "happy": 1, "sad": -1}[look]
        mx = (x - c) / 16
        if abs(mx) <= 1 and abs(y - (c + 22 + bend * 8 * (1 - mx * mx) - bend * 4)) < 2.5:
            return (0x1A, 0x1A, 0x1A, 255)
        return (255, 255, 255, 255) if d < 43 else (0x22, 0x22, 0x22, 255)
    return pixel


def main():
    content = os.path.join(DATA, "content", "panda")
    png(os.path.join(content, "pow.png"), 48, 14, ellipse(48, 14, (0xFF, 0xE0, 0x66), (0xF0, 0x7A, 0x14)))
    png(os.path.join(content, "special_pandas.png"), 96, 96, glow(96))
    mobile = os.path.join(DATA, "mobile", "panda")
    for name in ("pandaCard_1_1.png", "cardPanda1.png", "cardPanda_2.png"):
        png(os.path.join(mobile, "cards", name), 96, 120, rounded(96, 120, (0xC8, 0xE6, 0xB4)))
    for colour, rgb in COLOURS.items():
        png(os.path.join(mobile, "blocks", "blocks_%s.png" % colour), 36, 36, rounded(36, 36, rgb))
    # Picture 1 is the hostess as she stands, 2 after a win, 3 after a loss.
    for suffix, look in (("", "normal"), ("_2", "happy"), ("_3", "sad")):
        png(os.path.join(DATA, "mobile", "hostess", "hostess_19%s.png" % suffix), 120, 120, hostess(look))
    for n in range(1, 32):
        png(os.path.join(mobile, "celebration", "pandaCelebration%05d.png" % n), 64, 64, hopping_panda(n))


if __name__ == "__main__":
    main()
