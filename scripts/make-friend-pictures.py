#!/usr/bin/env python3
"""Writes the social network stand-in's picture of a person who has none of
their own (data/content/social/pictures/placeholder.png): a flat grey head
and shoulders on a pale blue square, as the friends' rows show it."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artparts import write_png  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "data", "content", "social", "pictures", "placeholder.png")
SIZE = 60
BACK = (0xCF, 0xE3, 0xF5, 255)
FIGURE = (0x7A, 0x8A, 0x99, 255)


def person(x, y):
    head = (x - 29.5) ** 2 + (y - 22) ** 2 <= 11 ** 2
    shoulders = y >= 38 and ((x - 29.5) / 22) ** 2 + ((y - 60) / 22) ** 2 <= 1
    return FIGURE if head or shoulders else BACK


if __name__ == "__main__":
    write_png(OUT, SIZE, SIZE, person, alpha=True)
