#!/usr/bin/env python3
"""Writes the social network stand-in's picture of a person who has none of
their own (data/content/social/pictures/placeholder.png): a flat grey head
and shoulders on a pale blue square, as the friends' rows show it."""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "data", "content", "social", "pictures", "placeholder.png")
SIZE = 60
BACK = (0xCF, 0xE3, 0xF5, 255)
FIGURE = (0x7A, 0x8A, 0x99, 255)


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


def person(x, y):
    head = (x - 29.5) ** 2 + (y - 22) ** 2 <= 11 ** 2
    shoulders = y >= 38 and ((x - 29.5) / 22) ** 2 + ((y - 60) / 22) ** 2 <= 1
    return FIGURE if head or shoulders else BACK


if __name__ == "__main__":
    png(OUT, SIZE, SIZE, person)
